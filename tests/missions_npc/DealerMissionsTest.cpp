/*
 * Plays the dealers' side missions from end to end: a player body walks into a dealer's trigger,
 * the level activates after 2 s, its statements are shown while the controls are off, and then the
 * mission runs until it is passed or failed. The fixture builds the controller, the radar and the
 * player, and each test adds its own dealers, levels and hub. Much of the outcome is read from
 * shared state, namely the controller's fields, the game manager's counters and the stored
 * preferences. Time moves only when a test advances it, so the order and size of the steps matter.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/A_MMissionPassed.h"
#include "flow/DeadDialog.h"
#include "flow/InnerMap.h"
#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "flow/MOutOfTimeDialog.h"
#include "flow/MPauseDialog.h"
#include "flow/MapArrow.h"
#include "flow/MapCanvasController.h"
#include "flow/MapMarker.h"
#include "flow/MarkerGroup.h"
#include "flow/Wallet.h"
#include "missions_npc/A_CSMission.h"
#include "missions_npc/A_CStuntMission.h"
#include "missions_npc/CarStollenDealer.h"
#include "missions_npc/CarStuntsDealer.h"
#include "missions_npc/LevelsManager.h"
#include "missions_npc/MDealers.h"
#include "missions_npc/MEnemyAI.h"
#include "missions_npc/MOfficersDealer.h"
#include "missions_npc/MParkingPoint.h"
#include "missions_npc/MTimer.h"
#include "missions_npc/OKMission.h"
#include "missions_npc/StolenCar.h"
#include "missions_npc/StuntPoint.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "missions_npc/WaypointGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/kits/SplineFollower.h"
#include "platform/kits/SplinePath.h"
#include "platform/os/SystemServices.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

// The builder runs on the root of each copy made, so a test can attach components there or count
// the copies.
engine::Prefab Template(const std::string& name, std::function<void(GameObject&)> build) {
    return engine::Prefab(name, std::make_shared<const engine::Prefab::Builder>(std::move(build)));
}

// Makes a cube-shaped trigger, which reports bodies entering it instead of blocking them. It is
// added before the component that reacts to it.
engine::BoxCollider* Trigger(GameObject* go, float size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({size, size, size});
    return box;
}

// The controller's briefing pieces (panel with its text and skip button, the briefing camera,
// the countdown, the mission-passed banner, the indicator template) and a player body that walks
// into triggers. Dealers and their levels are added by each test.
class DealerWorld : public GameTest {
protected:
    // Pieces that the briefing or the mission must bring up start hidden, so finding one active
    // later shows that something switched it on. The skip button sits under the panel and has its
    // own active flag, which lets tests tell "panel up" from "button up".
    DealerWorld() {
        gc = GameObject::Create("MGameController")->AddComponent<game::MGameController>();
        gc->playerControls = GameObject::Create("playerControls");
        gc->playerCamera = GameObject::Create("playerCamera");
        GameObject* panel = Hidden("dialogPanel");
        gc->dialogPanel = panel;
        gc->dialogText = GameObject::Create("dialogText", panel->transform())->AddComponent<engine::Text>();
        GameObject* skip = GameObject::Create("skipButton", panel->transform());
        skip->SetActive(false);
        gc->skipButton = skip->AddComponent<engine::Button>();
        gc->objectCamera = Hidden("objectCamera");
        gc->objectCamera->AddComponent<kits::SplineFollower>();
        GameObject* timer = Hidden("timer");
        gc->timer = timer->AddComponent<game::MTimer>();
        gc->timer->mission_time_text =
            GameObject::Create("text", timer->transform())->AddComponent<engine::Text>();
        gc->missionCompleteDialog = Hidden("missionCompleteDialog");
        gc->missionCompleteDialog->AddComponent<game::A_MMissionPassed>();
        gc->screenIndicator = Template("Indicator", [](GameObject&) {});

        player = GameObject::Create("Player");
        player->SetTag("Player");
        // The player waits far from where the tests put their triggers, so building a dealer at
        // the origin does not start its mission.
        player->transform()->SetPosition(kAway);
        player->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
        // A kinematic body is not pushed by forces or gravity, so the player stays exactly where a
        // test puts him while still setting off triggers.
        player->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        gc->player = player->transform();
        // A known balance lets the squad test show that passing a mission leaves the coins at 500.
        PlayerPrefs::SetInt("coins", 500);

        // A radar, for the markers to show on.
        auto* radar = GameObject::Create("Radar");
        engine::RectTransform::Of(radar);
        auto* inner = GameObject::Create("InnerMap", radar->transform());
        engine::RectTransform::Of(inner)->SetSizeDelta({200, 200});
        inner->AddComponent<game::InnerMap>();
        GameObject::Create("MarkerGroup", inner->transform())->AddComponent<game::MarkerGroup>();
        engine::RectTransform::Of(GameObject::Create("Arrow", radar->transform()))
            ->gameObject()
            ->AddComponent<game::MapArrow>();
        radar->AddComponent<game::MapCanvasController>()->playerTransform = player->transform();
    }

    static GameObject* Hidden(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }

    /// A dealer of kind TDealer with `levels` inactive levels of its kind (each with a path and
    /// `statements`), shown by its hub.
    template <class TDealer, class TMission>
    TDealer* AddDealer(const std::string& name, const Vector3& at, int levels,
                       std::vector<std::string> statements = {"one", "two", "three"}) {
        // The dealer is built inactive and switched on only when its collider, visual, marker and
        // levels are in place, so it wakes with everything it refers to.
        GameObject* go = Hidden(name);
        go->transform()->SetPosition(at);
        auto* dealer = go->AddComponent<TDealer>();
        dealer->boxCollider = Trigger(go, 2.0f);
        dealer->visual = GameObject::Create("Visual", go->transform());
        go->AddComponent<game::MapMarker>()->markerSprite = "dealer";
        for (int i = 0; i < levels; ++i) {
            GameObject* level = GameObject::Create("Level" + std::to_string(i), go->transform());
            // Activating a level is what starts its briefing, so it must be inactive before the
            // mission component is added.
            level->SetActive(false);
            auto* mission = level->AddComponent<TMission>();
            mission->missionStatment = statements;
            GameObject* path = GameObject::Create("CameraPath", level->transform());
            // The path runs 10 units above the dealer and 30 units along z. Its points are made
            // before the path component is added, so they are already its children by then.
            for (const Vector3& p : {at + Vector3{0, 10, 0}, at + Vector3{0, 10, 30}})
                GameObject::Create("Point", path->transform())->transform()->SetPosition(p);
            mission->cameraPath = path->AddComponent<kits::SplinePath>();
            dealer->missions.emplace_back(level);
        }
        go->SetActive(true);
        return dealer;
    }

    // The hub is also woken last, after its list is filled, because it marks the first dealer and
    // looks after the listed ones from then on.
    game::MDealers* Hub(std::vector<GameObject*> dealers) {
        GameObject* go = Hidden("MDealers");
        auto* hub = go->AddComponent<game::MDealers>();
        for (GameObject* d : dealers)
            hub->dealers.emplace_back(d);
        go->SetActive(true);
        return hub;
    }

    /// Walks into the dealer at `at` and skips the briefing as soon as the button shows.
    void StartAndSkip(const Vector3& at) {
        // The touch takes 0.2 s, so the press comes 4.3 s after the entry. The level activates at
        // 2 s and its button shows 2 s later, which leaves about 0.3 s to spare.
        Touch(at);
        Advance(4.1f);
        ASSERT_TRUE(gc->skipButton->Press());
    }

    /// The player steps into whatever stands at `at`, and back out.
    void Touch(const Vector3& at) {
        // Each half gets 0.1 s of frames so that the physics notices both the entry and the exit.
        // Stepping out again matters, since a player left inside would not enter a second time on
        // the next call.
        player->transform()->SetPosition(at);
        Advance(0.1f);
        player->transform()->SetPosition(kAway);
        Advance(0.1f);
    }

    template <class TMission>
    static TMission* Mission(const game::Dealer<TMission>& dealer, int i = 0) {
        // The type of the list depends on TMission, so the word template is needed for the
        // compiler to read the angle bracket as template arguments.
        return dealer.missions[static_cast<std::size_t>(i)]->template GetComponent<TMission>();
    }

    bool ControlsOn() const { return gc->playerControls->activeSelf() && gc->playerCamera->activeSelf(); }
    // A hidden panel gets a text of its own, so the end of a briefing appears as one more change
    // of statement and cannot be mistaken for the last text still held by the label.
    std::string Statement() const {
        return gc->dialogPanel->activeSelf() ? gc->dialogText->text() : "(none)";
    }
    int Indicators() const { return static_cast<int>(gc->indicatorHolder.size()); }

    static constexpr Vector3 kAway{0, 0, -200};
    game::MGameController* gc = nullptr;
    GameObject* player = nullptr;
};

// Levels are numbered from 0, so a dealer with n levels stands for stored values 0 to n - 1. With
// two levels, 1 means the second one. With one level, 1 is already past the end, and -1 is turned
// down as well.
TEST_F(DealerWorld, ADealerStandsOnlyWhileItsStoredLevelIsOneOfItsLevels) {
    struct Case {
        int levels;
        int stored;
        bool shown;
    };
    const Case cases[] = {{1, 0, true}, {2, 1, true}, {1, 1, false}, {0, 0, false}, {1, -1, false}};
    for (const Case& c : cases) {
        // The level number has to be stored before the dealer wakes. Its key ends in "Mission",
        // which keeps it apart from the key with the bare dealer name that the hub writes.
        PlayerPrefs::SetInt("MOfficersDealerMission", c.stored);
        auto* dealer =
            AddDealer<game::MOfficersDealer, game::OKMission>("MOfficersDealer", {0, 0, 0}, c.levels);
        game::MDealers* hub = Hub({dealer->gameObject()});
        EXPECT_EQ(PlayerPrefs::GetInt("MOfficersDealer", 0), game::MDealers::kFirstDealerMark)
            << "the hub marks the first dealer's name";
        Frame();
        EXPECT_EQ(dealer->shown(), c.shown) << c.levels << " " << c.stored;
        EXPECT_EQ(dealer->visual->activeSelf(), c.shown);
        EXPECT_EQ(dealer->marker->isActive, c.shown);

        hub->DeActivateDealers();
        EXPECT_FALSE(dealer->shown());
        EXPECT_FALSE(dealer->visual->activeSelf());
        hub->ActivateDealers();
        EXPECT_EQ(dealer->shown(), c.shown) << "shown again only with a level left";

        if (!c.shown) {
            Touch({0, 0, 0});
            // Longer than the 2 s between entry and freeze, so a mission started by mistake would
            // have taken the controls by now.
            Advance(2.5f);
            EXPECT_TRUE(ControlsOn()) << "walking in starts nothing without a level";
        }
        // Dealer and hub are removed and a frame is run, so the next case does not meet a second
        // dealer on the same spot.
        engine::Object::Destroy(dealer->gameObject());
        engine::Object::Destroy(hub->gameObject());
        Frame();
    }
}

TEST_F(DealerWorld, WalkingInBriefsTheFrozenPlayerAlongTheCameraPathThenGivesHimBackAgainstTheClock) {
    // The second dealer is never entered. It is there to show that the end of a briefing hides the
    // whole hub and not just the dealer in use.
    auto* dealer = AddDealer<game::MOfficersDealer, game::OKMission>("MOfficersDealer", {10, 0, 0}, 1);
    auto* other = AddDealer<game::CarStuntsDealer, game::A_CStuntMission>("CarStuntsDealer", {-10, 0, 0}, 1);
    Hub({dealer->gameObject(), other->gameObject()});
    game::OKMission* level = Mission(*dealer);
    level->reward = 2500;
    Frame();

    // Something else walking in is ignored.
    player->SetTag("Untagged");
    // The same body at the same spot must start nothing without the tag, which shows that the tag
    // decides and not the collision alone.
    Touch({10, 0, 0});
    player->SetTag("Player");
    EXPECT_EQ(gc->currentActiveMisson, "");

    Touch({10, 0, 0});
    EXPECT_EQ(gc->currentActiveMisson, "MOfficersDealer");
    EXPECT_TRUE(log.Contains("Player Entered"));
    EXPECT_EQ(dealer->currentMission.Get(), level);
    EXPECT_TRUE(ControlsOn()) << "the blend plays first";
    // With the 0.2 s of the touch this is 2.2 s after the entry, so the briefing is about 0.2 s
    // old in the checks that follow.
    Advance(2.0f);
    EXPECT_FALSE(ControlsOn()) << "frozen 2 s after the trigger";
    EXPECT_TRUE(gc->objectCamera->activeSelf());
    auto* follower = gc->objectCamera->GetComponent<kits::SplineFollower>();
    EXPECT_EQ(follower->path.Get(), level->cameraPath.Get());
    EXPECT_TRUE(follower->isFollowing());
    ASSERT_TRUE(level->gameObject()->activeSelf());
    EXPECT_EQ(game::MGameManager::Instance().reward, 2500);
    EXPECT_EQ(Statement(), "one");
    EXPECT_TRUE(gc->timer->isTimeStart);
    EXPECT_EQ(gc->timer->DisplayText(), "03:30") << "the squad's default 3:30";
    EXPECT_FALSE(gc->skipButton->gameObject()->activeSelf());
    Advance(2.1f);
    EXPECT_TRUE(gc->skipButton->gameObject()->activeSelf()) << "the skip button 2 s in";

    // The briefing is now about 3.3 s old, and the next two steps bring it to 6.3 s and 9.3 s.
    // Each check therefore falls shortly after a change, with the statements 3 s apart and the end
    // at 9 s.
    Advance(1.0f);
    EXPECT_EQ(Statement(), "two");
    Advance(3.0f);
    EXPECT_EQ(Statement(), "three");
    EXPECT_TRUE(dealer->shown() && other->shown()) << "the dealers stand through the briefing";
    Advance(3.0f);
    EXPECT_EQ(Statement(), "(none)") << "the briefing ends a wait after the last statement";
    EXPECT_TRUE(ControlsOn());
    EXPECT_FALSE(gc->objectCamera->activeSelf());
    EXPECT_FALSE(dealer->shown() || other->shown()) << "every dealer hides";
    EXPECT_FALSE(gc->skipButton->gameObject()->activeSelf());
    EXPECT_TRUE(level->gameObject()->activeSelf()) << "the mission plays on";
    EXPECT_TRUE(gc->timer->isTimeStart);
}

// Measures when the panel changes instead of sampling it at chosen moments, for both kinds of
// level and for two runs of the same level.
TEST_F(DealerWorld, StatementsComeEveryDelayAndTheStolenCarsAfterTheSecondEvery3AndAHalfSeconds) {
    struct Case {
        bool stolen;
        std::vector<std::string> statements;
        // Seconds after activation at which each later statement shows and then the briefing ends,
        // on the first run and on a replay.
        std::vector<float> first;
        // The two runs differ only for stolen cars with more than one statement. The first run
        // waits 2 s and then 3.5 s twice, giving 2, 5.5 and 9. The longer wait is still in force
        // on the replay, giving 3.5, 7 and 10.5. A single statement never reaches the second one,
        // so its wait stays at 2 s.
        std::vector<float> replay;
    };
    const Case cases[] = {
        {false, {"a", "b", "c"}, {2.0f, 4.0f, 6.0f}, {2.0f, 4.0f, 6.0f}},
        {false, {"a"}, {2.0f}, {2.0f}},
        {true, {"a", "b", "c"}, {2.0f, 5.5f, 9.0f}, {3.5f, 7.0f, 10.5f}},
        {true, {"a"}, {2.0f}, {2.0f}},
    };
    for (const Case& c : cases) {
        game::DealerMission* level = nullptr;
        if (c.stolen)
            level = Mission(
                *AddDealer<game::CarStollenDealer, game::A_CSMission>("D", {0, 0, 0}, 1, c.statements));
        else
            level =
                Mission(*AddDealer<game::MOfficersDealer, game::OKMission>("D", {0, 0, 0}, 1, c.statements));
        // Set once, outside the loop over the runs. Setting it again before the replay would wipe
        // out the wait left by the first run, which is what the replay checks.
        level->delay = 2.0f;
        for (const std::vector<float>* expected : {&c.first, &c.replay}) {
            // The level is activated directly, without the dealer's 2 s, so the times below count
            // from the start of the briefing.
            level->gameObject()->SetActive(true);
            EXPECT_EQ(Statement(), "a") << "every run starts at the first statement";
            std::vector<float> changes;
            std::string shown = Statement();
            const float step = 1.0f / 60.0f;
            // Twelve seconds outlast the slowest expected ending at 10.5 s. The hidden panel
            // counts as a change too, so three statements give three entries: the second, the
            // third and the end.
            for (float t = step; t < 12.0f; t += step) {
                Frame(step);
                if (Statement() != shown) {
                    shown = Statement();
                    changes.push_back(t);
                }
            }
            EXPECT_EQ(shown, "(none)");
            // The sizes must match before the loop below, because it uses the same index for both
            // lists.
            ASSERT_EQ(changes.size(), expected->size()) << (c.stolen ? "stolen" : "squad");
            for (std::size_t i = 0; i < changes.size(); ++i)
                EXPECT_NEAR(changes[i], (*expected)[i], 0.05f)
                    << (c.stolen ? "stolen" : "squad") << " change " << i;
            // Failing takes the level away; the dealer gives the same one again.
            game::MOutOfTimeDialog::OnMissionFailed.Raise();
            EXPECT_FALSE(level->gameObject()->activeSelf());
        }
        // The level's parent is the dealer, so this removes the dealer together with its level
        // before the next case.
        engine::Object::Destroy(level->transform()->parent()->gameObject());
        Frame();
    }
}

TEST_F(DealerWorld, TheSkipButtonEndsTheBriefingAtOnceAndTwoEntriesActivateTheLevelOnce) {
    // Spawning happens when the level activates, so with one enemy and one spawn point the number
    // of copies equals the number of activations.
    int spawned = 0;
    auto* dealer = AddDealer<game::MOfficersDealer, game::OKMission>("MOfficersDealer", {0, 0, 0}, 1);
    Hub({dealer->gameObject()});
    game::OKMission* level = Mission(*dealer);
    level->enemies = {Template("Man", [&spawned](GameObject&) { ++spawned; })};
    level->spawnPoints = {GameObject::Create("SpawnPoint")->transform()};
    Frame();

    // The first entry is at 0 s and the second at about 1.2 s, so their calls fall due at 2 s and
    // 3.2 s. The two spawn checks come at 2.4 s and 3.4 s, one after each call.
    Touch({0, 0, 0});
    Advance(1.0f);
    Touch({0, 0, 0});  // again within the 2 s
    Advance(1.0f);
    EXPECT_EQ(spawned, 1);
    Advance(1.0f);
    EXPECT_EQ(spawned, 1) << "the second call finds the level active";
    EXPECT_FALSE(ControlsOn());
    EXPECT_FALSE(gc->skipButton->Press()) << "not shown before 2 s into the briefing";
    // The briefing was about 1.4 s old when the press was refused. This brings it to 2.5 s, past
    // the 2 s at which the button shows.
    Advance(1.1f);
    ASSERT_TRUE(gc->skipButton->Press());
    EXPECT_EQ(Statement(), "(none)");
    EXPECT_TRUE(ControlsOn());
    EXPECT_FALSE(dealer->shown());
    EXPECT_FALSE(gc->skipButton->gameObject()->activeSelf());
    // Longer than the whole three-statement briefing would have taken, so a statement still
    // pending after the skip would have shown up.
    Advance(10.0f);
    EXPECT_EQ(Statement(), "(none)") << "no statement comes after a skip";
    EXPECT_TRUE(level->gameObject()->activeSelf());
}

TEST_F(DealerWorld, SquadKillsCountOnlyInTheSquadMissionAndTheThirdPassesItWithoutPaying) {
    auto* dealer = AddDealer<game::MOfficersDealer, game::OKMission>("MOfficersDealer", {0, 0, 0}, 1);
    Hub({dealer->gameObject()});
    game::OKMission* level = Mission(*dealer);
    level->isSarvikSquad = true;
    // The marker is built switched off, so finding it on later proves that the mission turned it
    // on.
    const engine::Prefab man = Template("Man", [](GameObject& root) {
        root.AddComponent<game::MEnemyAI>();
        root.AddComponent<game::MapMarker>()->isActive = false;
    });
    level->enemies = {man, man, man};
    for (int i = 0; i < 3; ++i) {
        GameObject* point = GameObject::Create("SpawnPoint");
        // The men stand at x = 30, 35 and 40, which lets the test tell them apart after spawning,
        // whatever order the search returns them in.
        point->transform()->SetPosition({30.0f + 5.0f * static_cast<float>(i), 0, 30});
        level->spawnPoints.emplace_back(point->transform());
    }
    // A route for the first man only; the others stand.
    GameObject* route = GameObject::Create("Route");
    for (const Vector3& p : {Vector3{30, 0, 30}, Vector3{30, 0, 40}})
        GameObject::Create("Waypoint", route->transform())->transform()->SetPosition(p);
    // Routes are matched to spawn points by position in the list, and an empty entry leaves that
    // man without one.
    level->wayPoints = {route->AddComponent<game::WaypointGroup>(), {}, {}};
    Frame();

    // A kill with no squad mission running must not be carried into the next one, or two further
    // kills would be enough to pass it.
    game::MEnemyAI::CountSquadKill();
    EXPECT_EQ(game::MGameManager::Instance().SarvikKilledCount, 0) << "no squad mission yet";

    StartAndSkip({0, 0, 0});
    std::vector<game::MEnemyAI*> men = engine::Object::FindObjectsOfType<game::MEnemyAI>();
    ASSERT_EQ(men.size(), 3u);
    EXPECT_EQ(game::MGameManager::Instance().MissionType, "MOfficersDealer");
    EXPECT_EQ(game::MGameManager::Instance().TotalSarvikToKill, 3);
    EXPECT_EQ(Indicators(), 3) << "one indicator per man";
    for (game::MEnemyAI* ai : men) {
        EXPECT_TRUE(ai->GetComponent<game::MapMarker>()->isActive) << "the squad shows on the radar";
        // The route leads along z, so its walker keeps x at exactly 30 and the comparison holds
        // even after he has moved.
        EXPECT_EQ(ai->waypointGroup.Get() != nullptr, ai->transform()->position().x == 30.0f);
    }

    // The target is 3, so two kills must leave the banner hidden and the third must bring it up.
    men[0]->Dead();
    men[1]->Dead();
    EXPECT_FALSE(gc->missionCompleteDialog->activeSelf());
    men[2]->Dead();
    EXPECT_TRUE(gc->missionCompleteDialog->activeSelf()) << "the third kill passes it";
    EXPECT_FALSE(level->gameObject()->activeSelf());
    EXPECT_EQ(game::MGameManager::Instance().MissionType, "");
    EXPECT_FALSE(gc->timer->gameObject()->activeSelf());
    EXPECT_EQ(game::Wallet::Balance(), 500) << "the reward is only shown";
    // Leaves time for a late return of the dealers, which follows a failure but not a success.
    Advance(5.0f);
    EXPECT_FALSE(dealer->shown()) << "after a success the dealers stay hidden";
}

TEST_F(DealerWorld, AFailedOrLeftMissionBringsTheDealersBackAndTakesItsMenCarsAndCapturePointsAway) {
    // The events are raised directly, without opening their dialogs, so what is tested is how the
    // levels and the hub respond to them.
    const std::vector<std::pair<const char*, engine::StaticEvent*>> events = {
        {"out of time", &game::MOutOfTimeDialog::OnMissionFailed},
        {"dead", &game::DeadDialog::OnMissionFailed},
        {"pause", &game::MPauseDialog::OnMissionRestart}};
    // The dealers stand 20 apart with triggers 2 wide, so a touch at one of them reaches no other.
    auto* squad = AddDealer<game::MOfficersDealer, game::OKMission>("MOfficersDealer", {0, 0, 0}, 1);
    auto* cars = AddDealer<game::CarStollenDealer, game::A_CSMission>("CarStollenDealer", {20, 0, 0}, 1);
    auto* stunts = AddDealer<game::CarStuntsDealer, game::A_CStuntMission>("CarStuntsDealer", {40, 0, 0}, 1);
    Hub({squad->gameObject(), cars->gameObject(), stunts->gameObject()});
    Mission(*squad)->enemies = {Template("Man", [](GameObject& r) { r.AddComponent<game::MEnemyAI>(); })};
    Mission(*squad)->spawnPoints = {GameObject::Create("ManPoint")->transform()};
    Mission(*cars)->cars = {Template("Car", [](GameObject& r) { r.AddComponent<game::StolenCar>(); })};
    Mission(*cars)->spawnPoint = {GameObject::Create("CarPoint")->transform()};
    Mission(*cars)->parkingPrefab = {
        Template("Park", [](GameObject& r) { r.AddComponent<game::MParkingPoint>(); })};
    Mission(*cars)->parkingSpawnPoint = {GameObject::Create("ParkPoint")->transform()};
    Mission(*stunts)->capturePointPrefab = {
        Template("Point", [](GameObject& r) { r.AddComponent<game::StuntPoint>(); })};
    Mission(*stunts)->capturePointSpawnPoint = {GameObject::Create("StuntPointAt")->transform()};
    Frame();
    // Three events on three levels make nine runs in the same world. Each run depends on the one
    // before it having brought the dealers back, since a hidden dealer could not be entered.
    for (const auto& [what, event] : events) {
        for (GameObject* level :
             {squad->missions[0].Get(), cars->missions[0].Get(), stunts->missions[0].Get()}) {
            // The level hangs under its dealer, so the parent's position is the spot to walk into.
            StartAndSkip(level->transform()->parent()->position());
            ASSERT_TRUE(level->activeSelf()) << what;
            // Reports the progress straight to the dealer, so the park point appears without
            // anyone entering a car.
            if (level == cars->missions[0].Get())
                cars->UpdateMissionProgress();  // the car taken: the park point placed
            Frame();
            event->Raise();
            Frame();
            EXPECT_FALSE(level->activeSelf()) << what << " " << level->transform()->parent()->name();
            EXPECT_FALSE(gc->timer->gameObject()->activeSelf()) << what << ": its countdown stops";
            EXPECT_EQ(Indicators(), 0) << what;
            EXPECT_TRUE(squad->shown() && cars->shown() && stunts->shown()) << what;
            EXPECT_TRUE(ControlsOn()) << what;
        }
        EXPECT_TRUE(engine::Object::FindObjectsOfType<game::MEnemyAI>().empty()) << what;
        EXPECT_TRUE(engine::Object::FindObjectsOfType<game::StolenCar>().empty()) << what;
        EXPECT_TRUE(engine::Object::FindObjectsOfType<game::StuntPoint>().empty()) << what;
    }
    // The stolen-car level ran once for each of the three events and placed one park point each
    // time. Unlike men, cars and capture points, these are not taken away on failure.
    EXPECT_EQ(engine::Object::FindObjectsOfType<game::MParkingPoint>().size(), 3u) << "park points stay";
}

TEST_F(DealerWorld, TakingATargetCarPlacesTheParkPointWhereOnlyTheRunningMissionCompletesInACar) {
    auto* dealer = AddDealer<game::CarStollenDealer, game::A_CSMission>("CarStollenDealer", {0, 0, 0}, 1);
    Hub({dealer->gameObject()});
    game::A_CSMission* level = Mission(*dealer);
    const engine::Prefab car = Template("Car", [](GameObject& r) {
        r.AddComponent<game::StolenCar>();
        r.AddComponent<game::MapMarker>();
    });
    level->cars = {car, car};
    for (float x : {20.0f, 30.0f}) {
        GameObject* p = GameObject::Create("CarPoint");
        p->transform()->SetPosition({x, 0.0f, 0.0f});
        level->spawnPoint.emplace_back(p->transform());
    }
    level->parkingPrefab = {Template("Park", [](GameObject& r) {
        // The trigger gives the park point something to be entered by. The target cars get none,
        // as the test calls their method directly.
        Trigger(&r, 4.0f);
        r.AddComponent<game::MParkingPoint>();
    })};
    GameObject* bay = GameObject::Create("ParkSpawnPoint");
    bay->transform()->SetPosition({0, 0, 40});
    level->parkingSpawnPoint = {bay->transform()};
    Frame();

    StartAndSkip({0, 0, 0});
    EXPECT_EQ(Indicators(), 2) << "one on each target car";
    std::vector<game::StolenCar*> targets = engine::Object::FindObjectsOfType<game::StolenCar>();
    ASSERT_EQ(targets.size(), 2u);

    // Every entry, into either car, clears the indicators and places the first park point again.
    for (game::StolenCar* target : {targets[0], targets[0], targets[1]}) {
        // The first car is entered twice and the second once. Each time the count of indicators
        // ends at 1: whatever stood before is cleared and only the new park point carries one.
        gc->isPlayerInCar = true;
        target->UpdateStolenCar();
        Frame();
        EXPECT_EQ(Indicators(), 1);
        EXPECT_EQ(target->GetComponent<game::MapMarker>(), nullptr) << "off the radar once taken";
    }
    // Three entries placed three points on the same spot, so a single touch there meets all of
    // them at once.
    EXPECT_EQ(engine::Object::FindObjectsOfType<game::MParkingPoint>().size(), 3u);

    // On foot, or under another dealer's label, the park point lets the player by.
    gc->isPlayerInCar = false;
    // The two refusals come first and must leave the points usable, because the third touch needs
    // them to pass the mission. Only the flag or the label changes between the touches.
    Touch({0, 0, 40});
    EXPECT_FALSE(gc->missionCompleteDialog->activeSelf()) << "on foot";
    gc->isPlayerInCar = true;
    gc->currentActiveMisson = "MCarStuntsDealer";
    Touch({0, 0, 40});
    EXPECT_FALSE(gc->missionCompleteDialog->activeSelf()) << "another dealer's mission";
    gc->currentActiveMisson = "MCarStollenDealer";
    Touch({0, 0, 40});
    EXPECT_TRUE(gc->missionCompleteDialog->activeSelf());
    EXPECT_FALSE(level->gameObject()->activeSelf());
    // Gives the banner time to go away, so finding it hidden at the end shows that nothing raised
    // it again.
    Advance(4.0f);

    // The two points left in the bay are only marks now, and the cars only cars.
    EXPECT_EQ(engine::Object::FindObjectsOfType<game::MParkingPoint>().size(), 2u);
    // Entering a target car after the mission must add no park point, so the count stays at 2.
    targets[1]->UpdateStolenCar();
    EXPECT_EQ(engine::Object::FindObjectsOfType<game::MParkingPoint>().size(), 2u);
    Touch({0, 0, 40});
    EXPECT_FALSE(gc->missionCompleteDialog->activeSelf()) << "no mission runs: nothing passes";
}

TEST_F(DealerWorld, ACapturePointCountsOnceInAVehicleAndNeverOnFootOrOutsideTheMission) {
    auto* dealer = AddDealer<game::CarStuntsDealer, game::A_CStuntMission>("CarStuntsDealer", {0, 0, 0}, 1);
    Hub({dealer->gameObject()});
    game::A_CStuntMission* level = Mission(*dealer);
    const engine::Prefab point = Template("Point", [](GameObject& r) {
        Trigger(&r, 3.0f);
        r.AddComponent<game::StuntPoint>();
    });
    // Four points are placed while three are enough, which leaves a spare one to try after the
    // mission has ended.
    level->capturePointPrefab = {point, point, point, point};
    // The points lie 10 apart with triggers 3 wide, so each touch meets a single point.
    for (float z : {20.0f, 30.0f, 40.0f, 50.0f}) {
        GameObject* p = GameObject::Create("PointAt");
        p->transform()->SetPosition({0, 0, z});
        level->capturePointSpawnPoint.emplace_back(p->transform());
    }
    Frame();

    // The start is spelled out here instead of using the helper, so that the target and the
    // countdown can be read before the briefing is skipped.
    Touch({0, 0, 0});
    Advance(2.1f);
    EXPECT_EQ(game::MGameManager::Instance().totalPointsToCapture, 3);
    EXPECT_EQ(gc->timer->DisplayText(), "01:30");
    Advance(2.0f);
    ASSERT_TRUE(gc->skipButton->Press());
    EXPECT_EQ(Indicators(), 0) << "capture points carry no indicator";

    Touch({0, 0, 20});
    Frame();
    EXPECT_EQ(game::MGameManager::Instance().stuntCapturePointCount, 0) << "on foot";
    // A touch on foot must not use the point up either, or the first ride below would find nothing
    // at z = 20.
    EXPECT_EQ(engine::Object::FindObjectsOfType<game::StuntPoint>().size(), 4u);

    struct Ride {
        bool* flag;
        float z;
    };
    // The car takes the point at 20, the bike finds it already gone, and the flight takes the one
    // at 30, so three rides count 2. Each flag is cleared after its ride, so no ride is helped by
    // the one before.
    for (const Ride& r :
         {Ride{&gc->isPlayerInCar, 20}, Ride{&gc->isPlayerOnBike, 20}, Ride{&gc->isPlayerFlying, 30}}) {
        *r.flag = true;
        Touch({0, 0, r.z});
        Frame();
        *r.flag = false;
    }
    EXPECT_EQ(game::MGameManager::Instance().stuntCapturePointCount, 2) << "each point once";
    EXPECT_FALSE(gc->missionCompleteDialog->activeSelf());
    // The bike gained nothing above, so this touch also shows that a bike counts as a vehicle.
    gc->isPlayerOnBike = true;
    Touch({0, 0, 40});
    EXPECT_TRUE(gc->missionCompleteDialog->activeSelf()) << "the third passes it";
    EXPECT_FALSE(level->gameObject()->activeSelf());
    Advance(4.0f);

    // The spare point stays, but with no mission running it counts for nothing.
    Touch({0, 0, 50});
    Frame();
    EXPECT_FALSE(gc->missionCompleteDialog->activeSelf());
    // Of the four points three were captured and removed, and the spare one is still there after
    // being touched.
    EXPECT_EQ(engine::Object::FindObjectsOfType<game::StuntPoint>().size(), 1u);
}

TEST_F(DealerWorld, OneMissionAtATimeBetweenTheStoryTheTrainingSchoolAndTheDealers) {
    auto* dealer = AddDealer<game::MOfficersDealer, game::OKMission>("MOfficersDealer", {0, 0, 0}, 1);
    Hub({dealer->gameObject()});
    auto* story = GameObject::Create("LevelsManager")->AddComponent<game::LevelsManager>();
    story->Levels.emplace_back(Hidden("StoryLevel"));
    story->CallButton = Hidden("CallButton");
    Frame();

    // The flag is set by hand, so the dealer is refused because of the flag alone, with no story
    // level active.
    story->IsAnyLevelActive = true;
    Touch({0, 0, 0});
    // Waits past the 2 s delay, so the controls still being on means that no briefing was
    // scheduled, not that it is yet to come.
    Advance(2.5f);
    EXPECT_TRUE(ControlsOn());
    EXPECT_EQ(gc->currentActiveMisson, "");
    EXPECT_EQ(os::SystemServices::ToastTexts(), (std::vector<std::string>{"Finish the story mission first"}));

    // Cleared before the school's flag is set, so the second refusal can only come from the
    // school. The different toast text confirms which check answered.
    story->IsAnyLevelActive = false;
    auto* school = GameObject::Create("TrainingSchool")->AddComponent<game::TrainingSchoolMissions>();
    school->IsAnyLevelActive = true;
    Touch({0, 0, 0});
    Advance(2.5f);
    EXPECT_TRUE(ControlsOn()) << "a training course under way";
    EXPECT_EQ(os::SystemServices::ToastTexts().back(), "Finish the training course first");

    school->IsAnyLevelActive = false;
    Touch({0, 0, 0});
    // With both flags down the same touch now starts the mission, so the earlier refusals were not
    // caused by the setup.
    Advance(2.1f);
    ASSERT_TRUE(Mission(*dealer)->gameObject()->activeSelf());
    // The button is switched on first, so finding it hidden afterwards shows that the refused call
    // put it away.
    story->CallButton->SetActive(true);
    story->ActivateLevel();  // the call answered as the dealer's mission began
    EXPECT_FALSE(story->IsAnyLevelActive);
    EXPECT_FALSE(story->Levels[0]->activeSelf());
    EXPECT_FALSE(story->CallButton->activeSelf());
    // The rule holds in the other direction as well: while the dealer's level is active, moving
    // the school on must leave its flag down.
    school->ChangeNextMission();
    EXPECT_FALSE(school->IsAnyLevelActive) << "nor does the school's";
}

}  // namespace
