/*
 * Runs the car, drone and tank launchers in the small scene of RocketTest and checks what they
 * lock on, where a shot points and what a rocket does to the thing it strikes. The launchers take
 * their fire point, cameras and marker from the scene controller `gc`, so a test sets up `gc` and
 * its targets, runs frames and then reads the result from the launcher, `gc` or the target.
 * Rockets, muzzle flashes and hit bursts come from pools that start with one idle item each, so a
 * pool's child count shows whether an item is out or home again.
 */
#include <cmath>
#include <string>

#include "platform/engine/Mathf.h"
#include "platform/engine/Object.h"
#include "platform/kits/Health.h"
#include "platform/kits/JaspenAISystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player_vehicles/DroneSetup.h"
#include "player_vehicles/FireRocket.h"
#include "player_vehicles/FireTankRocket.h"
#include "player_vehicles/HitVFXDeActivate.h"
#include "player_vehicles/MuzzleFlashDeActivate.h"
#include "player_vehicles/ProjectileMoveScript.h"
#include "tests/player_vehicles/RocketTestWorld.h"

namespace rockettest {
namespace {

// At 150 m in 1.5 s a rocket covers about 2 m in a step of this length, which sets how exact the
// distance checks can be.
constexpr float kStep = 0.02f;

/// Where a target stands `degrees` off +z, 20 m from the launcher, at its height.
Vector3 OffAxis(float degrees) {
    // The angle is purely sideways, since the height of 1 m is that of the fire point: 30.1
    // degrees gives about x = 10.03 and z = 17.30, just past the lock limit.
    const float r = degrees * engine::Mathf::Deg2Rad;
    return {20.0f * std::sin(r), 1.0f, 20.0f * std::cos(r)};
}

// A car launcher with an aim origin and a crosshair of its own; the camera, fire point, marker and
// threshold are left for it to take from `gc`.
class FireRocketTest : public RocketTest {
protected:
    FireRocketTest() {
        auto* go = GameObject::Create("RocketFireBtn");
        // The object stays inactive until the fields are set, so that whatever the launcher does
        // on activation already sees them, above all `isDroneFire`, which decides between the two
        // cameras.
        go->SetActive(false);
        launcher = go->AddComponent<game::FireRocket>();
        launcher->isDroneFire = false;
        launcher->orgionalFireRotation = GameObject::Create("aimOrigin")->transform();
        launcher->orgionalFireRotation->SetPosition({0, 1, 0});
        launcher->crossHair = GameObject::Create("crossHair")->transform();
        go->SetActive(true);
    }
    game::FireRocket* launcher = nullptr;
};

// No frame runs before the checks, so the launcher must have copied these from `gc` by the time
// its object was activated. A later change to `gc` is not covered here.
TEST_F(FireRocketTest, TakesTheCarCameraAndTheHubsFirePointAndThreshold) {
    EXPECT_EQ(launcher->cam.Get(), gc->Camera_Car.Get());
    EXPECT_EQ(launcher->firePoint.Get(), gc->firePoint.Get());
    EXPECT_EQ(launcher->hitTreshold, 1.5f);
    EXPECT_EQ(launcher->enemyIdicator.Get(), gc->enemyIdicator.Get());
}

TEST_F(FireRocketTest, LocksOnlyBelowThirtyDegreesAndOtherwiseKeepsTheLastFramesLock) {
    struct Case {
        float degrees;  // < 0: nothing in the cast
        bool lockedBefore;
        bool locked;
    };
    // Three outcomes are told apart: below 30 degrees a lock is made, above it the previous state
    // stays (30.1 gives false after false and true after true), and with nothing in the cast even
    // an existing lock is dropped.
    const Case cases[] = {
        {0.0f, false, true}, {20.0f, false, true}, {29.9f, false, true},  {30.1f, false, false},
        {30.1f, true, true}, {45.0f, true, true},  {45.0f, false, false}, {-1.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, locked before " << c.lockedBefore);
        // What the last frame left: a lock with the marker on, or neither.
        launcher->isAimAssistFire = c.lockedBefore;
        // The marker is set together with the flag, because a kept lock is expected to leave both
        // as they were.
        gc->enemyIdicator->gameObject()->SetActive(c.lockedBefore);

        // The target's collider lies across the cast; its origin is `degrees` off the axis.
        GameObject* target = c.degrees >= 0.0f ? Target("Enemy", OffAxis(c.degrees), {0, 0, 20}) : nullptr;
        Frame(kStep);
        EXPECT_EQ(launcher->isAimAssistFire, c.locked);
        EXPECT_EQ(IndicatorShown(), c.locked);
        // Aim and marker place are compared only for a fresh lock; beyond 30 degrees a kept lock
        // is checked by its flag and marker visibility alone.
        if (target && c.degrees < 30.0f) {
            const Vector3 aim =
                (target->transform()->position() + Vector3{0, 1.5f, 0} - gc->firePoint->position())
                    .normalized();
            EXPECT_LT(Vector3::Angle(gc->firePoint->forward(), aim), 0.1f)
                << "the fire point looks at the target, 1.5 m up";
            // The marker sits on the target's origin as seen by the car camera, without the 1.5 m
            // that is added for the aim.
            const Vector3 screen = gc->Camera_Car->WorldToScreenPoint(target->transform()->position());
            EXPECT_LT((gc->enemyIdicator->transform()->position() - screen).magnitude(), 0.01f);
        }
        if (target)
            engine::Object::Destroy(target);
        // One frame without the target, so that its collider is gone before the next case places
        // another one.
        Frame(kStep);
    }
}

TEST_F(FireRocketTest, WithoutALockAShotFliesAlongTheCrosshairRayToWhatItMeetsOrFiveHundredMetresOut) {
    auto* cam = gc->Camera_Car.Get();
    launcher->crossHair->SetPosition({960, 700, 0});  // above the middle: the ray climbs into the sky
    Frame(kStep);
    ASSERT_FALSE(launcher->isAimAssistFire);
    launcher->Fire();
    // The ray starts at the camera, at (0, 3, -10), while the rocket starts at the fire point, at
    // (0, 1, 0). The expected direction therefore runs from the fire point to the point 500 m
    // along the ray and is not the ray's own direction.
    const engine::Ray ray = cam->ScreenPointToRay({960, 700, 0});
    const Vector3 far = (ray.GetPoint(500.0f) - gc->firePoint->position()).normalized();
    ASSERT_NE(launcher->tempRocket.Get(), nullptr);
    EXPECT_LT(Vector3::Angle(launcher->tempRocket->transform()->forward(), far), 0.01f);
    EXPECT_EQ(launcher->tempRocket->transform()->parent(), nullptr) << "taken out of the pool";

    // A wall off to the side of the launcher but in the crosshair's line: the shot aims at the hit point.
    launcher->crossHair->SetPosition({1400, 540, 0});
    const engine::Ray side = cam->ScreenPointToRay({1400, 540, 0});
    // `Target` raises the box by half its size, here 1 m, so taking 1 m off the position puts the
    // box's centre exactly on the ray, 60 m out.
    auto* wall = Target("Untagged", side.GetPoint(60.0f) - Vector3{0, 1, 0},
                        side.GetPoint(60.0f) - Vector3{0, 1, 0}, 2.0f);
    (void)wall;
    Frame(kStep);
    // A lock would turn the shot towards its target and make the crosshair comparison below
    // meaningless.
    ASSERT_FALSE(launcher->isAimAssistFire) << "the wall is outside the aim-assist cast";
    launcher->Fire();
    engine::RaycastHit hit;
    // The same cast is repeated here to get the point on the wall's surface, which lies a little
    // nearer than the 60 m of its centre.
    ASSERT_TRUE(engine::Physics::Raycast(side, hit, 500.0f));
    const Vector3 atWall = (hit.point - gc->firePoint->position()).normalized();
    EXPECT_LT(Vector3::Angle(launcher->tempRocket->transform()->forward(), atWall), 0.01f);
}

TEST_F(FireRocketTest, ARocketThatMeetsNothingIsRetiredAfterOneAndAHalfSecondsAndOneHundredFiftyMetres) {
    launcher->crossHair->SetPosition({960, 900, 0});  // up into the empty sky
    Frame(kStep);
    launcher->Fire();
    GameObject* rocket = launcher->tempRocket.Get();
    ASSERT_NE(rocket, nullptr);
    const Vector3 start = rocket->transform()->position();
    // The pool's one idle rocket has been taken out, not copied.
    EXPECT_EQ(gc->redRocketObjectPool->childCount(), 0);
    EXPECT_EQ(gc->muzzlePrefabObjectPool->childCount(), 0) << "the muzzle flash is out";
    Vector3 last = start;
    // The loop runs 74 frames, to 1.48 s, where the rocket must still fly; the two frames after it
    // reach 1.52 s, past the limit. At 2 m a frame the last position seen is about 148 m out,
    // hence the tolerance of 3 m.
    for (float t = 0; t < 1.47f; t += kStep) {
        Frame(kStep);
        // The position is kept only while the rocket is active, since after its return to the pool
        // it no longer tells how far the flight went.
        if (rocket->activeSelf())
            last = rocket->transform()->position();
    }
    EXPECT_TRUE(rocket->activeSelf());
    Frame(kStep);
    Frame(kStep);
    EXPECT_FALSE(rocket->activeSelf());
    EXPECT_EQ(rocket->transform()->parent(), gc->redRocketObjectPool.Get());
    EXPECT_NEAR((last - start).magnitude(), 150.0f, 3.0f);
    EXPECT_EQ(gc->muzzlePrefabObjectPool->childCount(), 1) << "back after 0.2 s";
    // The count of 1 is the idle burst that never left, as the rocket struck nothing.
    EXPECT_EQ(gc->hitPrefabObjectPool->childCount(), 1) << "no hit burst";

    // Two at once: the pool grows by the one made from the template, and keeps it.
    launcher->Fire();
    // The first shot takes the pooled rocket and this one finds the pool empty, so a new rocket is
    // made. Both go back when their time is up, which leaves 2 where there was 1.
    launcher->Fire();
    EXPECT_EQ(gc->redRocketObjectPool->childCount(), 0);
    Advance(2.0f);
    EXPECT_EQ(gc->redRocketObjectPool->childCount(), 2);
}

// Order matters: the drone's first frame puts its own muzzle into `gc->firePoint`, and a launcher
// activated after that picks it up. `isDroneFire` keeps its default here, which selects the drone
// camera.
TEST_F(RocketTest, ALauncherShownAfterTheDroneStartsFiresFromTheDronesMuzzle) {
    auto* drone = GameObject::Create("Drone");
    auto* setup = drone->AddComponent<game::DroneSetup>();
    setup->firePoint = GameObject::Create("droneMuzzle", drone->transform())->transform();
    setup->firePoint->SetPosition({5, 30, 5});
    Frame();
    EXPECT_EQ(gc->firePoint.Get(), setup->firePoint.Get());
    auto* button = GameObject::Create("DroneFireBtn");
    button->SetActive(false);
    auto* launcher = button->AddComponent<game::FireRocket>();
    button->SetActive(true);
    launcher->Fire();
    ASSERT_NE(launcher->tempRocket.Get(), nullptr);
    EXPECT_EQ(launcher->tempRocket->transform()->position(), Vector3(5, 30, 5));
    EXPECT_EQ(launcher->cam.Get(), gc->drone_Camera.Get())
        << "a drone launcher aims through the drone camera";
}

/// A rocket fired straight at a target 10 m ahead, from a fire point on nothing.
class RocketHitTest : public RocketTest {
protected:
    GameObject* FireAt(GameObject* target) {
        (void)target;
        // Calls the launch directly, without a launcher, crosshair or lock, so the rocket flies
        // straight along +z from 1 m up and meets the middle of a 2 m box.
        return game::FireRocket::LaunchRocket({0, 1, 0}, Quaternion::identity(), gc->firePoint);
    }
};

TEST_F(RocketHitTest, DamageFollowsTheTagAndTheComponentsTheTargetCarries) {
    struct Case {
        const char* tag;
        bool health;
        bool ai;
        bool dies;       // the health component died
        float aiHealth;  // the NPC combat AI's health after (100 when it has none)
        float healthAfter;
    };
    // Starting from 300 health and 100 AI health, pedestrians, the player and traffic cars drop to
    // 0, "Golem" loses 100, and "Jaspen AI" loses 60 from its AI alone. "Pedestrain" takes both
    // kinds of damage, while "Untagged" and "Enemy" keep what they have. The last figure of
    // "Enemy" is not compared, as it gets no health component.
    const Case cases[] = {
        {"Pedestrain", true, true, true, 40.0f, 0.0f},   {"FemalePedestrain", true, true, true, 100.0f, 0.0f},
        {"Player", true, false, true, 100.0f, 0.0f},     {"TrafficCar", true, false, true, 100.0f, 0.0f},
        {"Jaspen AI", true, true, false, 40.0f, 300.0f}, {"Golem", true, false, false, 100.0f, 200.0f},
        {"Untagged", true, true, false, 100.0f, 300.0f}, {"Enemy", false, true, false, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* target = Target(c.tag, {0, 0, 10}, {0, 0, 10});
        // Health is added while the target is inactive, so the 300 is in place before the
        // component wakes up.
        target->SetActive(false);
        kits::Health* health = c.health ? target->AddComponent<kits::Health>() : nullptr;
        if (health)
            health->health = 300.0f;
        target->SetActive(true);
        kits::JaspenAISystem* ai = c.ai ? target->AddComponent<kits::JaspenAISystem>() : nullptr;
        Frame(kStep);
        GameObject* rocket = FireAt(target);
        // The box's near face is 9 m away, about 0.09 s of flight, so the hit is well over by
        // then.
        Advance(0.3f);
        EXPECT_FALSE(rocket->activeSelf()) << "retired on the hit";
        EXPECT_EQ(rocket->transform()->parent(), gc->redRocketObjectPool.Get());
        // "Pedestrain" is also part of "FemalePedestrain", so it has to come first in the table;
        // otherwise the other case's log entry could satisfy this check.
        EXPECT_TRUE(log.Contains(c.tag)) << "the tag is logged";
        if (health) {
            EXPECT_EQ(!health->IsAlive(), c.dies);
            EXPECT_FLOAT_EQ(health->HealthValue(), c.healthAfter);
        }
        if (ai) {
            EXPECT_FLOAT_EQ(ai->health, c.aiHealth);
        }
        engine::Object::Destroy(target);
        Advance(1.2f);  // the hit burst goes home
        EXPECT_EQ(gc->hitPrefabObjectPool->childCount(), 1);
    }
}

TEST_F(RocketHitTest, TheHitBurstStandsOnTheStruckSurfaceForOneSecond) {
    Target("Untagged", {0, 0, 10}, {0, 0, 10});
    Frame(kStep);
    FireAt(nullptr);
    // The hit comes at about 0.09 s, so the burst is roughly 0.1 s old here, 0.95 s at the next
    // check and 1.05 s at the last, on either side of its one second.
    Advance(0.2f);
    ASSERT_EQ(gc->hitPrefabObjectPool->childCount(), 0);
    // Found by the name `Pool` gave its idle item, which shows that the pooled burst is the one in
    // use.
    GameObject* burst = engine::GameObject::Find("hitPrefabObjectPool item");
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_NEAR(burst->transform()->position().z, 9.0f, 0.01f) << "on the box's near face";
    EXPECT_LT(Vector3::Angle(burst->transform()->up(), {0, 0, -1}), 0.1f) << "up along the face's normal";
    Advance(0.85f);
    EXPECT_TRUE(burst->activeSelf());
    Advance(0.1f);
    EXPECT_FALSE(burst->activeSelf());
}

TEST_F(RocketHitTest, ARocketPassesThroughTheVehicleItIsFiredFromButNotTheNextOne) {
    // The shooter: a body whose collider stands across the line of fire, its fire point inside.
    auto* shooter = GameObject::Create("Shooter");
    shooter->SetTag("Player");
    shooter->transform()->SetPosition({0, 0, 4});
    auto* body = shooter->AddComponent<engine::Rigidbody>();
    // Kinematic, so neither gravity nor the rocket moves the shooter out of the line of fire.
    body->SetIsKinematic(true);
    shooter->AddComponent<engine::BoxCollider>()->SetSize({3, 3, 3});
    auto* shooterHealth = shooter->AddComponent<kits::Health>();
    // The fire point is a child of the shooter; that link is how a launch can tell which vehicle
    // it comes from. The box spans z = 2.5 to 5.5, so a rocket starting at z = 4 has to leave
    // through it.
    auto* muzzle = GameObject::Create("muzzle", shooter->transform())->transform();
    muzzle->SetPosition({0, 1, 4});
    GameObject* other = Target("TrafficCar", {0, 0, 20}, {0, 0, 20});
    auto* otherHealth = other->AddComponent<kits::Health>();
    Frame(kStep);
    game::FireRocket::LaunchRocket(muzzle->position(), Quaternion::identity(), muzzle);
    Advance(0.5f);
    EXPECT_TRUE(shooterHealth->IsAlive());
    EXPECT_FALSE(otherHealth->IsAlive());

    // The same rocket, fired next from elsewhere, strikes what it passed before.
    shooterHealth->ResetMe();
    Frame(kStep);
    // The pool holds a single rocket, so this shot reuses the one above. What it passed through
    // must be settled anew at each launch, or the shooter would survive this hit too.
    game::FireRocket::LaunchRocket({0, 1, -5}, Quaternion::identity(), gc->firePoint);
    Advance(0.5f);
    EXPECT_FALSE(shooterHealth->IsAlive());
}

// --- the tank's launcher ---------------------------------------------------------------------

class FireTankRocketTest : public RocketTest {
protected:
    FireTankRocketTest() {
        gc->orgionalFireRotation->SetPosition({0, 1, 0});
        gc->fireRotation->SetPosition({0, 1, 0});
        // The turret starts a quarter turn away from its rest rotation, so that both turning to a
        // target and going back to rest show up as a change.
        gc->fireRotation->SetRotation(Quaternion::Euler(0, 90, 0));
        auto* go = GameObject::Create("fireButton");
        go->SetActive(false);
        launcher = go->AddComponent<game::FireTankRocket>();
        go->SetActive(true);
    }
    game::FireTankRocket* launcher = nullptr;
};

TEST_F(FireTankRocketTest, OnlyCarsPedestriansAndEnemiesTurnTheTurretAndShowTheMarker) {
    struct Case {
        const char* tag;
        bool counted;
    };
    const Case cases[] = {{"TrafficCar", true}, {"Pedestrain", true}, {"FemalePedestrain", true},
                          {"Enemy", true},      {"Untagged", false},  {"Player", false},
                          {"Jaspen AI", false}, {"Golem", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        gc->fireRotation->SetRotation(Quaternion::Euler(0, 90, 0));
        // Marker and turret begin each case in the state opposite to the expected one, so a
        // launcher that does nothing fails in both kinds of case.
        gc->enemyIdicator->gameObject()->SetActive(!c.counted);
        // The box stands in the line of the cast but its origin is 3 m to the side, which shows
        // that the turret aims from the origin and not from the point that was met.
        GameObject* target = Target(c.tag, {3, 0, 25}, {0, 0, 25});
        Frame(kStep);
        EXPECT_EQ(IndicatorShown(), c.counted);
        if (c.counted) {
            const Vector3 aim = (Vector3{3, 4, 25} - gc->fireRotation->position()).normalized();
            EXPECT_LT(Vector3::Angle(gc->fireRotation->forward(), aim), 0.1f) << "4 m above the target";
            const Vector3 screen = gc->Camera_Car->WorldToScreenPoint({3, 0, 25});
            EXPECT_LT((gc->enemyIdicator->transform()->position() - screen).magnitude(), 0.01f)
                << "placed through the car camera the tank is seen through";
        } else {
            // A target of another tag counts as no target, even though it stands in the cast.
            EXPECT_EQ(gc->fireRotation->rotation(), gc->orgionalFireRotation->rotation()) << "back to rest";
        }
        engine::Object::Destroy(target);
        Frame(kStep);
    }
}

TEST_F(FireTankRocketTest, LeavingTheTankHidesTheMarkerAndAShotTakesTheTurretsRotation) {
    Target("TrafficCar", {0, 0, 25}, {0, 0, 25});
    Frame(kStep);
    ASSERT_TRUE(IndicatorShown());
    // The shot combines two transforms of `gc`: its place comes from `firePoint` and its rotation
    // from `fireRotation`. Both are compared before a frame can move the rocket.
    launcher->Fire();
    GameObject* rocket = engine::GameObject::Find("redRocketObjectPool item");
    ASSERT_NE(rocket, nullptr);
    EXPECT_TRUE(rocket->activeSelf());
    EXPECT_EQ(rocket->transform()->position(), gc->firePoint->position());
    EXPECT_EQ(rocket->transform()->rotation(), gc->fireRotation->rotation());
    // The marker has to go at once with the launcher's deactivation, because no further frame of
    // the launcher would hide it.
    launcher->gameObject()->SetActive(false);  // the fire buttons hide when the player gets out
    EXPECT_FALSE(IndicatorShown());
}

}  // namespace
}  // namespace rockettest
