/*
 * Walks the player up to bikes, tanks, battle cars and flyers, boards and leaves them, and
 * compares tags, layers, flags, ad requests, analytics events and HUD state along the way. The
 * fixture's helpers do the acting: a spawn call puts a vehicle out, BoardVehicle seats the
 * character, Advance lets time pass and LeaveVehicle gets him off again. Counts in the log and the
 * event list grow over a test, so the order of readings and boardings matters.
 */
#include <functional>
#include <string>

#include "content/OpenWorldTraffic.h"
#include "flow/MGameManager.h"
#include "missions_npc/BikeTrafficDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "player_vehicles/BattleCar.h"
#include "tests/player_vehicles/VehicleTestWorld.h"

namespace drivetest {
namespace {

/// Analytics events sent for boarding a tank, battle car or flyer so far.
int EnteredEvents() {
    int n = 0;
    // A match adds 1 and a mismatch 0. The list covers the whole run so far, so the total says
    // little alone: the table test takes the difference of two readings around one boarding.
    for (const std::string& e : sdk::ScriptedAnalytics::EventNames())
        n += e == "Player_Entered_Tank" || e == "Player_Entered_JetPack";
    return n;
}

using content::FlyerKind;

// One row per kind and delivery flag: whether seating asks for an interstitial, what the flag reads
// after getting off, and the vehicle's and the player's tag and layer once off.
TEST_F(VehicleTest, BoardingEachKindByFlagGatesTheAdClearsTheFlagAndTagsAsTheKindDoes) {
    struct Case {
        const char* name;
        std::function<GameObject*(const Vector3&)> spawn;
        // Takes the vehicle because it exists only after spawn has run, and returns the address of
        // the component's field, so the same function sets the flag before boarding and reads it
        // after getting off.
        std::function<bool*(GameObject*)> flag;  // null: no flag set
        bool interstitial;
        bool flagAfter;
        const char* tagAfter;
        int layerAfter;
        const char* playerTagAboard;
    };
    auto bike = [this](const Vector3& at) { return SpawnBike(at)->gameObject(); };
    // In the open world a tank tags the player "CarPlayer" while he boards it.
    auto openWorld = [](game::TankDriveSource* t) {
        t->activeScene = "OpenWorld";
        return t->gameObject();
    };
    auto tank = [this, openWorld](const Vector3& at) { return openWorld(SpawnTank(true, at)); };
    auto battle = [this, openWorld](const Vector3& at) { return openWorld(SpawnTank(false, at)); };
    auto flyer = [this](FlyerKind kind) {
        // Replaces the row's height of 0.6 with 0. The inner function keeps its own copy of kind
        // because it outlives the call that made it.
        return [this, kind](const Vector3& at) { return SpawnFlyer(kind, {at.x, 0.0f, at.z})->gameObject(); };
    };
    auto rvBike = [](GameObject* g) { return &g->GetComponent<game::WLNDriveSource>()->RVBIKE; };
    auto cheatBike = [](GameObject* g) { return &g->GetComponent<game::WLNDriveSource>()->CheateMode; };
    auto rvTank = [](GameObject* g) { return &g->GetComponent<game::TankDriveSource>()->RVTank; };
    auto cheatTank = [](GameObject* g) { return &g->GetComponent<game::TankDriveSource>()->CHeatMode; };
    auto rvJet = [](GameObject* g) { return &g->GetComponent<game::JetPackDriveSource>()->RVJETPACK; };
    // The flags are not alike: RVBIKE, CheateMode, CHeatMode and RVJETPACK skip the interstitial
    // and read false afterwards, while RVTank does neither.
    const Case cases[] = {
        {"bike", bike, nullptr, true, false, "TrafficCar", 10, "CarPlayer"},
        {"bike for a video", bike, rvBike, false, false, "TrafficCar", 10, "CarPlayer"},
        {"bike from the cheat wheel", bike, cheatBike, false, false, "TrafficCar", 10, "CarPlayer"},
        {"tank", tank, nullptr, true, false, "TrafficCar", 10, "CarPlayer"},
        // A tank for a video keeps the ad gate; only the cheat flag skips it.
        {"tank for a video", tank, rvTank, true, true, "TrafficCar", 10, "CarPlayer"},
        {"tank from the cheat wheel", tank, cheatTank, false, false, "TrafficCar", 10, "CarPlayer"},
        {"battle car", battle, nullptr, true, false, "TrafficCar", 10, "CarPlayer"},
        // A flyer keeps "Player" on layer 11 after the player got out.
        {"jetpack", flyer(FlyerKind::JetPack), nullptr, true, false, "Player", 11, "CarPlayer"},
        {"jetpack for a video", flyer(FlyerKind::JetPack), rvJet, false, false, "Player", 11, "CarPlayer"},
        {"balloon", flyer(FlyerKind::Balloon), nullptr, true, false, "Player", 11, "CarPlayer"},
        {"helicopter from the cheat wheel", flyer(FlyerKind::Helicopter), rvJet, false, false, "Player", 11,
         "CarPlayer"},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // x grows before it is used: the first vehicle stands at x = 30, the second at 60, the
        // eleventh at 330. The test removes none of them, so the 30 m gap keeps the action button
        // from offering an earlier one.
        GameObject* vehicle = c.spawn({x += 30.0f, 0.6f, 10.0f});
        if (c.flag)
            *c.flag(vehicle) = true;
        Frame();
        // Both baselines are read after the frame that follows waking, so whatever the spawn
        // itself causes is not counted as boarding.
        const int asks = InterstitialAsks();
        const int sent = EnteredEvents();
        ASSERT_TRUE(BoardVehicle(vehicle));
        EXPECT_EQ(InterstitialAsks() > asks, c.interstitial);
        // The row's name decides the expected count: a name containing "bike" expects no new
        // event, the others exactly one. A new row for a bike must therefore keep that word in its
        // name.
        EXPECT_EQ(EnteredEvents(), sent + (std::string(c.name).find("bike") == std::string::npos ? 1 : 0));
        EXPECT_EQ(vehicle->tag(), "Player");
        EXPECT_EQ(vehicle->layer(), 11);
        EXPECT_EQ(PlayerTag(), c.playerTagAboard);
        Advance(0.5f);
        ASSERT_TRUE(LeaveVehicle());
        if (c.flag) {
            EXPECT_EQ(*c.flag(vehicle), c.flagAfter);
        }
        EXPECT_EQ(vehicle->tag(), c.tagAfter);
        EXPECT_EQ(vehicle->layer(), c.layerAfter);
        EXPECT_EQ(PlayerTag(), "Player") << "on foot";
        EXPECT_FALSE(gc->isPlayerOnBike || gc->isPlayerInCar || gc->isPlayerFlying);
        EXPECT_TRUE(gc->playerController->activeSelf());
        // Halfway to the next vehicle and 20 m off the row: after the first case the player stands
        // at x = 45, z = -10, between the vehicles at x = 30 and x = 60.
        character()->SetPosition({x + 15.0f, 0.0f, -10.0f});
        Advance(3.0f);
    }
}

TEST_F(VehicleTest, ABikesBoardingWorkRunsOncePerBoardingAndItsRiderModelIsMadeOnce) {
    game::WLNDriveSource* bike = SpawnBike();
    Frame();
    EXPECT_EQ(bike->rigid->constraints(), engine::RigidbodyConstraints::FreezeRotationZ) << "upright";
    ASSERT_TRUE(BoardVehicle(bike->gameObject()));
    EXPECT_EQ(log.Count("Going For Bike"), 1);
    // Calls the vehicle directly while the player is already seated; the unchanged log count shows
    // that a repeat does not redo the work.
    bike->EnterVehicle(character()->gameObject());  // a second boarding call in the same approach
    EXPECT_EQ(log.Count("Going For Bike"), 1);
    EXPECT_TRUE(gc->isPlayerOnBike);
    EXPECT_TRUE(gc->bikeCamera->gameObject()->activeSelf());
    GameObject* rider = bike->m_BikeController->player;
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->name(), "VevurDriverN(Clone)");
    EXPECT_EQ(rider->transform()->parent(), bike->transform());
    ASSERT_TRUE(LeaveVehicle());
    EXPECT_FALSE(rider->activeSelf()) << "the engine kill hides the rider";
    Advance(3.0f);
    ASSERT_TRUE(BoardVehicle(bike->gameObject()));
    EXPECT_EQ(log.Count("Going For Bike"), 2) << "the next boarding runs it again";
    // Comparing the pointers, not the names, tells reuse from a second copy, which would carry the
    // same name.
    EXPECT_EQ(bike->m_BikeController->player.Get(), rider) << "the same rider model";
    EXPECT_TRUE(rider->activeSelf());
}

TEST_F(VehicleTest, AMissingRiderTemplateIsLoggedOnceAndTheBikeStillRides) {
    // Set before the bike exists, so that whenever the rider is looked up the name sought is
    // NobodyDriverN, for which there is no template.
    game::MGameManager::Instance().playerName = "Nobody";
    game::WLNDriveSource* bike = SpawnBike();
    ASSERT_TRUE(BoardVehicle(bike->gameObject()));
    ASSERT_TRUE(LeaveVehicle());
    Advance(3.0f);
    ASSERT_TRUE(BoardVehicle(bike->gameObject()));
    EXPECT_EQ(bike->m_BikeController->player.Get(), nullptr);
    EXPECT_EQ(log.Count("Rider template 'NobodyDriverN' is missing: the bike rides without a rider model"),
              1);
    EXPECT_TRUE(bike->m_BikeController->activeControl);
}

TEST_F(VehicleTest, ComingNearATankOrAFlyerIsNotBoardingWalkingOnLeavesThePlayerAndTheFirePointAsTheyWere) {
    engine::Transform* launcherPoint = GameObject::Create("firePoint")->transform();
    gc->firePoint = launcherPoint;
    game::TankDriveSource* tank = SpawnTank(true, {0, 0.6f, 10});
    game::JetPackDriveSource* jet = SpawnFlyer(FlyerKind::JetPack, {30, 0, 10});
    tank->activeScene = "OpenWorld";
    for (GameObject* vehicle : {tank->gameObject(), jet->gameObject()}) {
        ASSERT_TRUE(WalkUpTo(vehicle));
        Frame();
        EXPECT_TRUE(gc->ActionBtn->activeSelf());
        EXPECT_NE(gc->firePoint.Get(), launcherPoint) << "going for it hands over the vehicle's fire point";
        EXPECT_EQ(PlayerTag(), "Player");
        // Leaves without tapping the button: 15 m to the side and 20 m back puts the player about
        // 25 m from the vehicle, which ends the approach.
        ASSERT_TRUE(WalkTo(vehicle->transform()->position().x + 15.0f, -10.0f));
        Frame();
        EXPECT_EQ(gc->firePoint.Get(), launcherPoint) << "walked on: back to the launcher's";
        EXPECT_EQ(PlayerTag(), "Player");
    }
    EXPECT_TRUE(kits::JetPackDrive::isvalid) << "re-armed for the next approach";
}

TEST_F(VehicleTest, OnlyTheAbilityThatIsBoardingActsOnTheSharedVehicleEvents) {
    game::TankDriveSource* tank = SpawnTank(true);
    ASSERT_TRUE(BoardVehicle(tank->gameObject()));
    EXPECT_TRUE(tankDrive->IsActive());
    EXPECT_FALSE(drive->IsActive());
    EXPECT_EQ(drive->driveState(), kits::Drive::DriveState::ExitComplete)
        << "the car ability stayed out of it";
    EXPECT_TRUE(gc->isPlayerInCar);
    EXPECT_TRUE(tank->tankWheels->enabled());
    ASSERT_TRUE(LeaveVehicle());
    EXPECT_FALSE(tank->tankWheels->enabled());
    EXPECT_EQ(drive->driveState(), kits::Drive::DriveState::ExitComplete);
}

TEST_F(VehicleTest, AFlyerWakingUpLeavesTheHudOfTheCarThePlayerDrives) {
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player});
    ASSERT_TRUE(Board(car));
    ASSERT_TRUE(gc->carController->activeSelf());
    // Spawn switches a flyer on as its last step, so the wake-up code of both runs while the
    // player is seated in the car. If that code set up the walking or flying controls, the checks
    // below would fail.
    SpawnFlyer(FlyerKind::Helicopter, {40, 0, 40});
    SpawnFlyer(FlyerKind::JetPack, {60, 0, 40});
    Frame();
    EXPECT_FALSE(gc->playerController->activeSelf()) << "still the car's controls";
    EXPECT_FALSE(gc->droneControls->activeSelf());
}

}  // namespace
}  // namespace drivetest

