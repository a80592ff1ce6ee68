/*
 * Puts the player's vehicles through hits, crashes and aiming: a bike against people, a battle car
 * against traffic, a jetpack close to the ground, helicopters dropped at set speeds and a turret
 * following a camera. The tests spawn a vehicle or obstacle, mostly board it, force a situation
 * through the controls or the rigid body, advance time and read health, counters, sounds or logs.
 * Kill counts and sounds add up over a test, so they are compared with a reading taken just before
 * the event. Looped cases move along x so that one does not touch the next.
 */
#include <string>

#include "flow/MGameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/physics/CapsuleCollider.h"
#include "player_vehicles/BattleCar.h"
#include "player_vehicles/MDestroyedCars.h"
#include "tests/player_vehicles/VehicleTestWorld.h"

namespace drivetest {
namespace {

using content::FlyerKind;

// Builds a person with 250 health, switched off until tag, collider and health are in place so
// that nothing wakes half set up. A centre at 0.9 with a height of 1.8 puts the soles exactly at
// the given point.
GameObject* Standing(const std::string& tag, const Vector3& at) {
    auto* go = GameObject::Create(tag + " in the way");
    go->SetActive(false);
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.4f);
    go->AddComponent<kits::Health>()->health = 250.0f;
    go->SetActive(true);
    return go;
}

TEST_F(VehicleTest, ARiddenBikeHitsLikeACarAndAParkedBikeHurtsNobody) {
    // The policeTimer flag decides whether the hit must raise the count of normal people killed;
    // an enemy cries out like the others but is not counted.
    struct Case {
        const char* tag;
        bool policeTimer;
        const char* cry;
    };
    const Case cases[] = {
        {"Pedestrain", true, "MenDie"}, {"FemalePedestrain", true, "WomenDie"}, {"Enemy", false, "MenDie"}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // x grows before it is used, so the bikes stand at 30, 60 and 90, each with its victim 12
        // m ahead in the same lane.
        game::WLNDriveSource* bike = SpawnBike({x += 30, 0.6f, 0});
        ASSERT_TRUE(BoardVehicle(bike->gameObject()));
        GameObject* victim = Standing(c.tag, {x, 0.0f, 12.0f});
        const int kills = gc->normalPeopleKilled;
        const int cries = Played(c.cry);
        // Ride at him and brake once he is hit, as a rider who meant no harm.
        auto* health = victim->GetComponent<kits::Health>();
        kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 1.0f);
        // Ends at the first loss of health, or after 300 frames if the bike never connects; the
        // health check further down then fails.
        for (int i = 0; i < 300 && health->HealthValue() == 250.0f; ++i)
            Frame();
        kits::TouchInput::ReleaseAll();
        kits::TouchInput::SetAxis(kits::TouchInput::kVertical, -1.0f);
        // Taken out of the way before braking, so that a second contact cannot add to the damage.
        // One hit costs 100, which leaves 150 of 250.
        victim->SetActive(false);
        Advance(1.0f);
        kits::TouchInput::ReleaseAll();
        EXPECT_FLOAT_EQ(victim->GetComponent<kits::Health>()->HealthValue(), 150.0f);
        EXPECT_EQ(gc->normalPeopleKilled - kills, c.policeTimer ? 1 : 0);
        EXPECT_EQ(Played(c.cry) - cries, 1);
        ASSERT_TRUE(LeaveVehicle());
        Object::Destroy(victim);
        // Puts the character halfway between this lane and the next before another bike appears.
        character()->SetPosition({x + 15.0f, 0.0f, -10.0f});
        Advance(3.0f);
    }

    // Someone falling onto a parked bike: the contact reaches its switched-off controller.
    game::WLNDriveSource* parked = SpawnBike({200, 0.6f, 0});
    Advance(0.5f);
    GameObject* faller = Standing("Pedestrain", {200, 2.5f, 0});
    // The body gives gravity something to pull, so the person drops from 2.5 m onto the bike.
    faller->AddComponent<Rigidbody>()->SetMass(70.0f);
    const int kills = gc->normalPeopleKilled;
    const int crashes = AudioLog::Count(AudioEventKind::Play, "BikeCrash");
    Advance(2.0f);
    EXPECT_GT(AudioLog::Count(AudioEventKind::Play, "BikeCrash"), crashes) << "it did touch the bike";
    EXPECT_FLOAT_EQ(faller->GetComponent<kits::Health>()->HealthValue(), 250.0f);
    EXPECT_EQ(gc->normalPeopleKilled, kills);
    (void)parked;
}

