/*
 * Drives the whole game through the runner's text commands and checks the lines they print. Each
 * test boots a fresh runner with in-memory preferences, sends commands through Run and compares
 * the returned lines, sometimes adding its own objects to the scene to block, kill or observe the
 * player. Tests that need the player on foot first accept the policy, wait, tap StartGame and wait
 * again; the others stop at an earlier screen on purpose.
 */
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "flow/MGameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Health.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Touchscreen.h"
#include "tests/support/GameTest.h"

namespace {

// Owns the output stream and the runner that writes to it, and gives the tests two helpers for
// sending a command and searching its output.
class GameCommandsTest : public GameTest {
protected:
    GameCommandsTest() {
        app::RunnerOptions options;
        // Keeps the stored policy acceptance and settings of one test from reaching the next, so
        // the accept button is there each time.
        options.inMemoryPrefs = true;
        EXPECT_TRUE(runner_.Boot(options));
    }
    std::vector<std::string> Run(const std::string& line) {
        // The stream keeps growing, so the length before the command marks where this command's
        // own output begins.
        const std::size_t from = out_.str().size();
        runner_.Execute(line);
        std::istringstream in(out_.str().substr(from));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }
    // Compares whole lines, so "speed: 0.00" does not match a line that merely contains it.
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        for (const auto& l : lines) {
            if (l == line)
                return true;
        }
        return false;
    }

    // Must stay declared before runner_, which is constructed with a reference to it; members are
    // built in this order and destroyed in reverse.
    std::ostringstream out_;
    app::Runner runner_{out_};
};

TEST_F(GameCommandsTest, BadWalkAndDriveCommandsPrintOneErrorLineAndLetNoTimePass) {
    // The game is still on its first screen here. Malformed arguments get their own message even
    // so, which shows that they are checked before the missing player; the well-formed "walk 1 2"
    // and "drive 1 0 1" get as far as the player check.
    const std::pair<const char*, const char*> cases[] = {
        {"walk", "error: walk takes 2 arguments"},
        {"walk 1", "error: walk takes 2 arguments"},
        {"walk a 2", "error: walk needs two numbers (metres), got 'a' '2'"},
        {"walk 1 nan", "error: walk needs two numbers (metres), got '1' 'nan'"},
        {"walk 1 2", "error: there is no player on foot to walk"},
        {"drive 1 0", "error: drive takes 3 arguments"},
        {"drive 1.5 0 1", "error: drive needs THROTTLE and STEER from -1 to 1 and SECONDS from 0 to 3600"},
        {"drive 1 0 -1", "error: drive needs THROTTLE and STEER from -1 to 1 and SECONDS from 0 to 3600"},
        {"drive 1 0 1", "error: the player is not driving a car"},
    };
    for (auto [line, error] : cases) {
        const float before = engine::Time::time();
        EXPECT_EQ(Run(line), std::vector<std::string>{error}) << line;
        // Exact equality is meant: a refused command must not advance the clock by even one frame.
        EXPECT_EQ(engine::Time::time(), before) << line;
    }
}

TEST_F(GameCommandsTest, WalkToTheParkedCarGetInDriveAndReadTheVehicleAndSpeed) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 1");
    // The limit is tested with a target 5000 m away, and the refusal leaves him at the spawn point
    // for the walks that follow.
    EXPECT_EQ(Run("walk 5000 0"), std::vector<std::string>{"error: walk goes at most 2000 m at a time"});
    // Into the parked car's middle (18 -24): the walk round it leads to its side, and there he
    // stops against it; he has not arrived where he was sent.
    const auto into = Run("walk 18 -24");
    ASSERT_EQ(into.size(), 1u);
    // With a start position of 0, rfind can match only at the beginning, so this is a starts-with
    // test; the coordinates after the prefix are left open.
    EXPECT_EQ(into[0].rfind("stopped: ", 0), 0u) << into[0];
    // Three metres from the car's middle in z, so this point is free and can be reached.
    const auto walked = Run("walk 18 -21");
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_EQ(walked[0].rfind("arrived: 18.00 ", 0), 0u) << walked[0];
    // The same button gets the player into the car here and out of it further down; the 2 s wait
    // after each tap gives the change time to finish.
    Run("tap ActionBtn");
    Run("wait 2");
    const auto seated = Run("status");
    EXPECT_TRUE(Has(seated, "state: car"));
    EXPECT_TRUE(Has(seated, "vehicle: PlayerCar"));
    EXPECT_TRUE(Has(seated, "speed: 0.00"));
    // The coordinates are valid, so the refusal comes from the player's state alone.
    EXPECT_EQ(Run("walk 0 0"), std::vector<std::string>{"error: the player is in a vehicle"});
    const auto drove = Run("drive 1 0 2");
    ASSERT_EQ(drove.size(), 1u);
    float speed = 0;
    ASSERT_EQ(std::sscanf(drove[0].c_str(), "speed: %f", &speed), 1) << drove[0];
    // Two seconds at full throttle must bring a real gain in speed; the bound is loose so that
    // small tuning changes to the car don't break the test.
    EXPECT_GT(speed, 5.0f);
    Run("tap ActionBtn");
    Run("wait 2");
    const auto out = Run("status");
    EXPECT_TRUE(Has(out, "state: foot"));
    for (const auto& l : out)
        EXPECT_NE(l.rfind("vehicle:", 0), 0u) << "no vehicle on foot";
}