namespace drivetest {
namespace {

TEST_F(VehicleTest, ATrafficBikeCarriesItsRiderWhoRunsOffWhenThePlayerTakesItAndItGoesBackToTraffic) {
    content::RegisterTrafficTemplates();
    auto* rider = GameObject::Create("Rider", gc->bikeTrafficDriverPool);
    // Switched off before it is built and left in the pool, so it is there for the bike to take in
    // the frame after the bike is made.
    rider->SetActive(false);
    content::BuildBikeTrafficDriver(*rider);
    GameObject* bike =
        Object::Instantiate(Resources::Load("TrafficBike"), {0, 0.0f, 10}, Quaternion::identity());
    Frame();
    auto* source = bike->GetComponent<game::WLNDriveSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->tDriver.Get(), rider) << "seated from the rider pool";
    EXPECT_EQ(rider->transform()->parent(), source->trafficDriverLocation.Get());

    ASSERT_TRUE(BoardVehicle(bike));
    EXPECT_EQ(source->tDriver.Get(), nullptr);
    EXPECT_TRUE(rider->GetComponent<game::BikeTrafficDriver>()->enabled()) << "he runs off";
    // A kinematic body ignores forces, so the engine could not drive the bike if boarding left
    // this on.
    EXPECT_FALSE(source->rigid->isKinematic());
    const Vector3 from = bike->transform()->position();
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 1.0f);
    Advance(2.0f);
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, -1.0f);
    Advance(1.5f);
    kits::TouchInput::ReleaseAll();
    EXPECT_GT(Vector3::Distance(bike->transform()->position(), from), 3.0f) << "it rides";
    ASSERT_TRUE(LeaveVehicle());

    // 60 m is beyond the 50 m at which a left vehicle is taken back in the distance tests; the 1.5
    // s leave time for that check to run.
    character()->SetPosition(bike->transform()->position() + Vector3{60, 0, 0});
    Advance(1.5f);
    EXPECT_FALSE(bike->activeSelf()) << "handed back to the traffic, parked far away";
    EXPECT_TRUE(source->rigid->isKinematic()) << "as the traffic moves it";
}

}  // namespace
}  // namespace drivetest
