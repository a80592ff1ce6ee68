/*
 * Takes the player through the fairground train, coaster and wheel and the flying horse, from
 * walking up to an entrance to getting off. Arrive brings him in range, the start button and its
 * video set the ride's static active flag, and while that is set he counts as hidden and loses his
 * own camera and controls. What the three rides have in common is tested once, through a RideCase
 * per ride; the single tests cover what is particular to one. Because the flags are static, a test
 * that sets one by hand has to clear it.
 */
#include <functional>
#include <string>

#include "flow/MobileController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Locomotive.h"
#include "platform/kits/TouchInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "player_vehicles/FerresWheelController.h"
#include "player_vehicles/Pegasus.h"
#include "player_vehicles/RailController.h"
#include "player_vehicles/RollerCoasterController.h"
#include "tests/player_vehicles/OnFootWorld.h"

// The fairground rides and the flying horse in the open world, driven through their entrances,
// buttons, adverts and the clock.

namespace {

using engine::GameObject;
using engine::Vector3;

class Rides : public OnFootWorld {
protected:
    Rides() {
        ads->NextInterstitialDelay = 0;
        toast = GameObject::Create("AdNotAvailableToast");
        // Starts inactive, so finding it active later shows that a press brought it up.
        toast->SetActive(false);
        ads->AdNotAvailableToast = toast;
    }
    // Returns the first object found, or null when there is none. Callers here do not test for
    // null, so the type they ask for must exist in the scene.
    template <class T>
    static T* Find() {
        auto all = engine::Object::FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    // A name that finds nothing counts as not shown, so a mistyped name would pass an
    // EXPECT_FALSE; keep a positive check of the same name nearby.
    static bool Shown(const std::string& name) {
        GameObject* go = Named(name);
        return go && go->activeInHierarchy();
    }
    /// Puts the player a few steps west of (x, z) and walks him there.
    void Arrive(float x, float z) {
        const Vector3 at = gc->player->position();
        // Sets him down 4 units short and walks the rest, so he comes into the entrance from
        // outside. For the train at (112, 99) he starts at x = 108.
        gc->player->SetPosition({x - 4.0f, at.y, z});
        Advance(0.1f);
        WalkTo(x, z);
    }
    bool ControlsShown() const { return gc->playerControls->activeInHierarchy(); }
    bool PlayerCameraShown() const { return gc->Camera_Player->gameObject()->activeInHierarchy(); }

    GameObject* toast = nullptr;
};

/// One ride as a player meets it: where its entrance is, its buttons, its flag, its camera and
/// its analytics events.
struct RideCase {
    const char* name;
    Vector3 entrance;
    const char* startButton;
    std::function<bool()> active;
    // A function rather than a pointer, so the controller is looked up when the test asks for it
    // and not when the case is built.
    std::function<engine::Camera*()> camera;
    const char* started;
    const char* ended;
    /// Ends the ride the way the player sees it end: its stop button, or the coaster's run.
    std::function<void(Rides&)> end;
};

// The parameter is an index from 0 to 2, which Case turns into the full description.
class EveryRide : public Rides, public ::testing::WithParamInterface<int> {
protected:
    RideCase Case() const;
};

RideCase EveryRide::Case() const {
    switch (GetParam()) {
        case 0:
            return {"train",
                    {112.0f, 0.0f, 99.0f},
                    "TrainStartButton",
                    [] { return game::RailController::IsTrainActive; },
                    [] { return Find<game::RailController>()->TrainCamera.Get(); },
                    "Train_Started_RV",
                    "Train_Ended",
                    [](Rides&) { ASSERT_TRUE(Tap("TrainStopButton")); }};
        case 1:
            return {"coaster",
                    {108.0f, 0.0f, 56.0f},
                    "RollerCoasterStartButton",
                    [] { return game::RollerCoasterController::IsRollerCoasterActive; },
                    [] { return Find<game::RollerCoasterController>()->CoasterCamera.Get(); },
                    "RollerCoaster_Started_RV",
                    "RollerCoaster_Ended",
                    [](Rides& t) {
                        // The coaster is left to end by itself. 120 steps of 0.5 s allow it 60 s;
                        // if it is still running then, the loop gives up and the caller's check of
                        // active() fails.
                        for (int i = 0; i < 120 && game::RollerCoasterController::IsRollerCoasterActive; ++i)
                            t.Advance(0.5f);
                    }};
        default:
            return {"wheel",
                    {116.0f, 0.0f, 24.0f},
                    "FerresWheelStartButton",
                    [] { return game::FerresWheelController::IsFerresWheelActive; },
                    [] { return Find<game::FerresWheelController>()->WheelCamera.Get(); },
                    "FerresWheel_Started_RV",
                    "FerresWheel_Ended",
                    [](Rides&) { ASSERT_TRUE(Tap("FerresWheelStopButton")); }};
    }
}

TEST_P(EveryRide, TheEntranceOffersTheRideAVideoStartsItAndItsEndGivesThePlayerBack) {
    const RideCase ride = Case();
    Advance(1.0f);
    EXPECT_FALSE(Sent(ride.ended)) << "the tidy-up after the scene starts is no ride";
    EXPECT_FALSE(Shown(ride.startButton)) << "not from the spawn point";

    Arrive(ride.entrance.x, ride.entrance.z);
    ASSERT_TRUE(Shown(ride.startButton))
        << ride.name << " at " << gc->player->position().x << " " << gc->player->position().z;
    WatchVideo(ride.startButton);
    EXPECT_TRUE(ride.active());
    EXPECT_TRUE(gc->isPlayerHidden());
    EXPECT_EQ(CountSent(ride.started), 1);
    EXPECT_FALSE(ControlsShown());
    EXPECT_FALSE(PlayerCameraShown());
    engine::Camera* camera = ride.camera();
    EXPECT_TRUE(camera->gameObject()->activeInHierarchy());
    EXPECT_EQ(camera->depth(), 5.0f);

    // An ASSERT inside end returns from the lambda alone, so the test carries on and the checks
    // below report a ride that did not stop.
    ride.end(*this);
    EXPECT_FALSE(ride.active());
    EXPECT_EQ(CountSent(ride.ended), 1);
    EXPECT_TRUE(PlayerCameraShown());
    EXPECT_FALSE(camera->gameObject()->activeSelf());
    EXPECT_EQ(camera->depth(), -1.0f);
    EXPECT_FALSE(ControlsShown()) << "the on-foot controls come back half a second later";
    // 0.6 s passes the half-second delay. He has not moved, so the start button must return
    // without a new approach.
    Advance(0.6f);
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(Shown(ride.startButton)) << "he still stands at the entrance";
}

INSTANTIATE_TEST_SUITE_P(Fairground, EveryRide, ::testing::Values(0, 1, 2));

TEST_F(Rides, EveryRideAndTheHorseHideThePlayerFromTheOtherEntrances) {
    // Each flag is raised alone, so each must hide the player by itself; the second check shows
    // that lowering it is enough to bring him back.
    for (bool* flag :
         {&game::RailController::IsTrainActive, &game::RollerCoasterController::IsRollerCoasterActive,
          &game::FerresWheelController::IsFerresWheelActive, &game::Pegasus::isRidingPegasus}) {
        *flag = true;
        EXPECT_TRUE(gc->isPlayerHidden());
        *flag = false;
        EXPECT_FALSE(gc->isPlayerHidden());
    }
}

TEST_F(Rides, NoStartButtonWhileThePlayerIsOnThePhoneOrDriving) {
    ASSERT_TRUE(Tap("MobileBtn"));
    Arrive(116.0f, 24.0f);
    EXPECT_FALSE(Shown("FerresWheelStartButton"));
    ASSERT_TRUE(Tap("MobileCloseBtn"));
    // He goes 10 units away and comes back, so the car case is tested by a fresh arrival and not
    // by the one made with the phone open.
    WalkTo(116.0f, 34.0f);
    ASSERT_FALSE(Shown("FerresWheelStartButton"));
    gc->isPlayerInCar = true;
    WalkTo(116.0f, 24.0f);
    EXPECT_FALSE(Shown("FerresWheelStartButton"));
}

TEST_F(Rides, TheTrainPullsAwayForARideAndStandsStillAfterIt) {
    auto* train = Find<kits::Locomotive>();
    Advance(1.0f);
    const Vector3 standing = train->transform()->position();
    Arrive(112.0f, 99.0f);
    WatchVideo("TrainStartButton");
    EXPECT_TRUE(train->isEngineOn());
    ASSERT_TRUE(Shown("TrainEmoji0"));
    // 8 s is just past one interval of 7.66 s, so the strip has moved one picture on, from 0 to 1.
    Advance(8.0f);
    EXPECT_GT(Vector3::Distance(train->transform()->position(), standing), 10.0f);
    EXPECT_TRUE(Shown("TrainEmoji1")) << "the strip moves on every 7.66 s";
    EXPECT_FALSE(Shown("TrainEmoji0"));

    ASSERT_TRUE(Tap("TrainStopButton"));
    EXPECT_FALSE(train->isEngineOn()) << "the end of the ride toggles the engine";
    // The engine is off at once but the train may roll on, so 10 s go by before its resting place
    // is taken and watched for 3 s.
    Advance(10.0f);
    const Vector3 stopped = train->transform()->position();
    Advance(3.0f);
    EXPECT_LT(Vector3::Distance(train->transform()->position(), stopped), 0.01f);

    // The next ride pulls away again rather than sitting at a standing train.
    WatchVideo("TrainStartButton");
    EXPECT_TRUE(train->isEngineOn());
    Advance(5.0f);
    EXPECT_GT(Vector3::Distance(train->transform()->position(), stopped), 3.0f);
}

TEST_F(Rides, TheCoasterRunsItsTrackAndStopsAtTheEndBeforeItsStart) {
    auto* coaster = Find<game::RollerCoasterController>();
    engine::Transform* cart = coaster->CartAnimationComponents.front()->transform();
    const Vector3 start = cart->position();
    Arrive(108.0f, 56.0f);
    WatchVideo("RollerCoasterStartButton");
    float highest = 0.0f;
    for (int i = 0; i < 120 && game::RollerCoasterController::IsRollerCoasterActive; ++i) {
        Advance(0.5f);
        highest = std::max(highest, cart->position().y);
    }
    EXPECT_FALSE(game::RollerCoasterController::IsRollerCoasterActive);
    EXPECT_GT(highest, 15.0f) << "up the lift hill";
    // The run ends short of the starting point, so the cart is allowed to be up to 8 units from
    // it.
    EXPECT_LT(Vector3::Distance(cart->position(), start), 8.0f) << "back at the station";
    for (const auto& animation : coaster->CartAnimationComponents)
        EXPECT_FALSE(animation->enabled());
    EXPECT_FALSE(Shown("CoasterPlayer"));
    const Vector3 rest = cart->position();
    Advance(3.0f);
    EXPECT_EQ(cart->position(), rest) << "the carts stand till the next ride";
    EXPECT_EQ(CountSent("RollerCoaster_Ended"), 1);

    WatchVideo("RollerCoasterStartButton");
    // A cart setting out is near the place where a run ends, so 2 s later the ride must still be
    // active: being there at the start must not count as the end.
    Advance(2.0f);
    EXPECT_TRUE(game::RollerCoasterController::IsRollerCoasterActive) << "setting out again ends nothing";
}

TEST_F(Rides, TheWheelSliderSetsTheSpeedAndTheEmojiAndTheStopPutsBothBack) {
    auto* wheel = Find<game::FerresWheelController>();
    Arrive(116.0f, 24.0f);
    WatchVideo("FerresWheelStartButton");
    engine::Transform* rider = wheel->WheelPlayer->transform();
    const float boarded = rider->position().y;
    Advance(10.0f);
    EXPECT_GT(rider->position().y, boarded + 2.0f) << "the wheel turns, carrying him up";

    // 2.7 picks picture 2, not 3, and becomes the animator's speed as it is, so 1 s on the clock
    // moves the animation by about 2.7.
    wheel->WheelSlider->SetValue(2.7f);
    EXPECT_TRUE(Shown("WheelEmoji2"));
    EXPECT_FALSE(Shown("WheelEmoji0"));
    EXPECT_FLOAT_EQ(wheel->WheelAnimator->speed, 2.7f);
    const float before = wheel->WheelAnimator->motionTime();
    Advance(1.0f);
    EXPECT_NEAR(wheel->WheelAnimator->motionTime() - before, 2.7f, 0.05f);

    ASSERT_TRUE(Tap("FerresWheelStopButton"));
    EXPECT_FLOAT_EQ(wheel->WheelSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(wheel->WheelAnimator->speed, 1.0f);
    EXPECT_FALSE(Shown("WheelSlider"));
}

TEST_F(Rides, WithRidesFreeAndNoAdvertOnlyTheWheelStartsTheOthersShowTheToast) {
    ads->IsRidesFree = true;
    struct Entrance {
        float x, z;
        const char* button;
        bool* active;
    } entrances[] = {
        {112.0f, 99.0f, "TrainStartButton", &game::RailController::IsTrainActive},
        {108.0f, 56.0f, "RollerCoasterStartButton", &game::RollerCoasterController::IsRollerCoasterActive},
        {116.0f, 24.0f, "FerresWheelStartButton", &game::FerresWheelController::IsFerresWheelActive},
        {96.0f, -11.8f, "MountBtn", &game::Pegasus::isRidingPegasus}};
    for (const Entrance& e : entrances) {
        Arrive(e.x, e.z);
        toast->SetActive(false);
        ASSERT_TRUE(Tap(e.button)) << e.button;
        Frame();
        // The wheel is the one ride expected to start without an advert. For it the flag is set
        // and the toast stays off; for the others it is the other way round.
        const bool wheel = std::string(e.button) == "FerresWheelStartButton";
        EXPECT_EQ(*e.active, wheel) << e.button;
        EXPECT_EQ(toast->activeSelf(), !wheel) << e.button;
        if (wheel) {
            // The wheel has to be stopped, or he would stay hidden and the horse, next in the
            // list, could not be tried.
            ASSERT_TRUE(Tap("FerresWheelStopButton"));
        }
        Advance(0.6f);
    }
}

class Horse : public Rides {
protected:
    Horse() {
        horse = Find<game::Pegasus>();
        Arrive(96.0f, -11.8f);
    }
    /// Holds the stick and the climb slider for `seconds`.
    void Fly(float forward, float turn, float climb, float seconds) {
        kits::TouchInput::SetAxis(kits::TouchInput::kVertical, forward);
        kits::TouchInput::SetAxis(kits::TouchInput::kHorizontal, turn);
        Named("PegasusClimbSlider")->GetComponent<engine::Slider>()->SetValue(climb);
        Advance(seconds);
        // Lets go of the stick, and then of the slider, so one manoeuvre does not run on into the
        // next.
        kits::TouchInput::ReleaseAll();
        Named("PegasusClimbSlider")->GetComponent<engine::Slider>()->SetValue(0.0f);
    }
    Vector3 At() const { return horse->transform()->position(); }

    game::Pegasus* horse = nullptr;
};

TEST_F(Horse, AVideoMountsHimAndTheFlightControlsFlyTurnAndLandTheHorse) {
    ASSERT_TRUE(Shown("MountBtn"));
    WatchVideo("MountBtn");
    EXPECT_TRUE(game::Pegasus::isRidingPegasus);
    EXPECT_TRUE(Sent("Pegasus_Ride_Started_RV"));
    EXPECT_FALSE(player()->activeSelf());
    EXPECT_TRUE(Shown("PegasusControls"));
    EXPECT_TRUE(Shown("DismountBtn"));
    EXPECT_FALSE(Shown("MountBtn"));

    Fly(0.0f, 0.0f, 1.0f, 3.0f);
    EXPECT_GT(At().y, 10.0f);
    EXPECT_TRUE(horse->isFlying);
    const float heading = horse->transform()->eulerAngles().y;
    Fly(0.0f, 1.0f, 0.0f, 1.0f);
    // Adding 360 before fmod copes with a heading that passes 360: turning from 300 to 30 gives 30
    // - 300 + 360 = 90.
    EXPECT_NEAR(std::fmod(horse->transform()->eulerAngles().y - heading + 360.0f, 360.0f), 90.0f, 5.0f)
        << "the stick's side turns it";
    const Vector3 from = At();
    Fly(1.0f, 0.0f, 0.0f, 3.0f);
    EXPECT_GT(Vector3::Distance({At().x, 0, At().z}, {from.x, 0, from.z}), 25.0f);
    EXPECT_NEAR(At().y, from.y, 1.0f) << "level flight";

    Fly(0.0f, 0.0f, -1.0f, 6.0f);
    EXPECT_LT(At().y, 0.5f);
    EXPECT_FALSE(horse->isFlying);

    const Vector3 landed = At();
    ASSERT_TRUE(Tap("DismountBtn"));
    EXPECT_FALSE(game::Pegasus::isRidingPegasus);
    EXPECT_TRUE(Sent("Pegasus_Ride_Ended"));
    EXPECT_TRUE(player()->activeSelf());
    EXPECT_LT(Vector3::Distance(gc->player->position(), landed), 3.0f) << "beside the horse";
    EXPECT_FALSE(Shown("PegasusControls"));
    Advance(0.6f);
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(Shown("MountBtn")) << "he can mount again where he got down";
}

TEST_F(Horse, NobodyGetsDownOverTheWaterAndAfterItOnlyOnceTheHorseHasLanded) {
    WatchVideo("MountBtn");
    Fly(0.0f, 0.0f, 1.0f, 2.0f);
    // Over the pond, west of it by the width of the way there.
    const Vector3 pond{32.0f, 0.0f, -34.0f};
    // Aims at the pond anew on each pass and flies at most 1 s; closer in, the time is the
    // distance over 16, taking 16 units a second as the speed. At 48 units it flies 1 s, at 8
    // units 0.5 s. The mounting place at (96, -11.8) is about 68 units away, so from there four
    // full hops and a short one do it. The limit of 40 passes ends a flight that never gets there.
    for (int i = 0; i < 40 && Vector3::Distance({At().x, 0, At().z}, pond) > 2.0f; ++i) {
        const Vector3 to = (pond - Vector3{At().x, 0, At().z}).normalized();
        horse->GetComponent<engine::Rigidbody>()->SetRotation(engine::Quaternion::LookRotation(to));
        Fly(1.0f, 0.0f, 0.0f, std::min(1.0f, Vector3::Distance({At().x, 0, At().z}, pond) / 16.0f));
    }
    ASSERT_LT(Vector3::Distance({At().x, 0, At().z}, pond), 4.0f);
    Advance(0.1f);
    EXPECT_TRUE(horse->overWater());
    EXPECT_FALSE(Shown("DismountBtn")) << "high over the pond";

    // Out over dry land, still flying: no way down yet.
    Fly(1.0f, 0.0f, 0.0f, 2.0f);
    EXPECT_FALSE(horse->overWater());
    // Being off the water is not enough: the button stays away until isFlying is false as well.
    EXPECT_TRUE(horse->isFlying);
    EXPECT_FALSE(Shown("DismountBtn"));
    Fly(0.0f, 0.0f, -1.0f, 8.0f);
    EXPECT_FALSE(horse->isFlying);
    EXPECT_TRUE(Shown("DismountBtn")) << "landed on dry ground";
}

TEST_F(Rides, ThePhoneTakesThePlayerToEachRideAndCallsTheHorseBesideHim) {
    auto* phone = gc->MobilePanel->GetComponent<game::MobileController>();
    struct Teleport {
        const char* button;
        Vector3 station;
        const char* startButton;
    } teleports[] = {{"TrainBtn", {112.0f, 0.0f, 99.0f}, "TrainStartButton"},
                     {"RollerCoasterBtn", {108.0f, 0.0f, 56.0f}, "RollerCoasterStartButton"},
                     {"FerresWheelBtn", {116.0f, 0.0f, 24.0f}, "FerresWheelStartButton"}};
    // Each pass opens the phone again, since choosing a destination closes it. Being set down
    // within 1 unit of the station must bring up the ride's start button without a step being
    // walked.
    for (const Teleport& t : teleports) {
        ASSERT_TRUE(Tap("MobileBtn"));
        ASSERT_TRUE(Tap(t.button));
        Advance(0.2f);
        EXPECT_FALSE(gc->MobilePanel->activeSelf()) << t.button;
        EXPECT_FALSE(Shown("sorry")) << t.button;
        EXPECT_LT(Vector3::Distance(gc->player->position(), t.station), 1.0f) << t.button;
        EXPECT_TRUE(Shown(t.startButton)) << t.button;
        EXPECT_TRUE(Shown("MobileBtn")) << "the phone stays at hand";
    }

    ASSERT_TRUE(Tap("MobileBtn"));
    // The horse is paid for with a video, played here by hand: one is made ready, the tap asks for
    // it, a frame passes and InvokeReward grants it.
    max->rewardedReady = true;
    ASSERT_TRUE(Tap("PegasusBtn"));
    Frame();
    ads->InvokeReward();
    Advance(0.5f);
    engine::Transform* spot = gc->player->Find("SpawnPoint1");
    ASSERT_NE(spot, nullptr);
    EXPECT_LT(Vector3::Distance(Find<game::Pegasus>()->transform()->position(), spot->position()), 1.0f);
    EXPECT_TRUE(Shown("MountBtn"));
    (void)phone;
}

}  // namespace