TEST_F(VehicleTest, TheBattleCarKillsTrafficCarsItHitsAndThrowsTheirWrecksItsWay) {
    game::TankDriveSource* battle = SpawnTank(false, {0, 0.6f, 10});
    game::MGameManager& gm = game::MGameManager::Instance();
    // The body is kinematic, so the car stays where it is put until it is hit. Health is added
    // inside the call that attaches the wreck, so it exists by the time AddWreckOnDeath gets the
    // object.
    auto trafficCar = [](const Vector3& at) {
        auto* car = GameObject::Create("Traffic car");
        car->SetActive(false);
        car->SetTag("TrafficCar");
        car->transform()->SetPosition(at);
        car->AddComponent<BoxCollider>()->SetSize({1.8f, 1.4f, 4.2f});
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        content::AddWreckOnDeath(*car->AddComponent<kits::Health>()->gameObject());
        car->SetActive(true);
        return car;
    };
    // Parked, its trigger does nothing.
    GameObject* first = trafficCar({0, 0.7f, 13.5f});
    Advance(0.5f);
    EXPECT_TRUE(first->GetComponent<kits::Health>()->IsAlive());
    // Removed before boarding, so the car created later is the only one the trigger can meet.
    Object::Destroy(first);
    Advance(0.2f);

    ASSERT_TRUE(BoardVehicle(battle->gameObject()));
    EXPECT_FLOAT_EQ(gm.destroyedForce, 50000.0f);
    const Vector3 forward = battle->transform()->forward();
    // Draws the three random offsets in the order x, y, z and then sets the same seed again, so
    // the hit draws the same values. Any other draw from this generator in between would shift the
    // sequence and break the direction checks.
    engine::Random::InitState(1234);
    const float dx = engine::Random::Range(-0.2f, 0.2f);
    const float dy = engine::Random::Range(0.1f, 0.3f);
    const float dz = engine::Random::Range(0.0f, 0.3f);
    engine::Random::InitState(1234);
    GameObject* hit = trafficCar(battle->transform()->position() + forward * 3.2f + Vector3{0, 0.1f, 0});
    Advance(0.1f);
    auto* health = hit->GetComponent<kits::Health>();
    ASSERT_FALSE(health->IsAlive());
    EXPECT_EQ(health->lastAttacker(), battle->gameObject());
    // The car rocks a little on its springs between the two readings of its nose.
    EXPECT_NEAR(gm.direction.x, forward.x + dx, 0.02f);
    EXPECT_NEAR(gm.direction.y, forward.y + dy, 0.02f);
    EXPECT_NEAR(gm.direction.z, forward.z + dz, 0.02f);
    ASSERT_EQ(health->spawnedOnDeath().size(), 1u);
    EXPECT_NE(health->spawnedOnDeath()[0]->GetComponent<game::MDestroyedCars>(), nullptr) << "its wreck";

    ASSERT_TRUE(LeaveVehicle());
    // Boarding raised the force to 50000; leaving must bring it back to 20000 and turn the
    // direction upright, so that later wrecks are not thrown the battle car's way.
    EXPECT_FLOAT_EQ(gm.destroyedForce, 20000.0f);
    EXPECT_EQ(gm.direction, Vector3::up());
}

TEST_F(VehicleTest, AJetpackDivingBelowOneAndAHalfMetresStopsItsDiveAndSaysGG) {
    game::JetPackDriveSource* jet = SpawnFlyer(FlyerKind::JetPack, {0, 0, 10});
    ASSERT_TRUE(BoardVehicle(jet->gameObject()));
    kits::QD_DroneController* drone = jet->m_DroneController;
    climb->SetValue(1.0f);
    Advance(1.5f);
    climb->SetValue(0.0f);
    Advance(1.0f);
    // The dive has to begin well above 1.5 m, otherwise the negative lift checked next could
    // already have been cancelled.
    ASSERT_GT(jet->transform()->position().y, 3.0f);
    climb->SetValue(-1.0f);
    Frame();
    EXPECT_LT(drone->liftForce, 0.0f) << "diving high up";
    EXPECT_FALSE(log.Contains("GG"));
    // Waits for the log entry, at most 600 frames, because the moment the limit is crossed depends
    // on the dive.
    for (int i = 0; i < 600 && !log.Contains("GG"); ++i)
        Frame();
    ASSERT_TRUE(log.Contains("GG"));
    EXPECT_FLOAT_EQ(drone->liftForce, 0.0f);
    EXPECT_LT(drone->groundDistance, 1.5f);
    // The climb control is still held at -1 here, so staying up shows that the stop lasts against
    // a continued dive command.
    Advance(2.0f);
    EXPECT_GT(jet->transform()->position().y, 0.1f) << "it stops instead of sinking into the ground";
    climb->SetValue(0.0f);
}