TEST_F(GameCommandsTest, WalkGoesRoundAWallInTheWayAndStopsAtOneItCannotPass) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 1");
    Run("walk -30 -40");  // out in the open, away from the parked car
    float x = 0, y = 0, z = 0;
    // sscanf writes nothing for lines that don't begin with "position:", so the values come from
    // that line alone.
    for (const auto& l : Run("status"))
        std::sscanf(l.c_str(), "position: %f %f %f", &x, &y, &z);
    // A 10 m wall, 4 m high, across the way 6 m ahead; the walk ends 12 m ahead on the far side.
    auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
    wall->SetSize({10, 4, 0.6f});
    // With a width of 10 the wall runs from x - 3 to x + 7, so the straight line is blocked and
    // the nearer end is 3 m to the side. A height of 4 centred at 2 reaches from 0 to 4.
    wall->SetCenter({x + 2, 2, z + 6});
    Run("wait 0.1");
    const auto walked = Run("walk " + std::to_string(x) + " " + std::to_string(z + 12));
    ASSERT_EQ(walked.size(), 1u);
    float ax = 0, ay = 0, az = 0;
    ASSERT_EQ(std::sscanf(walked[0].c_str(), "arrived: %f %f %f", &ax, &ay, &az), 3) << walked[0];
    // Going round must not leave him off to the side: he has to end on the original x.
    EXPECT_NEAR(ax, x, 0.1f);
    EXPECT_NEAR(az, z + 12, 0.1f);

    // Walled in on the far side of a wall too long to go round: he walks up to it and stops.
    wall->SetSize({400, 4, 0.6f});
    // The centre is unchanged, so the wall now runs from x - 198 to x + 202, between him at z + 12
    // and his target at z.
    Run("wait 0.1");
    // (The golem may be stomping near by: its log lines come first.)
    const auto blocked = Run("walk " + std::to_string(x) + " " + std::to_string(z));
    // Stops the test here if nothing was printed, since back() on an empty vector is undefined.
    ASSERT_FALSE(blocked.empty());
    EXPECT_EQ(blocked.back().rfind("stopped: ", 0), 0u) << blocked.back();
}

/// Kills the player after `after` seconds of game time, as a gunman's last shot would.
class Sniper : public engine::MonoBehaviour {
public:
    float after = 1.0f;
    void Update() override {
        // Counts on even while there is no player; a shot that falls due then waits until one
        // exists.
        after -= engine::Time::deltaTime();
        if (after > 0.0f || !game::MGameController::Instance || !game::MGameController::Instance->player)
            return;
        if (auto* h = game::MGameController::Instance->player->gameObject()->GetComponent<kits::Health>())
            h->ImmediateDeath();
        // Switched off after the one shot, so a player who comes back is not killed again.
        SetEnabled(false);
    }
};

TEST_F(GameCommandsTest, AWalkEndsWhereThePlayerDiesAndADeadPlayerWalksNowhere) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 1");
    Run("walk -30 -40");
    // The countdown starts just before the long walk of 80 m, so the death falls early in it.
    engine::GameObject::Create("Sniper")->AddComponent<Sniper>()->after = 2.0f;
    const auto walked = Run("walk -30 40");
    ASSERT_EQ(walked.size(), 2u);  // the death dialog's log line, then the walk's
    float x = 0, y = 0, z = 0;
    // All three coordinates must be read before z is compared below.
    ASSERT_EQ(std::sscanf(walked[1].c_str(), "stopped: %f %f %f", &x, &y, &z), 3) << walked[1];
    EXPECT_NE(walked[1].find("(the player died)"), std::string::npos) << walked[1];
    // From z = -40 this allows less than 6 m in about 2 s, far short of the target at z = 40.
    EXPECT_LT(z, -34.0f) << "about two seconds' walk, not the whole way";
    // The same command as before, now refused before any walking.
    EXPECT_EQ(Run("walk -30 40"), std::vector<std::string>{"error: the player is dead"});
}

