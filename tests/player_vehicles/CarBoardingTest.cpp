/*
 * Takes the player through whole trips with a car: walking up, boarding, being seated, driving,
 * leaving, and what becomes of the car left behind. Taps on the action button start and end a
 * ride, but much of the effect comes only as time passes, so tests step frames or advance the
 * clock before they check. The character, game controller, drive ability and ad objects come from
 * the fixture and outlive a single ride. Loops therefore spawn each car at a place of its own and
 * compare counters as differences.
 */
#include "missions_npc/CheckpointControllerSkate.h"
#include "flow/MapMarker.h"
#include "missions_npc/StealTruck.h"
#include "missions_npc/StolenCar.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "player_vehicles/RampSpawner.h"
#include "tests/player_vehicles/DriveTestWorld.h"

namespace drivetest {
namespace {

using content::CarKind;
using content::CarOptions;
using kits::Drive;

TEST_F(DriveTest, BoardingAParkedCarSeatsTheDriverStartsTheEngineAndSwapsControlsAndCameras) {
    // Turned by 90 degrees about the vertical axis, the car points along +x, so driving must raise
    // x and leave z almost unchanged.
    VKTDriveSource* car = SpawnCar({.kind = CarKind::Player}, {0, 0.65f, 10}, 90.0f);
    car->vkt_Config->distance = 7.5f;
    // Switched off so that a change can be seen: boarding has to turn it on from the car's own
    // value, and leaving has to store that value in the car and put the camera back to off.
    gc->vktCamera->autoFocus = false;
    Frame();
    EXPECT_TRUE(car->rigid->isKinematic()) << "a parked player car stands still";
    ASSERT_TRUE(WalkToCar(car));
    Frame();
    ASSERT_TRUE(gc->ActionBtn->activeSelf()) << "the action button offers the car";
    ASSERT_TRUE(TapAction());
    EXPECT_EQ(drive->driveState(), Drive::DriveState::Enter);
    // Tag, layer and parent change at the start of the Enter state, while isPlayerInCar turns true
    // only when the driver is seated.
    EXPECT_EQ(car->gameObject()->tag(), "Player");
    EXPECT_EQ(car->gameObject()->layer(), 11);
    EXPECT_EQ(character()->parent(), car->transform());
    EXPECT_FALSE(gc->isPlayerInCar);

    // The cap of 300 frames turns a boarding that never finishes into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 300 && drive->driveState() != Drive::DriveState::Drive; ++i)
        Frame();
    ASSERT_EQ(drive->driveState(), Drive::DriveState::Drive);
    EXPECT_TRUE(gc->isPlayerInCar);
    EXPECT_FALSE(car->rigid->isKinematic());
    EXPECT_TRUE(gc->carController->activeSelf());
    EXPECT_FALSE(gc->playerController->activeSelf());
    EXPECT_TRUE(gc->vktCamera->gameObject()->activeSelf());
    EXPECT_EQ(gc->vktCamera->playerCar(), car->gameObject());
    EXPECT_FALSE(gc->playerCamera->activeSelf());
    EXPECT_TRUE(gc->CarDrive->activeSelf());
    EXPECT_EQ(gc->CarDrive->transform()->parent(), car->transform());
    EXPECT_TRUE(car->m_CarController->enabled());
    EXPECT_EQ(kits::VKT_SceneManager::activePlayerVehicle(), car->m_CarController.Get());
    EXPECT_FLOAT_EQ(gc->vktCamera->TPSDistance, 7.5f) << "the car's camera values";
    EXPECT_FLOAT_EQ(gc->vktCamera->defaultDistance, 7.5f);
    EXPECT_TRUE(gc->vktCamera->autoFocus) << "restored from the car";

    // The engine is not checked at the moment of seating but after 1.1 s, and the throttle is held
    // only once it runs.
    Advance(1.1f);
    EXPECT_TRUE(car->m_CarController->engineRunning);
    const Vector3 start = car->transform()->position();
    Hold(1.0f, 0.0f, 3.0f);
    EXPECT_GT(car->transform()->position().x - start.x, 5.0f) << "along its nose";
    EXPECT_NEAR(car->transform()->position().z, start.z, 0.5f);
    EXPECT_NEAR(character()->position().x, car->m_DriverLocation->position().x, 0.05f)
        << "the driver rides along";

    // Opposite throttle for the same three seconds takes off the speed gained before the driver
    // gets out.
    Hold(-1.0f, 0.0f, 3.0f);
    ASSERT_TRUE(Leave());
    EXPECT_FALSE(gc->isPlayerInCar);
    EXPECT_EQ(character()->parent(), nullptr);
    // A car that has been left counts as traffic: the tag Player and layer 11 from boarding give
    // way to TrafficCar and layer 10.
    EXPECT_EQ(car->gameObject()->tag(), "TrafficCar");
    EXPECT_EQ(car->gameObject()->layer(), 10);
    EXPECT_TRUE(gc->playerController->activeSelf());
    EXPECT_TRUE(gc->playerCamera->activeSelf());
    EXPECT_FALSE(gc->vktCamera->gameObject()->activeSelf());
    EXPECT_FALSE(gc->CarDrive->activeSelf());
    EXPECT_TRUE(car->watchingDistance());
    EXPECT_FALSE(gc->vktCamera->autoFocus);
    EXPECT_TRUE(car->m_AutoFocus) << "saved when the car is left";
    EXPECT_FALSE(kits::VKT_SceneManager::activePlayerVehicle());
    EXPECT_TRUE(log.Contains("Exited Vehicle"));
    EXPECT_TRUE(log.Contains("WillTryStopAbility"));
}

TEST_F(DriveTest, TheAdGateAsksForAnInterstitialOnSeatingUnlessTheCarOrTheRemoteFlagSaysNo) {
    struct Case {
        const char* name;
        bool carWithRV;
        bool cheatMode;
        bool remoteFlag;
        int asks;
    };
    // Each row changes one condition against the plain car, since any single one of the three is
    // enough to hold back the ad.
    const Case cases[] = {
        {"plain car", false, false, true, 1},
        {"car for a video", true, false, true, 0},
        {"cheat-wheel car", false, true, true, 0},
        {"remote flag off", false, false, false, 0},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->showGetInCarAd = c.remoteFlag;
        // Set anew in each round, so that an ad used up by the car before cannot affect this one.
        max->interstitialReady = true;
        VKTDriveSource* car = SpawnCar({.kind = CarKind::Player}, {x += 20, 0.65f, 10});
        car->CarWithRV = c.carWithRV;
        car->CheatMode = c.cheatMode;
        const int before = InterstitialAsks();
        ASSERT_TRUE(Board(car));
        EXPECT_EQ(InterstitialAsks() - before, c.asks);
        EXPECT_EQ(Badge()->activeSelf(), false) << "the badge goes once seated";
        ASSERT_TRUE(Leave());
        EXPECT_FALSE(car->CarWithRV);
        EXPECT_FALSE(car->CheatMode);

        // Both flags are gone after leaving: boarding again goes through the gate.
        const int again = InterstitialAsks();
        ASSERT_TRUE(Board(car));
        // Leaving has cleared the two car flags, so only the remote flag still counts: the video
        // and cheat cars go from 0 asks to 1, and the last row stays at 0.
        EXPECT_EQ(InterstitialAsks() - again, c.remoteFlag ? 1 : 0);
        ASSERT_TRUE(Leave());
    }
}

TEST_F(DriveTest, BoardingWorksWithoutTheMonetizationLayer) {
    Object::Destroy(ads->gameObject());
    // Destroy is carried out as the frame runs, so Instance reads as gone only after this step.
    Frame();
    ASSERT_FALSE(game::AdsManager::Instance);
    VKTDriveSource* car = SpawnCar({.kind = CarKind::Player});
    EXPECT_TRUE(Board(car));
}

TEST_F(DriveTest, LeavingFasterThanFifteenMetresASecondPlaysTheFrictionSound) {
    // The limit itself stays silent: 15.0 plays nothing and 15.3 does, so the speed has to be
    // above fifteen, not equal to it.
    const std::pair<float, bool> cases[] = {{10.0f, false}, {15.0f, false}, {15.3f, true}, {25.0f, true}};
    float x = 0;
    for (auto [speed, friction] : cases) {
        SCOPED_TRACE(speed);
        VKTDriveSource* car = SpawnCar({.kind = CarKind::Player}, {x += 30, 0.65f, 10});
        ASSERT_TRUE(Board(car));
        const int before = Played("Friction");
        // Setting the velocity along the nose gives the car the exact speed of the case just
        // before the tap, without having to drive up to it.
        car->rigid->SetVelocity(car->transform()->forward() * speed);
        ASSERT_TRUE(TapAction());
        EXPECT_EQ(Played("Friction") - before, friction ? 1 : 0);
        // The ability has to finish leaving before the next car can be boarded; the cap keeps a
        // stuck exit from looping forever.
        for (int i = 0; i < 120 && drive->IsActive(); ++i)
            Frame();
    }
}

TEST_F(DriveTest, TheControllerSwitchesOffTwoSecondsAfterLeavingUnlessThePlayerIsBackInTime) {
    VKTDriveSource* car = SpawnCar({.kind = CarKind::Player});
    ASSERT_TRUE(Board(car));
    ASSERT_TRUE(TapAction());  // ExitVehicle: the switch-off is due in 2 s
    // Control ends with the tap, but the component stays enabled until the delay is over: still on
    // at 1.9 s, off at 1.9 + 0.2 = 2.1 s.
    EXPECT_FALSE(car->m_CarController->canControl);
    Advance(1.9f);
    EXPECT_TRUE(car->m_CarController->enabled());
    Advance(0.2f);
    EXPECT_FALSE(car->m_CarController->enabled());

    // Back in before the 2 s are up: the pending switch-off is cancelled.
    ASSERT_TRUE(Board(car));
    ASSERT_TRUE(TapAction());
    // Taken right at the tap that starts the delay, so the difference below covers both getting
    // out and getting back in.
    const float left = Time::time();
    for (int i = 0; i < 120 && drive->IsActive(); ++i)
        Frame();
    Frame();
    ASSERT_TRUE(TapAction());
    for (int i = 0; i < 120 && !gc->isPlayerInCar; ++i)
        Frame();
    ASSERT_TRUE(gc->isPlayerInCar);
    // Guards the test itself: had the return taken longer than the delay, the switch-off would
    // already have fired and the checks below would say nothing about cancelling it.
    EXPECT_LT(Time::time() - left, VKTDriveSource::kControllerOffDelay);
    // Two more seconds carry the clock past the moment the old switch-off was due, so a timer that
    // was still pending would show up here.
    Advance(2.0f);
    EXPECT_TRUE(car->m_CarController->enabled());
    EXPECT_TRUE(car->m_CarController->canControl);
}

TEST_F(DriveTest, ACarForAVideoKeepsItsPhysicsAndGetsNoDriverModel) {
    // The false round is the comparison: the same kind of car, held kinematic while parked and
    // given the driver model. The true round expects the opposite of both.
    for (bool rv : {false, true}) {
        SCOPED_TRACE(rv ? "car for a video" : "player car");
        VKTDriveSource* car =
            SpawnCar({.kind = CarKind::Player, .rvCar = rv}, {rv ? 40.0f : 0.0f, 0.65f, 10});
        EXPECT_EQ(car->rigid->isKinematic(), !rv);
        ASSERT_TRUE(Board(car));
        EXPECT_EQ(gc->CarDrive->activeSelf(), !rv);
        ASSERT_TRUE(Leave());
    }
}

TEST_F(DriveTest, TheBoostButtonFollowsTheCarsBoostOptionOnEveryBoarding) {
    VKTDriveSource* plain = SpawnCar({.kind = CarKind::Player}, {0, 0.65f, 10});
    VKTDriveSource* nitro = SpawnCar({.kind = CarKind::Player, .boost = true}, {30, 0.65f, 10});
    // This order covers both changes of the button, from on to off and from off to on, so a state
    // left over from the previous car would be noticed.
    for (VKTDriveSource* car : {nitro, plain, nitro}) {
        ASSERT_TRUE(Board(car));
        EXPECT_EQ(gc->boostButton->activeSelf(), car->m_CarController->useNOS);
        ASSERT_TRUE(Leave());
    }
}

TEST_F(DriveTest, TheSeatedDriverModelOpensAndClosesTheDoorAndPlaysCarExitWhenHidden) {
    VKTDriveSource* car = SpawnCar({.kind = CarKind::Player});
    ASSERT_TRUE(Board(car));
    auto* model = gc->CarDrive->GetComponent<game::CarDriver>();
    // The seated model works with the animator of the car just boarded, which ties its door
    // movements to this car.
    ASSERT_EQ(model->carAnim.Get(), car->m_Animator.Get());
    // Counted after boarding, so only a door that closes once the driver is seated can raise the
    // number.
    const int doorsBefore = Played("DoorClose");
    Advance(1.1f);
    EXPECT_GT(Played("DoorClose"), doorsBefore);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(model->anim->lastTrigger(), "CarExit");
}

TEST_F(DriveTest, TheDistanceWatchReturnsALeftCarOnlyBeyondFiftyMetres) {
    // Exactly 50.0 still counts as near and 50.1 does not, so the watch acts strictly beyond the
    // limit.
    const std::pair<float, bool> cases[] = {{49.9f, false}, {50.0f, false}, {50.1f, true}};
    float x = 0;
    for (auto [distance, returned] : cases) {
        SCOPED_TRACE(distance);
        VKTDriveSource* car = SpawnCar({.kind = CarKind::Player}, {x += 200, 0.65f, 10});
        ASSERT_TRUE(Board(car));
        ASSERT_TRUE(Leave());
        Advance(3.0f);  // the car settles on its brakes
        // Measured from where the car stands now. Moving the character before the car has settled
        // would let the last bit of rolling change the distance, and a tenth of a metre decides
        // the case.
        character()->SetPosition(car->transform()->position() + Vector3{distance, 0, 0});
        Advance(1.1f);
        // A returned car is inactive, sits under the player car pool and no longer watches; a car
        // that stays has none of these.
        EXPECT_EQ(car->gameObject()->activeSelf(), !returned);
        EXPECT_EQ(car->transform()->parent() == gc->playerCarPool.Get(), returned);
        EXPECT_EQ(car->watchingDistance(), !returned);
    }
}

TEST_F(DriveTest, BoardingAPoliceCarStopsItsChaseAndItsOfficerGetsOutWhenTheDoorFirstOpens) {
    // The officer has to wait in the pool, inactive and with his driver script off, before the car
    // is spawned, because the spawn takes him from there and makes him the car's tDriver.
    auto* officer = GameObject::Create("PoliceDriver", gc->policeDriverPool);
    officer->SetActive(false);
    officer->AddComponent<game::MTrafficDriver>()->SetEnabled(false);
    VKTDriveSource* car = SpawnCar({.kind = CarKind::Police}, {0, 0.65f, 30});
    car->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // facing the player
    EXPECT_TRUE(log.Contains("Driver of Police Car"));
    ASSERT_EQ(car->tDriver.Get(), officer);
    EXPECT_TRUE(officer->activeSelf());
    auto* police = gc->policeController->GetComponent<game::A_MPoliceController>();
    // Entered by hand so that boarding has an entry to remove; a car still listed would be caught
    // up in the end of the wanted level.
    police->activePoliceCars.emplace_back(car->gameObject());
    Frame();
    auto* ai = car->GetComponent<kits::VKT_AICarController>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->target.Get(), character()) << "the chase target is the player";
    Advance(4.0f);
    const float chased = Vector3::Distance(car->transform()->position(), character()->position());
    // The car was spawned at z 30, so being this close after four seconds shows that the chase
    // really drives it.
    EXPECT_LT(chased, 15.0f);

