/*
 * Builds small worlds of boxes and balls, lets the engine step them in time, and checks where
 * bodies end up, how fast they move and which collision callbacks arrive. Tests place objects,
 * attach and configure a Rigidbody, advance the simulation, then read transforms and velocities
 * back. Collision tests attach a Recorder that appends to the fixture's shared log. Code that
 * builds more than one world calls Runtime::Reset first, and pointers from before a reset must not
 * be used after it. The final test simulates one pile twice and compares hashes of the resulting
 * poses.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "tests/platform/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsBodyTest : public GameTest {
protected:
    // Runs a single 0.02 s step, for checks where exactly one step's effect matters.
    static void Step() { Runtime::Step(0.02f); }
    // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0 and a unit crate
    // rests with its centre at y = 0.5.
    static GameObject* Ground() { return Box("ground", {0, -0.5f, 0}, {40, 1, 40}); }
    // With gravity and angular drag off, motion comes from what the test applies, so expected
    // values follow from plain arithmetic. The default 2 kg enters those sums: a 10 N·s impulse
    // gives 5 m/s.
    static Rigidbody* Floating(const std::string& name, const Vector3& position, float mass = 2.0f) {
        GameObject* go = Box(name, position);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        return body;
    }
    // Recorders append entries such as "crate.CollisionEnter:ground" here, so comparing the whole
    // vector checks both which events came and that no others did.
    std::vector<std::string> log_;
};

TEST_F(PhysicsBodyTest, AFallingBoxLandsOnAGroundBoxAndComesToRest) {
    Ground();
    GameObject* crate = Box("crate", {0, 4.5f, 0});
    auto* body = crate->AddComponent<Rigidbody>();
    Recorder* rec = Record(crate, log_);
    Advance(1.5f);
    // The 4 m drop takes about 0.9 s, so 1.5 s covers the landing. This must be an ASSERT because
    // enters[0] is read next.
    ASSERT_EQ(log_, (std::vector<std::string>{"crate.CollisionEnter:ground"}));
    // Dropped 4 m: about sqrt(2 g 4) = 8.86 m/s when it meets the ground.
    EXPECT_NEAR(rec->enters[0].relativeVelocity.y, 8.86f, 0.3f);
    // The normal points from the ground towards the crate that heard the event. The relative
    // velocity above is likewise positive: the ground's 0 minus the crate's -8.86.
    EXPECT_NEAR(rec->enters[0].GetContact(0).normal.y, 1.0f, 1e-3f);
    Advance(4.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->transform()->position().x, 0.0f, 0.01f);
    EXPECT_LT(Quaternion::Angle(crate->transform()->rotation(), Quaternion::identity()), 0.5f);
    EXPECT_LT(body->velocity().magnitude(), 0.01f);
    EXPECT_TRUE(body->IsSleeping());
    // Asleep, it stays put and no longer hears its resting contact every step.
    int stays = rec->collisionStays;
    Advance(1.0f);
    EXPECT_EQ(rec->collisionStays, stays);
    // Falling asleep must not look like the contact ending and starting again, which would log a
    // second enter.
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(PhysicsBodyTest, MovingTheTransformByCodeTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody* body = Floating("crate", {0, 0, 0});
    body->SetVelocity({1, 0, 0});
    Advance(1.0f);
    EXPECT_NEAR(body->transform()->position().x, 1.0f, 1e-3f);
    // Writes to the transform, not the body, so the next step has to pick the change up. Half a
    // second at 1 m/s from there gives x = 10.5.
    body->transform()->SetPosition({10, 5, 0});
    Advance(0.5f);
    EXPECT_NEAR(body->transform()->position().x, 10.5f, 1e-3f);
    EXPECT_NEAR(body->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
    // Setting the position through the body must show on the transform without a step in between.
    body->SetPosition({-3, 0, 0});
    EXPECT_NEAR(body->transform()->position().x, -3.0f, 1e-6f) << "at once";
}

struct ForceCase {
    ForceMode mode;
    float amount;
    float expectedSpeed;  // after one 0.02 s step, for a 2 kg body
};

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    // For 2 kg and 0.02 s: Force gives 10 / 2 × 0.02 = 0.1, Acceleration ignores mass and gives 10
    // × 0.02 = 0.2, Impulse gives 10 / 2 = 5 with no time factor, and VelocityChange is added as
    // it is.
    const ForceCase cases[] = {
        {ForceMode::Force, 10.0f, 0.1f},
        {ForceMode::Acceleration, 10.0f, 0.2f},
        {ForceMode::Impulse, 10.0f, 5.0f},
        {ForceMode::VelocityChange, 3.0f, 3.0f},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Clears the previous case's crate, which would otherwise overlap the new one at the
        // origin.
        Runtime::Reset();
        Rigidbody* body = Floating("crate", {0, 0, 0}, 2.0f);
        body->AddForce({c.amount, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f);
        // AddForce acts through the centre of mass, so it must not cause spin.
        EXPECT_NEAR(body->angularVelocity().magnitude(), 0.0f, 1e-6f);
        Step();
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << "continuous modes last one step";
    }
}

TEST_F(PhysicsBodyTest, OffCentrePushesAndTorquesSpinTheBody) {
    Rigidbody* pushed = Floating("pushed", {0, 0, 0});
    // Impulses act at once, so the velocity is read without a step: 1 N·s / 2 kg = 0.5 m/s.
    pushed->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(pushed->velocity().z, 0.5f, 1e-4f);
    // Pushing +z at +x turns the box about -y (r × F = (1,0,0) × (0,0,1) = (0,-1,0)).
    EXPECT_LT(pushed->angularVelocity().y, -0.1f);
    Rigidbody* turned = Floating("turned", {5, 0, 0});
    // VelocityChange bypasses the inertia, so the amount is directly an angular velocity in rad/s.
    turned->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(turned->angularVelocity().y, 2.0f, 1e-4f);
    Advance(0.5f);
    // 2 rad/s for 0.5 s is 1 rad, about 57.3 degrees. Angular drag would make the turn fall short.
    EXPECT_NEAR(turned->transform()->eulerAngles().y, 2.0f * 0.5f * Mathf::Rad2Deg, 1.0f);
}

TEST_F(PhysicsBodyTest, AnExplosionPushesNearBodiesHarderAndMissesFarOnes) {
    Rigidbody* near = Floating("near", {2, 0, 0});
    Rigidbody* mid = Floating("mid", {0, 0, 6});
    Rigidbody* far = Floating("far", {-20, 0, 0});
    for (Rigidbody* b : {near, mid, far}) {
        b->AddExplosionForce(100.0f, Vector3::zero(), 10.0f, 0.0f, ForceMode::Impulse);
    }
    // 100 N·s × (1 - d / 10) on 2 kg, straight away from the blast.
    EXPECT_NEAR(near->velocity().x, 40.0f, 1e-3f);
    // The distance runs to the body's centre: 6 m leaves 100 × 0.4 / 2 = 20. For the near body, 2
    // m leaves 100 × 0.8 / 2 = 40, where measuring to its face at 1.5 m would give 42.5.
    EXPECT_NEAR(mid->velocity().z, 20.0f, 1e-3f);
    EXPECT_NEAR(mid->velocity().x, 0.0f, 1e-4f);
    // At 20 m it lies outside the 10 m radius and gets no push at all, hence the exact zero.
    EXPECT_EQ(far->velocity().magnitude(), 0.0f);
    // Lifting: the blast is taken as 2 m lower, so the push tilts upwards.
    Rigidbody* lifted = Floating("lifted", {2, 0, 10});
    // The body is 2 m along x from the blast, and lowering the origin by 2 m makes the direction
    // (2, 2, 0), so the x and y speeds match.
    lifted->AddExplosionForce(100.0f, {0, 0, 10}, 10.0f, 2.0f, ForceMode::Impulse);
    EXPECT_NEAR(lifted->velocity().x, lifted->velocity().y, 1e-3f);
}

TEST_F(PhysicsBodyTest, FrozenAxesStayStillWhateverPushesThem) {
    Rigidbody* rail = Floating("rail", {0, 0, 0});
    rail->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    rail->AddForce({5, 0, 5}, ForceMode::VelocityChange);
    rail->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Advance(0.5f);
    // Compared exactly, because a frozen axis may not drift even by a rounding error.
    EXPECT_EQ(rail->transform()->position().x, 0.0f);
    EXPECT_NEAR(rail->transform()->position().z, 2.5f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(rail->transform()->rotation(), Quaternion::identity()), 1e-3f);

    // Rotation locks are about the body's own axes: a bike turned to face +x still cannot lean.
    Rigidbody* bike = Floating("bike", {10, 0, 0});
    // The body's own z axis now lies along world x. A lock applied to world z would let the torque
    // below through.
    bike->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    bike->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    bike->AddRelativeTorque({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_NEAR(bike->angularVelocity().magnitude(), 0.0f, 1e-5f);
    // The y axis is not locked, so this torque must still work in full.
    bike->AddRelativeTorque({0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(bike->angularVelocity().y, 1.0f, 1e-4f);

    rail->SetConstraints(RigidbodyConstraints::None);
    // The earlier push of 5 along x must have been dropped, not stored: the speed is 1 after this,
    // not 6.
    rail->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rail->velocity().x, 1.0f, 1e-4f) << "cleared constraints free the axes again";
}

TEST_F(PhysicsBodyTest, AKinematicBodyFollowsItsTransformAndShovesDynamicOnes) {
    Ground();
    GameObject* paddle = Box("paddle", {-3, 1, 0}, {0.5f, 2, 4});
    auto* paddleBody = paddle->AddComponent<Rigidbody>();
    // Kinematic bodies ignore gravity and contacts, so the paddle goes just where its transform is
    // put.
    paddleBody->SetIsKinematic(true);
    GameObject* ball = Ball("ball", {0, 0.5f, 0});
    ball->AddComponent<Rigidbody>();
    Advance(0.5f);
    for (int i = 0; i < 60; ++i) {
        // Moves 0.05 m per step, or 2.5 m/s. The last i is 59, which leaves the paddle at -3 +
        // 2.95 = -0.05 with its front face at x = 0.2, the bound the ball's centre has to pass.
        paddle->transform()->SetPosition({-3 + 0.05f * static_cast<float>(i), 1, 0});
        Step();
    }
    EXPECT_NEAR(paddle->transform()->position().x, -0.05f, 1e-5f);
    EXPECT_GT(ball->transform()->position().x, 0.2f);
    // Motion made through the transform does not show up as velocity on a kinematic body.
    EXPECT_EQ(paddleBody->velocity().magnitude(), 0.0f);
}

TEST_F(PhysicsBodyTest, MovePositionSweepsAKinematicBodyThatPushesADynamicOneAndTouchesIt) {
    Ground();
    GameObject* pusher = Box("pusher", {-3, 1, 0}, {0.5f, 2, 4});
    auto* pusherBody = pusher->AddComponent<Rigidbody>();
    pusherBody->SetIsKinematic(true);
    GameObject* crate = Box("crate", {0, 0.5f, 0});
    auto* crateBody = crate->AddComponent<Rigidbody>();
    Recorder* rec = Record(crate, log_);
    Advance(0.5f);  // the crate settles on the ground
    // Drops the landing on the ground, so that the later log check sees just the meeting with the
    // pusher.
    log_.clear();
    rec->enters.clear();

    // This is the i = 1 target of the sweep, -3 + 0.04, so the loop below carries on from 2.
    pusherBody->MovePosition({-2.96f, 1, 0});
    EXPECT_EQ(pusher->transform()->position().x, -3.0f) << "not before the next fixed step";
    Step();
    EXPECT_NEAR(pusher->transform()->position().x, -2.96f, 1e-5f);
    // 2 m/s to the right for three seconds: the crate is met after about 1.1 s and shoved along.
    for (int i = 2; i <= 150; ++i) {
        pusherBody->MovePosition({-3 + 0.04f * static_cast<float>(i), 1, 0});
        Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 3.0f, 1e-4f);
    ASSERT_EQ(log_, (std::vector<std::string>{"crate.CollisionEnter:pusher"}));
    // The sweep gives the pusher a speed for contacts, 0.04 m / 0.02 s = 2 m/s, although its own
    // velocity reads zero.
    EXPECT_NEAR(rec->enters[0].relativeVelocity.magnitude(), 2.0f, 0.2f) << "the pusher met it moving";
    EXPECT_GT(crate->transform()->position().x, 3.2f) << "kept ahead of the pusher";
    EXPECT_NEAR(crateBody->velocity().x, 2.0f, 0.4f);
    EXPECT_EQ(pusherBody->velocity().magnitude(), 0.0f) << "a kinematic body reads no velocity";

    const Quaternion turned = Quaternion::AngleAxis(90, Vector3::up());
    // No position target goes with this one, so the step must turn the pusher where it stands.
    pusherBody->MoveRotation(turned);
    EXPECT_EQ(pusher->transform()->rotation(), Quaternion::identity());
    Step();
    EXPECT_LT(Quaternion::Angle(pusher->transform()->rotation(), turned), 0.01f);
    EXPECT_NEAR(pusher->transform()->position().x, 3.0f, 1e-4f) << "a rotation target keeps the position";
}

TEST_F(PhysicsBodyTest, MovePositionPlacesADynamicBodyAtTheStepAndTeleportsOneOutOfTheWorld) {
    Rigidbody* body = Floating("crate", {0, 0, 0});
    body->SetVelocity({1, 0, 0});
    body->MovePosition({5, 0, 0});
    body->MovePosition({6, 0, 0});  // the later target wins
    EXPECT_EQ(body->transform()->position().x, 0.0f);
    Step();
    // The target is applied first and the step's own motion added to it: 6 + 1 × 0.02 = 6.02. The
    // jump itself must not turn into velocity.
    EXPECT_NEAR(body->transform()->position().x, 6.02f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);

    body->gameObject()->SetActive(false);
    body->MovePosition({-4, 0, 0});
    EXPECT_EQ(body->transform()->position().x, -4.0f) << "nothing steps a hidden body";
    // The body must re-enter the world at this place with its velocity kept: -5 + 0.02 = -4.98
    // after one step.
    body->MovePosition({-5, 0, 0});
    body->gameObject()->SetActive(true);
    Step();
    EXPECT_NEAR(body->transform()->position().x, -4.98f, 1e-4f);
}

TEST_F(PhysicsBodyTest, ASleepingPropStaysPutUntilSomethingHitsIt) {
    Ground();
    GameObject* prop = Box("prop", {0, 0.5f, 0});
    // Asked to sleep before its body is in the world (a script above the body on the object).
    prop->SetActive(false);
    auto* body = prop->AddComponent<Rigidbody>();
    // The request comes while the object is inactive, so it has to be remembered until activation.
    body->Sleep();
    prop->SetActive(true);
    EXPECT_TRUE(body->IsSleeping());
    Advance(1.0f);
    EXPECT_TRUE(body->IsSleeping());
    GameObject* rock = Ball("rock", {0.3f, 4, 0}, 0.3f);
    // Heavy and off centre, the rock should shift or tilt the prop. A fall of about 3 m takes
    // under 0.8 s, so the hit comes within the next second.
    rock->AddComponent<Rigidbody>()->SetMass(20);
    Advance(1.0f);
    // Adds metres of shift to degrees of tilt, so either kind of movement is enough to pass.
    EXPECT_GT(
        std::fabs(prop->transform()->position().x) + Quaternion::Angle(prop->transform()->rotation(), {}),
        0.01f);
    // Sleep can be forced on a body that may still be moving, and it clears the velocity.
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(body->velocity().magnitude(), 0.0f);
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(PhysicsBodyTest, SettingsAndVelocityCarryOverWhileTheObjectIsHidden) {
    Rigidbody* body = Floating("crate", {0, 0, 0});
    body->SetVelocity({2, 0, 0});
    body->gameObject()->SetActive(false);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);
    body->SetMass(50);
    // Replaces the stored velocity while hidden. The old 2 m/s along x must not return on
    // activation.
    body->SetVelocity({0, 0, 3});
    Advance(1.0f);
    // No time passes for a hidden body, so the new velocity has not moved it yet.
    EXPECT_EQ(body->transform()->position().z, 0.0f);
    body->gameObject()->SetActive(true);
    Advance(1.0f);
    EXPECT_NEAR(body->transform()->position().z, 3.0f, 1e-3f);
    EXPECT_EQ(body->mass(), 50.0f);
    // Switching to kinematic and back stops the body.
    body->SetIsKinematic(true);
    body->SetIsKinematic(false);
    EXPECT_EQ(body->velocity().magnitude(), 0.0f);
}

TEST_F(PhysicsBodyTest, AddingOrRemovingABodyTurnsCollidersDynamicOrStatic) {
    Ground();
    GameObject* crate = Box("crate", {0, 3, 0});
    Advance(0.5f);
    // A collider without a body is static and hangs in the air, untouched by gravity.
    EXPECT_EQ(crate->transform()->position().y, 3.0f);
    auto* body = crate->AddComponent<Rigidbody>();
    // The link exists as soon as the component is added, with no step needed.
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    Advance(0.5f);
    float falling = crate->transform()->position().y;
    // Half a second of free fall covers about 1.23 m, taking the crate from 3 to about 1.77.
    EXPECT_LT(falling, 2.0f);
    // The pointer must not be used from here on. The effects are checked after time has advanced,
    // so the test does not depend on the removal being immediate.
    Object::Destroy(body);
    Advance(0.5f);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    float stopped = crate->transform()->position().y;
    Advance(0.5f);
    EXPECT_EQ(crate->transform()->position().y, stopped);
    RaycastHit hit;
    // The collider must outlive its body: a ray from above should meet the crate before the
    // ground.
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), crate);
}

TEST_F(PhysicsBodyTest, ReparentingAColliderUnderABodyMakesItRideAlongAndBackOutLeavesItStatic) {
    Rigidbody* cart = Floating("cart", {0, 5, 0});
    GameObject* crate = Box("crate", {3, 5, 0});
    Step();
    // Reparenting keeps the world position, so the crate stays 3 m to the side of the cart and
    // travels with it to z = 2.
    crate->transform()->SetParent(cart->transform());
    cart->SetVelocity({0, 0, 2});
    Advance(1.0f);
    auto* collider = crate->GetComponent<BoxCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), cart);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 2}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(hit.rigidbody, cart);
    // For a collider under a body, the hit reports the body's transform and not the crate's own.
    EXPECT_EQ(hit.transform, cart->transform());

    crate->transform()->SetParent(nullptr);
    Advance(1.0f);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    // The cart covers 2 m/s × 2 s = 4 m in all, so losing a collider must not disturb its speed.
    EXPECT_NEAR(cart->transform()->position().z, 4.0f, 1e-3f);
    // The same ray as before: had the crate still been riding along, it would be at z = 4 and the
    // ray would miss it.
    ASSERT_TRUE(Physics::Raycast({3, 10, 2}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, collider) << "left behind where it was let go";
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsBodyTest, ARocketWithContinuousDetectionHitsAThinWallThatADiscreteOneCrosses) {
    for (CollisionDetectionMode mode :
         {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Runtime::Reset();
        // At 100 m/s the rocket moves 2 m per step, so discrete checks see it at z = 10 and z =
        // 12, while the wall spans just 10.85 to 10.95.
        GameObject* wall = Box("wall", {0, 0, 10.9f}, {6, 6, 0.1f});
        // The wall has no body of its own, yet it hears the contact. A new recorder for each mode
        // starts with an empty list.
        Recorder* seen = Record(wall, log_);
        GameObject* rocket = Ball("rocket", {0, 0, 0}, 0.1f);
        auto* body = rocket->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(mode);
        body->SetVelocity({0, 0, 100});
        Advance(0.5f);
        if (mode == CollisionDetectionMode::Discrete) {
            EXPECT_TRUE(seen->enters.empty());
            EXPECT_GT(rocket->transform()->position().z, 20.0f);
        } else {
            ASSERT_EQ(seen->enters.size(), 1u);
            EXPECT_LT(rocket->transform()->position().z, 11.0f);
        }
    }
}

TEST_F(PhysicsBodyTest, ABoxRestsOnATriangleMeshFloor) {
    GameObject* floor = GameObject::Create("floor");
    // Two triangles form a 20 m square, wound so that their normals face up. Their shared diagonal
    // runs through the origin, so the crate lands across the seam.
    floor->AddComponent<MeshCollider>()->SetMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
                                                 {0, 1, 2, 0, 2, 3});
    GameObject* crate = Box("crate", {0, 2, 0});
    crate->AddComponent<Rigidbody>();
    Advance(3.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodyTest, AnInstantiatedCopyGetsItsOwnBody) {
    GameObject* original = Box("crate", {0, 2, 0});
    auto* body = original->AddComponent<Rigidbody>();
    body->SetMass(7);
    // Resized after the body was added, so the body must pick up the new shape. The taller box
    // rests with its centre at y = 1 instead of 0.5, and the copy has to do the same.
    original->GetComponent<BoxCollider>()->SetSize({1, 2, 1});
    Ground();
    GameObject* copy = Object::Instantiate(original, {5, 2, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    auto* copyBody = copy->GetComponent<Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(copyBody->mass(), 7.0f);
    Advance(2.0f);
    EXPECT_NEAR(original->transform()->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(copy->transform()->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(copy->transform()->position().x, 5.0f, 0.01f);
}

// The world after three seconds of a pile of mixed bodies falling on each other.
std::uint64_t SimulatePile() {
    // Both runs must start from an empty world, or leftovers from the first would change the
    // second.
    Runtime::Reset();
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<Transform*> moving;
    for (int i = 0; i < 30; ++i) {
        // Sideways offsets are smaller than the bodies while heights rise by 0.9, so they drop
        // onto one another. For example, i = 5 is a ball at (1.4, 5.5, 0.4) with mass 2.
        Vector3 at{static_cast<float>(i % 3) * 0.7f, 1.0f + static_cast<float>(i) * 0.9f,
                   static_cast<float>(i % 2) * 0.4f};
        GameObject* go = i % 2 ? Ball("ball", at, 0.4f) : Box("box", at, {0.8f, 0.8f, 0.8f});
        // Varied tilts and masses from 1 to 4 make the contacts irregular, so a change in solving
        // order is more likely to show.
        go->transform()->SetRotation(
            Quaternion::Euler(static_cast<float>(i) * 7.0f, static_cast<float>(i) * 13.0f, 0));
        go->AddComponent<Rigidbody>()->SetMass(1.0f + static_cast<float>(i % 4));
        moving.push_back(go->transform());
    }
    Runtime::Advance(3.0f);
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](float f) {
        std::uint32_t bits;
        // Copies the raw bits, so a difference in a float's last place changes the input to the
        // hash. A pointer cast would break the aliasing rules.
        std::memcpy(&bits, &f, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    // The hash depends on order, so bodies are visited in the order they were created.
    for (Transform* t : moving) {
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            mix(f);
        }
    }
    return hash;
}

TEST_F(PhysicsBodyTest, TheSameInputsGiveTheSameWorldBitForBit) {
    std::uint64_t first = SimulatePile();
    std::uint64_t second = SimulatePile();
    // No tolerance is allowed: stepping must not depend on memory addresses or on state left from
    // the first run.
    EXPECT_EQ(first, second);
}

}  // namespace
