/*
 * Drives the kit's car controller through simulated time and checks engine start and stop, player
 * input, the AI driver, crashes and fuel. The fixture supplies the ground and the engine clip, and
 * Car() assembles a complete vehicle on top of them. Tests set the pedals through the static
 * VKT_InputManager::SetDriving, step the world with Frame or Advance, then read speeds and flags
 * from the controller. The pedals stay as set until the next call, and many waits allow for the
 * one second a started controller needs to bring its engine up.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/VKT_AICarController.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/kits/VKT_InputManager.h"
#include "platform/nav/NavMeshSurface.h"
#include "tests/platform/PhysicsTestSupport.h"

using namespace engine;
using kits::VKT_CarControllerV3;

namespace {

class CarControllerTest : public GameTest {
protected:
    // The ground is 1 m thick and centred at -0.5, which puts its surface at y = 0. The clip has
    // to be registered before Car() asks for it by name.
    CarControllerTest() {
        AudioClips::Register("Engine", 2.0f);
        physics_test::Box("ground", {0, -0.5f, 0}, {1000, 1, 1000});
    }

    /// A 1000 kg car facing +z with front steering and rear drive; `enabled` is the controller's state.
    VKT_CarControllerV3* Car(const Vector3& at = {0, 0.65f, 0}, bool withAI = false) {
        auto* root = GameObject::Create("Car");
        // The root stays inactive while it is assembled, so the clip, the wheels and the optional
        // AI are all in place when it is switched on at the end.
        root->SetActive(false);
        root->transform()->SetPosition(at);
        root->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.2f});
        root->AddComponent<Rigidbody>()->SetMass(1000);
        auto* car = root->AddComponent<VKT_CarControllerV3>();
        car->engineClip = AudioClips::Get("Engine");
        // Front pair first, then the rear pair. The loop relies on this order: indices 0 and 1
        // steer, 2 and 3 drive.
        const Vector3 corners[] = {
            {-0.85f, 0, 1.4f}, {0.85f, 0, 1.4f}, {-0.85f, 0, -1.4f}, {0.85f, 0, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            auto* w = GameObject::Create("Wheel", root->transform());
            w->transform()->SetLocalPosition(corners[i]);
            w->AddComponent<WheelCollider>()->SetRadius(0.4f);
            auto* wheel = w->AddComponent<kits::VKT_WheelCollider>();
            wheel->canSteer = i < 2;
            wheel->canPower = i >= 2;
            car->allWheelColliders.emplace_back(wheel);
        }
        if (withAI)
            root->AddComponent<kits::VKT_AICarController>();
        root->SetActive(true);
        return car;
    }
    // Dereferences the result of Find unchecked, so the container must exist by the time this is
    // called. The tests use it directly after Car(), before any frame has run.
    static GameObject* Container(VKT_CarControllerV3* car) {
        return car->transform()->Find(VKT_CarControllerV3::kAudioContainerName)->gameObject();
    }
};

TEST_F(CarControllerTest, EngineStartsAfterItsOneSecondWaitAndTheSoundsFollowTheContainer) {
    VKT_CarControllerV3* car = Car();
    EXPECT_FALSE(Container(car)->activeSelf()) << "a car nobody drives is silent";
    EXPECT_EQ(car->allAudioSource.Get(), Container(car));

    // Before the controller has started, the wait does not exist yet: the engine runs next frame.
    car->StartEngine();
    // The sound container and control come on with the call itself; only the running engine lags
    // behind.
    EXPECT_TRUE(Container(car)->activeSelf());
    EXPECT_TRUE(car->canControl);
    Frame();
    EXPECT_TRUE(car->engineRunning);
    Frame();
    // Two frames have passed with the engine wanted, and the clip may have been started just once.
    EXPECT_EQ(AudioLog::Count(AudioEventKind::Play, "Engine"), 1);

    car->KillEngine();
    EXPECT_FALSE(car->canControl);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(car->fuelInput, 0.0f);
    EXPECT_FALSE(Container(car)->activeSelf());

    car->StartEngine();
    // Just under the wait, then 1.1 s in total, just over it: the pair brackets the one second.
    Advance(0.9f);
    EXPECT_FALSE(car->engineRunning) << "started controller: waits wait1s";
    Advance(0.2f);
    EXPECT_TRUE(car->engineRunning);
    EXPECT_EQ(car->fuelInput, 1.0f);

    // Killed while starting: it stays off.
    car->KillEngine();
    car->StartEngine();
    car->KillEngine();
    // Longer than the wait, so a start still pending after KillEngine would show up here.
    Advance(1.5f);
    EXPECT_FALSE(car->engineRunning);
}

TEST_F(CarControllerTest, PlayerInputsDriveSteerAndBrakeOnlyWithControlAndARunningEngine) {
    VKT_CarControllerV3* car = Car();
    Advance(1.0f);
    // The first argument is the throttle and the second the steering, each given here between -1
    // and 1.
    kits::VKT_InputManager::SetDriving(1.0f, 0.0f);
    Advance(2.0f);
    EXPECT_LT(car->speed(), 0.5f) << "engine off: nothing drives";

    car->StartEngine();
    // About a second of this goes to starting the engine, leaving roughly three seconds of
    // driving.
    Advance(4.0f);
    const float fast = car->forwardSpeed();
    EXPECT_GT(fast, 6.0f);
    // speed() is in km/h while forwardSpeed() is in metres per second: the 6 m/s above would read
    // 21.6 here.
    EXPECT_NEAR(car->speed(), car->rigid()->velocity().magnitude() * 3.6f, 1e-3f);

    kits::VKT_InputManager::SetDriving(1.0f, 1.0f);
    Advance(1.0f);
    EXPECT_GT(car->transform()->eulerAngles().y, 5.0f) << "turned right";

    // The same pedal value has two effects in turn, so the forward speed is sampled twice: after 2
    // s the car has nearly stopped or is already going back, and after 5 s it must be moving
    // backwards.
    kits::VKT_InputManager::SetDriving(-1.0f, 0.0f);
    Advance(2.0f);
    EXPECT_LT(car->forwardSpeed(), 1.5f) << "a backwards throttle brakes first";
    Advance(3.0f);
    EXPECT_LT(car->forwardSpeed(), -0.5f) << "then reverses";

    kits::VKT_InputManager::SetDriving(1.0f, 0.0f);
    // The throttle is left at full, so coming to rest shows that losing control overrides the
    // pedal.
    car->KillEngine();
    Advance(3.0f);
    EXPECT_LT(car->speed(), 0.5f) << "without control it holds the parking brake";
}

TEST_F(CarControllerTest, AnExternalControllerOwnsTheInputsAndTheAIChasesItsTarget) {
    VKT_CarControllerV3* car = Car({0, 0.65f, 0}, true);
    auto* ai = car->GetComponent<kits::VKT_AICarController>();
    auto* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 60});
    ai->target = target->transform();
    kits::VKT_InputManager::SetDriving(-1.0f, -1.0f);  // the player's pedals must not matter
    Frame();
    // The AI's navigator child is there after one frame; the rest of the test is pointless without
    // it.
    ASSERT_TRUE(car->transform()->Find("Navigator"));
    EXPECT_TRUE(car->externalController);
    // The target is 60 m ahead. Full reverse from the player's pedals would carry the car away
    // from it, so getting within 15 m also shows they were ignored.
    Advance(12.0f);
    const float left = Vector3::Distance(car->transform()->position(), target->transform()->position());
    EXPECT_LT(left, 15.0f);
    EXPECT_GT(car->transform()->position().z, 40.0f);

    // Without its AI the car listens to the player again.
    Object::Destroy(ai);
    // The AI's removal is given a frame to take effect before the flag is read.
    Frame();
    EXPECT_FALSE(car->externalController);
}

// A wall 24 m wide between the car and its target: on a walkable surface the navigator leads the car
// round it; with no surface the car drives straight at the target, as it always has, and the wall
// stops it.
TEST_F(CarControllerTest, TheNavigatorLeadsTheCarRoundAWallToItsTarget) {
    for (const bool withSurface : {true, false}) {
        SCOPED_TRACE(withSurface ? "on a surface" : "no surface");
        // Each pass starts from a fresh world, so the clip and ground the constructor set up have
        // to be made again.
        Runtime::Reset();
        AudioClips::Register("Engine", 2.0f);
        physics_test::Box("ground", {0, -0.5f, 0}, {1000, 1, 1000});
        // Spans x from -12 to 12 and z from 19.5 to 20.5. The walkable rectangle reaches x = 40 on
        // either side, which leaves 28 m to pass each end.
        physics_test::Box("wall", {0, 1.5f, 20}, {24, 3, 1});
        if (withSurface)
            GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>()->rects.push_back(
                {.minX = -40, .minZ = -20, .maxX = 40, .maxZ = 60, .height = 0, .area = 0});
        VKT_CarControllerV3* car = Car({0, 0.65f, 0}, true);
        auto* target = GameObject::Create("Target");
        target->transform()->SetPosition({0, 0, 40});
        car->GetComponent<kits::VKT_AICarController>()->target = target->transform();
        bool throughTheWall = false;
        float nearest = 1e9f;
        // Thirty seconds at 60 frames a second, checked frame by frame so that a brief pass
        // through the wall is not missed.
        for (int i = 0; i < 60 * 30; ++i) {
            Frame();
            const Vector3 at = car->transform()->position();
            // Latches once the car's centre has been inside the wall. The limit in x is 11, a
            // metre short of the wall's ends, so cutting a corner closely does not count.
            throughTheWall = throughTheWall || (std::abs(at.x) < 11.0f && std::abs(at.z - 20.0f) < 0.5f);
            // Keeps the closest approach over the whole run, so the car need not still be there at
            // the end.
            nearest = std::min(nearest, Vector3::Distance(at, target->transform()->position()));
        }
        EXPECT_FALSE(throughTheWall);
        if (withSurface)
            EXPECT_LT(nearest, 9.0f);  // it stops about `stopDistance` short
        else
            EXPECT_LT(car->transform()->position().z, 20.0f);
    }
}

TEST_F(CarControllerTest, TheCollisionHookRunsOnlyWhileEnabledAndHardHitsDamageEitherWay) {
    VKT_CarControllerV3* car = Car({0, 0.65f, 0});
    std::vector<std::string> hits;
    // Collects the name of what was hit, so the test can tell which wall reached the hook and that
    // the ground did not.
    car->onCollisionBegan = [&hits](VKT_CarControllerV3&, const Collision& c) {
        hits.push_back(c.gameObject->name());
    };
    Advance(1.0f);
    car->StartEngine();
    auto wall = [](const char* name, float x, float z) { physics_test::Box(name, {x, 1, z}, {6, 2, 1}); };
    wall("Wall A", 0, 25);
    kits::VKT_InputManager::SetDriving(1.0f, 0.0f);
    Advance(6.0f);
    ASSERT_EQ(hits, std::vector<std::string>{"Wall A"});
    EXPECT_EQ(car->crashCount, 1);
    EXPECT_GT(car->damage, 3.0f);

    car->SetEnabled(false);
    // Starts the second crash by hand, since a disabled controller will not drive. Wall B's near
    // face is at z = 4, so from z = 0 at 10 m/s contact comes within 0.4 s.
    car->transform()->SetPosition({20, 0.65f, 0});
    car->rigid()->SetVelocity({0, 0, 10});
    wall("Wall B", 20, 4.5f);
    Advance(2.0f);
    EXPECT_EQ(hits.size(), 1u) << "disabled: no game hit";
    EXPECT_EQ(car->crashCount, 2) << "the package still counts the crash";
}

TEST_F(CarControllerTest, AFuelledEngineBurnsWithTheThrottleDiesWhenDryAndWillNotStartEmpty) {
    VKT_CarControllerV3* car = Car();
    car->useFuelConsumption = true;
    car->fuelTankCapacity = 10.0f;
    car->fuelTank = 3.0f;
    // One unit a second at full throttle, so the amounts below can be worked out from the pedal
    // and the time.
    car->fuelConsumption = 1.0f;
    Advance(1.0f);
    car->StartEngine();
    Advance(1.5f);
    ASSERT_TRUE(car->engineRunning);
    EXPECT_FLOAT_EQ(car->fuelTank, 3.0f) << "idling burns nothing";

    kits::VKT_InputManager::SetDriving(0.5f, 0.0f);
    Advance(2.0f);
    // 0.5 throttle * 1 unit * 2 s burns 1, leaving 2 of the 3. The margin covers a frame or so of
    // difference.
    EXPECT_NEAR(car->fuelTank, 2.0f, 0.03f) << "half throttle, half the rate";
    kits::VKT_InputManager::SetDriving(-1.0f, 0.0f);
    Advance(0.5f);
    // The size of the throttle counts, not its sign: 1 * 0.5 s takes the 2 units to 1.5.
    EXPECT_NEAR(car->fuelTank, 1.5f, 0.03f) << "braking and reversing burn too";

    kits::VKT_InputManager::SetDriving(1.0f, 0.0f);
    // 1.5 units last 1.5 s at full throttle, so the tank runs dry halfway through.
    Advance(3.0f);
    EXPECT_EQ(car->fuelTank, 0.0f) << "never below empty";
    EXPECT_FALSE(car->engineRunning);
    EXPECT_TRUE(car->canControl) << "the driver keeps the wheel";
    const float coasting = car->forwardSpeed();
    Advance(1.0f);
    EXPECT_LE(car->forwardSpeed(), coasting + 0.01f) << "full throttle drives it no more";

    car->StartEngine();
    Advance(1.5f);
    EXPECT_FALSE(car->engineRunning) << "an empty tank does not start";
    car->fuelTank = 5.0f;
    // Refuelling alone does not restart the engine here; StartEngine is called again and the wait
    // runs anew.
    car->StartEngine();
    Advance(1.5f);
    EXPECT_TRUE(car->engineRunning);

    // Without the option the tank is never read.
    car->useFuelConsumption = false;
    car->fuelTank = 0.0f;
    Advance(1.0f);
    EXPECT_TRUE(car->engineRunning);
}

}  // namespace