    ASSERT_TRUE(WalkToCar(car));
    ASSERT_TRUE(TapAction());
    EXPECT_TRUE(police->activePoliceCars.empty()) << "the end of the wanted level must spare it";
    EXPECT_EQ(officer->transform()->parent(), car->trafficDriverLocation.Get());
    // Stops at the frame in which tDriver is cleared. The drive state must still be Enter at that
    // point, which shows that the officer is out before the player is seated.
    for (int i = 0; i < 120 && car->tDriver; ++i)
        Frame();
    EXPECT_EQ(drive->driveState(), Drive::DriveState::Enter) << "thrown out at the first door opening";
    EXPECT_TRUE(car->m_OpenedDoor);
    EXPECT_EQ(officer->transform()->parent(), nullptr);
    EXPECT_TRUE(officer->GetComponent<game::MTrafficDriver>()->enabled());
    EXPECT_FALSE(car->tDriver);
    for (int i = 0; i < 120 && !gc->isPlayerInCar; ++i)
        Frame();
    ASSERT_TRUE(gc->isPlayerInCar);
    // One more frame lets the removal of the chase controller take effect before it is looked up.
    Frame();
    EXPECT_EQ(car->GetComponent<kits::VKT_AICarController>(), nullptr) << "a taken police car stops chasing";
    EXPECT_FALSE(car->m_CarController->externalController);
}

TEST_F(DriveTest, AnAbandonedPoliceCarIsDestroyedNotPutInThePlayerCarPool) {
    VKTDriveSource* car = SpawnCar({.kind = CarKind::Police}, {0, 0.65f, 8});
    // The Ref turns empty when its object is destroyed, so it can still be tested at the end, when
    // the raw car pointer must no longer be used.
    Ref<GameObject> carObject = car->gameObject();
    ASSERT_TRUE(Board(car));
    ASSERT_TRUE(Leave());
    // At 60 the character is beyond the fifty metres of the distance watch, which for this kind of
    // car ends in destruction instead of pooling.
    character()->SetPosition(car->transform()->position() + Vector3{60, 0, 0});
    Advance(1.5f);
    EXPECT_FALSE(carObject);
    EXPECT_EQ(gc->playerCarPool->childCount(), 0);
}

TEST_F(DriveTest, ACarPlacedAgainWithinThreeSecondsKeepsItsNewSpawnPoint) {
    // Makes a spawn point with an enabled trigger sphere. The sphere shows the state of the point:
    // ReservePoint switches it off, and freeing the point switches it on again.
    auto point = [](const char* name, float x) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({x, 0, 100});
        go->AddComponent<SphereCollider>()->SetIsTrigger(true);
        return go->transform();
    };
    Transform* first = point("SpawnPoint A", 0);
    Transform* second = point("SpawnPoint B", 30);
    auto sphere = [](Transform* t) { return t->gameObject()->GetComponent<SphereCollider>()->enabled(); };
    VKTDriveSource* car = SpawnCar({.kind = CarKind::Player}, {0, 0.65f, 100});
    car->ReservePoint(first);
    EXPECT_FALSE(sphere(first));
    gc->spawnedPlayerCars = 1;

