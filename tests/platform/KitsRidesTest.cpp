/*
 * Checks motion that is driven by time, using figures that can be worked out by hand. Clips write
 * an object's pose from keys, a locomotive turns speed into distance along a closed track and
 * places itself and its wagon there, and the horse moves a rigid body from slider and stick input.
 * The tests set inputs, advance the clock and compare poses, often twice, to show that something
 * which should stand still really does.
 */
#include <cmath>

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/FlyingHorseController.h"
#include "platform/kits/Locomotive.h"
#include "platform/kits/RailTrack.h"
#include "platform/kits/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "tests/platform/PhysicsTestSupport.h"

// What the rides stand on: the engine's legacy animation, the animator's motion, the railroad
// package's locomotive and the flying horse's flight.

namespace {

using namespace engine;

/// Ten metres east in 10 s, a quarter turn on the way.
AnimationClip EastTen(WrapMode wrap) {
    // One metre and 9 degrees per second, so the x position read in a test is also the clip time.
    AnimationClip clip;
    clip.wrapMode = wrap;
    clip.AddKey(0.0f, {0, 0, 0}, Quaternion::identity());
    clip.AddKey(10.0f, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    return clip;
}

using Rides = GameTest;

TEST_F(Rides, ALegacyClipPlaysOnceOrLoopsAndADisabledOneHoldsItsPose) {
    // After 12 s of a 10 s clip, Once has stopped at the last pose, Loop is at 12 - 10 = 2, and
    // ClampForever holds the last pose but still counts as playing.
    const struct {
        WrapMode wrap;
        float after;
        float x;
        bool playing;
    } cases[] = {{WrapMode::Once, 5.0f, 5.0f, true},
                 {WrapMode::Once, 12.0f, 10.0f, false},
                 {WrapMode::Loop, 12.0f, 2.0f, true},
                 {WrapMode::ClampForever, 12.0f, 10.0f, true}};
    for (const auto& c : cases) {
        auto* go = GameObject::Create("Cart");
        auto* animation = go->AddComponent<Animation>();
        animation->playAutomatically = false;
        animation->clip = EastTen(c.wrap);
        // The clip's keys all have z = 0, so a z of 50 after a frame proves that the clip has not
        // touched the object.
        go->transform()->SetPosition({0, 0, 50});
        Frame();
        EXPECT_EQ(go->transform()->position().z, 50.0f) << "not played by itself";
        ASSERT_TRUE(animation->Play());
        // No frame runs after Play, so the first pose must be applied within the call.
        EXPECT_EQ(go->transform()->position(), Vector3::zero()) << "the first pose at once";
        Advance(c.after);
        EXPECT_NEAR(go->transform()->position().x, c.x, 0.1f) << static_cast<int>(c.wrap) << " " << c.after;
        EXPECT_EQ(animation->isPlaying(), c.playing);
        Object::Destroy(go);
        Frame();
    }

    auto* go = GameObject::Create("Cart");
    auto* animation = go->AddComponent<Animation>();
    // playAutomatically is left alone here, and the cart moves without a call to Play.
    animation->clip = EastTen(WrapMode::Once);
    Advance(4.0f);
    animation->SetEnabled(false);
    const Vector3 held = go->transform()->position();
    Advance(3.0f);
    EXPECT_EQ(go->transform()->position(), held);
    // Four tenths of the way through a 90 degree turn is 36 degrees.
    EXPECT_NEAR(go->transform()->eulerAngles().y, 36.0f, 1.0f) << "rotations blend between keys";
    animation->Stop();
    EXPECT_EQ(go->transform()->position(), held) << "stopping keeps the pose";
}

TEST_F(Rides, AnAnimatorsMotionLoopsAtItsSpeedAndStandsAtZero) {
    auto* go = GameObject::Create("Wheel");
    auto* animator = go->AddComponent<kits::Animator>();
    animator->SetMotion(EastTen(WrapMode::Loop));
    Advance(2.0f);
    EXPECT_NEAR(go->transform()->position().x, 2.0f, 0.1f);
    animator->speed = 3.0f;
    Advance(1.0f);
    // Two seconds at normal speed and one at triple speed: 2 + 3 = 5. A new speed affects only the
    // time still to come.
    EXPECT_NEAR(animator->motionTime(), 5.0f, 0.1f);
    animator->speed = 0.0f;
    const Vector3 held = go->transform()->position();
    Advance(2.0f);
    EXPECT_EQ(go->transform()->position(), held);
    animator->speed = 4.0f;
    Advance(2.0f);
    // From 5, two seconds at speed 4 reach 13, which is 3 in the second round of a 10 s clip.
    EXPECT_NEAR(animator->motionTime(), 3.0f, 0.1f) << "round again past the end";
}

TEST_F(Rides, TheLocomotiveRunsItsLoopWhileItsEngineIsOnAndBrakesToAStandOff) {
    auto* trackObject = GameObject::Create("Track");
    auto* track = trackObject->AddComponent<kits::RailTrack>();
    track->points = {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}};
    // The length includes the closing side from the last point back to the first: 4 x 40 = 160.
    // Distances wrap by it, so -10 is 150, on that closing side, and 170 is 10.
    ASSERT_FLOAT_EQ(track->length(), 160.0f);
    EXPECT_EQ(track->PointAt(-10.0f), (Vector3{0, 0, 10})) << "behind the first point is the loop's end";
    EXPECT_EQ(track->PointAt(170.0f), (Vector3{10, 0, 0}));

    auto* engineCar = GameObject::Create("Locomotive");
    auto* locomotive = engineCar->AddComponent<kits::Locomotive>();
    auto* wagon = GameObject::Create("Wagon");
    locomotive->track = track;
    locomotive->wagons = {wagon->transform()};
    locomotive->distance = 20.0f;
    // The distance is only a number until a frame runs and places the engine and its wagon. The
    // wagon follows 9 m behind, at 20 - 9 = 11.
    Frame();
    EXPECT_EQ(engineCar->transform()->position(), (Vector3{20, 0, 0}));
    EXPECT_EQ(wagon->transform()->position(), (Vector3{11, 0, 0}));
    Advance(5.0f);
    EXPECT_EQ(engineCar->transform()->position(), (Vector3{20, 0, 0})) << "the engine starts off";

    locomotive->ToggleEngine();
    Advance(30.0f);
    // The distances in the comment below fit 8 s of pulling up to 8 m/s, which covers 32 m, and 22
    // s at that speed, which covers 176 m.
    EXPECT_FLOAT_EQ(locomotive->speed(), locomotive->maxSpeed);
    const float far = locomotive->distance;
    // 20 m, 32 m pulling up to speed, 176 m at it: once round and 68 m on, up the second side.
    EXPECT_NEAR(far, 68.0f, 0.5f);
    // The second side begins at 40, so 68 is 28 m up it.
    EXPECT_NEAR(Vector3::Distance(engineCar->transform()->position(), {40, 0, 28}), 0.0f, 0.5f);
    EXPECT_NEAR(Vector3::Angle(engineCar->transform()->forward(), track->DirectionAt(far)), 0.0f, 0.5f);

    // The same call switches the engine off again. The train brakes instead of stopping dead, so
    // it gets five seconds, and its speed must then be exactly 0.
    locomotive->ToggleEngine();
    Advance(5.0f);
    EXPECT_EQ(locomotive->speed(), 0.0f);
    const Vector3 stood = engineCar->transform()->position();
    Advance(2.0f);
    EXPECT_EQ(engineCar->transform()->position(), stood);
}

TEST_F(Rides, TheFlyingHorseClimbsTurnsWithTheStickAndReportsTakeOffAndLanding) {
    physics_test::Box("ground", {0, -0.5f, 0}, {400, 1, 400});
    auto* horse = GameObject::Create("Horse");
    // Kept inactive until the body, the slider and the callbacks are in place, so the controller
    // does not run half set up.
    horse->SetActive(false);
    horse->transform()->SetPosition({0, 0.02f, 0});
    auto* body = horse->AddComponent<Rigidbody>();
    body->SetMass(450.0f);
    body->SetFreezeRotation(true);
    horse->AddComponent<BoxCollider>()->SetSize({1, 1.6f, 2.4f});
    // Half the box's height, so its underside is level with the horse's origin and a grounded
    // horse has a y close to 0.
    horse->GetComponent<BoxCollider>()->SetCenter({0, 0.8f, 0});
    auto* slider = GameObject::Create("Climb")->AddComponent<Slider>();
    // Going down to -1 lets the one slider serve both ways: 1 climbs, -1 dives and 0 does neither.
    slider->SetMinValue(-1.0f);
    auto* flight = horse->AddComponent<kits::FlyingHorseController>();
    flight->diveValue = slider;
    flight->useDistanceLimiter = false;
    int takeOffs = 0, landings = 0;
    flight->onTakeOff = [&] { ++takeOffs; };
    flight->onLanded = [&] { ++landings; };
    horse->SetActive(true);
    Advance(0.5f);
    EXPECT_TRUE(flight->grounded());
    // Settling onto the ground at the start must not be reported as a landing.
    EXPECT_EQ(takeOffs + landings, 0);

    slider->SetValue(1.0f);
    Advance(2.0f);
    slider->SetValue(0.0f);
    EXPECT_GT(horse->transform()->position().y, 5.0f);
    EXPECT_EQ(takeOffs, 1);

    kits::TouchInput::SetAxis(kits::TouchInput::kHorizontal, -1.0f);
    Advance(1.0f);
    kits::TouchInput::ReleaseAll();
    // Angles are read from 0 to 360, so a quarter turn left shows as 270 and not as -90.
    EXPECT_NEAR(horse->transform()->eulerAngles().y, 270.0f, 3.0f) << "a quarter turn left";
    EXPECT_LT(Vector3(body->velocity().x, 0, body->velocity().z).magnitude(), 0.5f) << "no sideways flight";

    slider->SetValue(-1.0f);
    Advance(4.0f);
    EXPECT_TRUE(flight->grounded());
    EXPECT_EQ(landings, 1);

    slider->SetValue(1.0f);
    Advance(1.5f);
    slider->SetValue(0.0f);
    // Gives the horse forward speed first, so that the stop below has something to stop.
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 1.0f);
    Advance(1.0f);
    kits::TouchInput::ReleaseAll();
    flight->SetEnabled(false);
    // No time passes after the controller is disabled, so the level speed must be removed at once.
    // The fall takes the four seconds that follow.
    EXPECT_LT(Vector3(body->velocity().x, 0, body->velocity().z).magnitude(), 0.01f)
        << "left alone it stops and comes down";
    Advance(4.0f);
    EXPECT_LT(horse->transform()->position().y, 0.1f);
}

}  // namespace