TEST_F(GameCommandsTest, AimAndFireShootWhatIsInTheLineOfFireAndRefuseBadInput) {
    // These run before the game has started, so bad arguments are reported ahead of the missing
    // player. The shot counts probe both ends of the range, 0 and 101, and a fraction.
    const std::pair<const char*, const char*> early[] = {
        {"aim 1 2", "error: aim takes 3 arguments"},
        {"aim 1 2 x", "error: aim needs three numbers (a point in metres), got '1' '2' 'x'"},
        {"aim 1 2 3", "error: there is no player on foot to aim"},
        {"fire", "error: fire takes 1 argument"},
        {"fire 0", "error: fire needs a whole number of shots from 1 to 100, got '0'"},
        {"fire 2.5", "error: fire needs a whole number of shots from 1 to 100, got '2.5'"},
        {"fire 101", "error: fire needs a whole number of shots from 1 to 100, got '101'"},
        {"fire 1", "error: there is no player on foot to fire"},
    };
    for (auto [line, error] : early) {
        const float before = engine::Time::time();
        EXPECT_EQ(Run(line), std::vector<std::string>{error}) << line;
        EXPECT_EQ(engine::Time::time(), before) << line;
    }
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 1");
    // The parked car stands 8.5 m away, north-east of the spawn point.
    EXPECT_EQ(Run("aim 18 1 -24"),
              (std::vector<std::string>{"aim: 18.00 1.00 -24.00 distance=8.50",
                                        "in sight: PlayerCar distance=7.22 health=100"}));
    // Each hit takes 25 health, from 100 to 75 to 50, and two rounds leave 10 in the magazine with
    // 96 in reserve.
    EXPECT_EQ(Run("fire 2"),
              (std::vector<std::string>{"shot 1: hit PlayerCar distance=7.22 health=75",
                                        "shot 2: hit PlayerCar distance=7.22 health=50", "ammo: 10/96"}));
    // Into the sky: a magazine and a half of misses, with the reload between.
    Run("aim 18 40 -24");
    const auto spray = Run("fire 18");
    ASSERT_EQ(spray.size(), 20u);
    EXPECT_EQ(spray[10], "reloading");
    // The reload moves 12 rounds from the reserve, 96 - 12 = 84, and 8 shots leave 12 - 8 = 4 in
    // the magazine.
    EXPECT_EQ(spray.back(), "ammo: 4/84");
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Run("fire 1"), std::vector<std::string>{"error: the game is paused"});
    // Put back before the walk, which needs game time to pass.
    engine::Time::SetTimeScale(1.0f);
    Run("walk 18 -21");
    Run("tap ActionBtn");
    Run("wait 2");
    EXPECT_EQ(Run("fire 1"), std::vector<std::string>{"error: the player is in a vehicle"});
}

TEST_F(GameCommandsTest, BadMenuCommandsPrintOneErrorLine) {
    Run("tap AcceptBtn");
    Run("wait 11");
    // Run in the menu, with no game started. Swipe has two forms, a carousel name with an item
    // count and two pixel distances; "swipe 1 x" is answered as the first form and "swipe 20000 0"
    // as the second.
    const std::pair<const char*, const char*> cases[] = {
        {"back now", "error: back takes 0 arguments"},
        {"swipe GunCarousel", "error: swipe takes 2 arguments"},
        {"swipe GunCarousel 1.5", "error: swipe needs a whole number of items from -100 to 100, got '1.5'"},
        {"swipe GunCarousel 101", "error: swipe needs a whole number of items from -100 to 100, got '101'"},
        {"swipe GunCarousel 1", "error: no carousel 'GunCarousel' on screen"},
        {"slide voulmeslider x", "error: slide needs a number, got 'x'"},
        {"slide Nowhere 0.5", "error: no usable slider 'Nowhere'"},
        {"swipe 1 x", "error: swipe needs a whole number of items from -100 to 100, got 'x'"},
        {"swipe 20000 0", "error: swipe draws at most 10000 pixels either way"},
        {"hold CloseSettings", "error: hold takes 2 arguments"},
        {"hold CloseSettings -1", "error: hold needs a number of seconds between 0 and 3600, got '-1'"},
        {"hold Nowhere 1", "error: nothing to hold named 'Nowhere' on screen"},
    };
    for (auto [line, error] : cases)
        EXPECT_EQ(Run(line), std::vector<std::string>{error}) << line;
}