    // Hiding the car starts the delayed release of its point. The car is back after 1 s, and 1 +
    // 2.5 = 3.5 s passes the three-second mark. A release that used the car's current point
    // instead of the one held when it was hidden would free the second sphere.
    car->gameObject()->SetActive(false);  // far check of the spawner
    Advance(1.0f);
    car->transform()->SetPosition({30, 0.65f, 100});  // placed again at once
    car->gameObject()->SetActive(true);
    car->ReservePoint(second);
    Advance(2.5f);
    EXPECT_TRUE(sphere(first)) << "the old point is freed";
    EXPECT_FALSE(sphere(second)) << "the new one stays taken";
    EXPECT_EQ(car->reservedPos.Get(), second);

    // Brings the time since hiding to 1 + 2.5 + 10 = 13.5 s, past the twelve seconds after which a
    // car that had stayed hidden would go to the pool.
    Advance(10.0f);
    EXPECT_TRUE(car->gameObject()->activeSelf());
    EXPECT_NE(car->transform()->parent(), gc->playerCarPool.Get()) << "in use again: not re-pooled 12 s on";
}

TEST_F(DriveTest, SeatingReachesTheMissionHooksOfTheCar) {
    auto* school = GameObject::Create("TrainingSchoolMissions")->AddComponent<game::TrainingSchoolMissions>();
    school->CarCheckpoint = GameObject::Create("CarCheckpoint");
    school->CarCheckpoint->SetActive(false);
    auto* checkpoints = school->CarCheckpoint->AddComponent<game::CheckpointControllerSkate>();
    // With a single position in the list, a length of 1 can be expected as the sign that seating
    // has started the course.
    checkpoints->CheckpointPositions = {GameObject::Create("CarCheckpointPosition")->transform()};
    auto* truckLevel = GameObject::Create("StealTruck")->AddComponent<game::StealTruck>();
    auto* trailer = GameObject::Create("Trailer");
    trailer->AddComponent<BoxCollider>();
    truckLevel->trailerRigid = trailer->AddComponent<Rigidbody>();
    // Starts out kinematic so that its release by the seating in the truck can be seen.
    truckLevel->trailerRigid->SetIsKinematic(true);
    truckLevel->TruckMessage = GameObject::Create("TruckMessage");
    truckLevel->TruckMessage->SetActive(false);
    gc->indicatorHolder.emplace_back(GameObject::Create("Indicator"));

    VKTDriveSource* course = SpawnCar({.kind = CarKind::Player}, {0, 0.65f, 10});
    course->isTrainingSchool = true;
    ASSERT_TRUE(Board(course));
    EXPECT_TRUE(school->CarCheckpoint->activeSelf());
    EXPECT_EQ(checkpoints->length, 1) << "the car's checkpoints started";
    // The training car must not set off the hook of the truck mission, whose message is still
    // hidden.
    EXPECT_FALSE(truckLevel->TruckMessage->activeSelf());
    ASSERT_TRUE(Leave());

    VKTDriveSource* truck = SpawnCar({.kind = CarKind::Player}, {30, 0.65f, 10});
    truck->isTruckMission = true;
    ASSERT_TRUE(Board(truck));
    EXPECT_TRUE(truckLevel->TruckMessage->activeSelf());
    EXPECT_FALSE(truckLevel->trailerRigid->isKinematic());
    EXPECT_TRUE(gc->indicatorHolder.empty());
    ASSERT_TRUE(Leave());

    // A target car of the car-stealing dealer counts only while that mission runs.
    VKTDriveSource* target = SpawnCar({.kind = CarKind::Player}, {60, 0.65f, 10});
    target->gameObject()->AddComponent<game::StolenCar>();
    // Off, so it waits for no radar: taking the car removes it all the same.
    target->gameObject()->AddComponent<game::MapMarker>()->SetEnabled(false);
    ASSERT_TRUE(Board(target));
    ASSERT_TRUE(Leave());
    EXPECT_NE(target->GetComponent<game::MapMarker>(), nullptr) << "still on the radar";
    // The same car is boarded a second time and only the mission name differs, so the name alone
    // decides whether the marker goes.
    gc->currentActiveMisson = "MCarStollenDealer";
    ASSERT_TRUE(Board(target));
    // The marker is removed as the frame runs, so looking it up right after boarding would be too
    // early.
    Frame();
    EXPECT_EQ(target->GetComponent<game::MapMarker>(), nullptr) << "taken: off the radar";
    EXPECT_EQ(game::RampSpawner::car.Get(), target->transform());
}

}  // namespace
}  // namespace drivetest