TEST_F(VehicleTest, AHelicopterTakesCrashDamageBySpeedAndWhetherThePlayerIsAboard) {
    struct Case {
        bool aboard;
        float speed;
        float damage;
    };
    // Aboard, 14 m/s costs 700, 10 m/s costs 350 and 5 m/s nothing. An empty helicopter at 10 m/s
    // takes 2 x 350 = 700.
    const Case cases[] = {{true, 14.0f, 700.0f},
                          {true, 10.0f, 350.0f},
                          {true, 5.0f, 0.0f},
                          // Parked, its body collider is on too: body and skids each meet the ground.
                          {false, 10.0f, 700.0f},
                          {false, 5.0f, 0.0f}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.aboard ? "aboard" : "empty") << " at " << c.speed);
        GameObject* heli = Spawn("Heli", {x += 40, 0, 10}, 0.0f, [](GameObject& g) {
            content::BuildFlyer(g, FlyerKind::Helicopter);
            // Enough to outlast the hardest case: 1000 - 700 leaves 300, so the damage can be read
            // as a plain difference.
            g.GetComponent<kits::Health>()->health = 1000.0f;
        });
        auto* source = heli->GetComponent<game::JetPackDriveSource>();
        if (c.aboard) {
            ASSERT_TRUE(BoardVehicle(heli));
        } else {
            // With nobody aboard the body has to be released by hand, or the velocity set below
            // would not carry it down.
            source->rigid->SetIsKinematic(false);
        }
        Advance(0.5f);
        // Starting only 0.3 m up keeps the impact close to the set speed; gravity lifts 10 m/s to
        // about 10.3 at most.
        source->rigid->SetPosition({x, 0.3f, 10});
        source->rigid->SetVelocity({0, -c.speed, 0});
        Advance(0.5f);
        EXPECT_FLOAT_EQ(1000.0f - source->health->HealthValue(), c.damage);
        if (c.aboard) {
            ASSERT_TRUE(LeaveVehicle());
        }
        character()->SetPosition({x + 20.0f, 0.0f, -10.0f});
        Advance(2.0f);
    }
}

TEST_F(VehicleTest, AHelicopterCrashThatEmptiesItsHealthKillsItAndThePlayerAboard) {
    game::JetPackDriveSource* heli = SpawnFlyer(FlyerKind::Helicopter, {0, 0, 10});
    ASSERT_TRUE(BoardVehicle(heli->gameObject()));
    Advance(0.5f);
    heli->rigid->SetPosition({0, 0.3f, 10});
    // The same 14 m/s drop that costs 700 above, this time against the health the helicopter is
    // spawned with.
    heli->rigid->SetVelocity({0, -14.0f, 0});
    Advance(0.5f);
    EXPECT_FALSE(heli->health->IsAlive());
    EXPECT_FALSE(character()->gameObject()->GetComponent<kits::Health>()->IsAlive());
    EXPECT_FALSE(heli->watchingDistance());
    ASSERT_EQ(heli->health->spawnedOnDeath().size(), 1u) << "its wreck";
}

TEST_F(VehicleTest, TheTurretTurnsWithTheCameraAndAimsAtWhatTheCrosshairSeesOrNinetyNineMetresOut) {
    game::TankDriveSource* tank = SpawnTank(true, {0, 0.6f, 0});
    game::TankWheels* turret = tank->tankWheels;
    auto* view = GameObject::Create("Camera_Car");
    view->transform()->SetPositionAndRotation({0, 4, -6}, Quaternion::Euler(0, 30, 0));
    turret->cam = view->AddComponent<engine::Camera>();
    auto* wall = GameObject::Create("Wall");
    // The wall's centre is 20 m along the view and the wall is 1 m thick and turned with the
    // camera, so its near face lies at 19.5 m. That is the 0.5 expected between hit point and
    // centre.
    const Vector3 ahead = Vector3{0, 4, -6} + Quaternion::Euler(0, 30, 0) * Vector3{0, 0, 20};
    wall->transform()->SetPositionAndRotation(ahead, Quaternion::Euler(0, 30, 0));
    wall->AddComponent<BoxCollider>()->SetSize({6, 6, 1});
    turret->SetEnabled(true);
    Frame();
    Frame();
    EXPECT_NEAR(turret->gun->transform()->eulerAngles().y, 30.0f, 0.01f);
    EXPECT_NEAR(Vector3::Distance(turret->hitPos, ahead), 0.5f, 0.05f) << "on the wall's face";
    // The barrel does not sit at the camera, so it must point along its own line to the hit point,
    // not along the view. A dot product of 1 means the two directions agree.
    const Vector3 aim = (turret->hitPos - turret->barrel->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Dot(turret->barrel->transform()->forward(), aim), 1.0f, 1e-3f);

    wall->SetActive(false);
    Frame();
    // With the wall switched off the ray meets nothing, and the aim falls back to the point 99 m
    // along the view.
    const Vector3 miss = Vector3{0, 4, -6} + view->transform()->forward() * 99.0f;
    EXPECT_LT(Vector3::Distance(turret->hitPos, miss), 0.01f);
}

}  // namespace
}  // namespace drivetest