TEST_F(GameCommandsTest, TheBackKeySwipeAndSlideDoWhatAPlayersFingersWould) {
    Run("tap AcceptBtn");
    Run("wait 11");
    EXPECT_TRUE(Has(Run("slide voulmeslider 0.4"), "slider voulmeslider value=0.4"));
    // Moving the slider must reach the stored preferences as well as the slider itself.
    EXPECT_TRUE(Has(Run("prefs"), "volume = 0.4"));
    Run("tap CloseSettings");

    Run("back");
    // The back key is expected to open a dialog that can be declined; NoButton then closes it so
    // that the menu is free again.
    EXPECT_TRUE(Has(Run("ui"), "button NoButton -> NoButton"));
    Run("tap NoButton");

    Run("tap CharactersButton");
    Run("tap GunsButton");
    EXPECT_TRUE(Has(Run("ui"), "scroll GunCarousel item=0 of 4: item0"));
    // One item back from item 0 of 4 wraps round to item 3, the last one.
    EXPECT_EQ(Run("swipe GunCarousel -1"),
              std::vector<std::string>({"targetContentListIndex is 3", "Guns:: 4", "item: 3 item3"}));
    // This text belongs to the state after the swipe, so it shows that the page followed the
    // carousel.
    EXPECT_TRUE(Has(Run("ui"), "text watchToUnock_Counter: 0 of 2"));
}

/// Adds up what one finger drew across the screen, as a swipe-driven camera reads it.
class SwipeProbe : public engine::MonoBehaviour {
public:
    void Update() override {
        using engine::Touchscreen;
        // Only single-finger movement is added; the frames of touching down and lifting contribute
        // nothing to the sum.
        if (Touchscreen::touchCount() == 1 && Touchscreen::GetTouch(0).phase == engine::TouchPhase::Moved)
            drawn = drawn + Touchscreen::GetTouch(0).deltaPosition;
        if (Touchscreen::touchCount() == 1 && Touchscreen::GetTouch(0).phase == engine::TouchPhase::Ended)
            ++lifted;
    }
    engine::Vector2 drawn;
    int lifted = 0;
};

TEST_F(GameCommandsTest, HoldKeepsAFingerOnAnElementAndSwipeDrawsOneAcrossTheScreen) {
    // AcceptBtn is not tapped in the set-up, because the test needs that button still on screen
    // further down.
    Run("wait 6");
    auto* pad = engine::GameObject::Create("HoldPad");
    auto* trigger = pad->AddComponent<engine::EventTrigger>();
    // Holds the clock times of press and release in order; the handlers capture it by reference,
    // so it must outlive the hold.
    std::vector<float> downUp;
    trigger->Add(engine::EventTriggerType::PointerDown, [&] { downUp.push_back(engine::Time::time()); });
    trigger->Add(engine::EventTriggerType::PointerUp, [&] { downUp.push_back(engine::Time::time()); });
    const float start = engine::Time::time();
    EXPECT_EQ(Run("hold HoldPad 1.5"), std::vector<std::string>{"released: HoldPad after 1.5 s"});
    // Both events must have come, once each, before the entries are read.
    ASSERT_EQ(downUp.size(), 2u);
    // The press must land at the moment the command begins, with no time passing first.
    EXPECT_NEAR(downUp[0], start, 1e-3f);
    // The tolerance leaves room for the release falling on a frame boundary.
    EXPECT_NEAR(downUp[1] - downUp[0], 1.5f, 0.02f);

    // A button held and let go is clicked, as a tap would.
    EXPECT_TRUE(Has(Run("ui"), "button AcceptBtn"));
    Run("hold AcceptBtn 0.5");
    // The button's disappearance is the evidence that its click ran.
    EXPECT_FALSE(Has(Run("ui"), "button AcceptBtn"));

    // Added only now, so the earlier holds can't count towards lifted.
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<SwipeProbe>();
    EXPECT_TRUE(Has(Run("swipe -300 120"), "swiped: -300 120"));
    // The finger's moves are spread over frames, so the sum of the deltas, not one of them, must
    // equal the distance asked for.
    EXPECT_NEAR(probe->drawn.x, -300.0f, 0.01f);
    EXPECT_NEAR(probe->drawn.y, 120.0f, 0.01f);
    EXPECT_EQ(probe->lifted, 1);
}

}  // namespace
