/*
 * Walks a character into walls, kerbs, ramps, cars and drops and checks where its feet end up. The
 * fixture builds a capsule on a kinematic body moved by UltimateCharacterLocomotion; Walk sets a
 * destination, runs frames until it is reached or time is up, and reports which. Obstacles runs
 * that one walk over a table of scenes, while the remaining tests cover falling, being hit by a
 * moving body, and death and revival.
 */
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Ability.h"
#include "platform/kits/Health.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "tests/platform/PhysicsTestSupport.h"

namespace {

using namespace engine;

/// A walk on flat ground from the origin toward an obstacle, as the player's character is built:
/// a 1.8 m capsule of radius 0.35 on a kinematic body.
class CharacterControllerTest : public GameTest {
protected:
    CharacterControllerTest() {
        physics_test::Box("ground", {0, -0.5f, 0}, {200, 1, 200});
        character_ = GameObject::Create("Character");
        // Inactive until the capsule, body and locomotion are all attached and sized.
        character_->SetActive(false);
        auto* capsule = character_->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        // Half the height, so the capsule's bottom sits at the object's origin. This is what lets
        // feet() return the transform's position as it is.
        capsule->SetCenter({0, 0.9f, 0});
        character_->AddComponent<Rigidbody>()->SetIsKinematic(true);
        loco_ = character_->AddComponent<kits::UltimateCharacterLocomotion>();
        character_->SetActive(true);
    }

    /// Walks toward (x, z) for at most `seconds`; true when it got there.
    bool Walk(float x, float z, float seconds) {
        // A refused destination is recorded as a failure. The loop would then end at once with
        // nothing to walk to, and the result would read as arrived.
        EXPECT_TRUE(loco_->SetDestination({x, 0, z}));
        for (float t = 0; t < seconds && loco_->hasDestination(); t += 1.0f / 60.0f)
            Frame();
        // Read before Stop, so the answer reflects the walk alone and not what Stop does to the
        // destination.
        const bool arrived = !loco_->hasDestination();
        loco_->Stop();
        return arrived;
    }
    Vector3 feet() const { return character_->transform()->position(); }

    GameObject* character_ = nullptr;
    kits::UltimateCharacterLocomotion* loco_ = nullptr;
};

/// A ramp rising along +x from the ground at x = `foot`, `degrees` steep.
GameObject* Ramp(float foot, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float half = 4.0f, thick = 0.1f;
    // Places the centre so that the lower edge of the top face lands exactly on (foot, 0). From
    // that edge it goes `half` up the slope and `thick` down along the face's normal. For foot 2
    // and 25 degrees the centre is at about (5.67, 1.60). The surface height at x is then (x -
    // foot) * tan(degrees), which the 25 degree row uses: 3 * tan 25, about 1.40, at x = 5.
    GameObject* ramp = physics_test::Box(
        "ramp",
        {foot + half * std::cos(a) + thick * std::sin(a), half * std::sin(a) - thick * std::cos(a), 0},
        {2 * half, 2 * thick, 6});
    // The box is made level and then turned about its own centre, which is why the centre above is
    // worked out for the tilted position.
    ramp->transform()->SetRotation(Quaternion::Euler(0, 0, degrees));
    return ramp;
}

// One row of the table. `build` is a function because the rows are created when the tests are
// registered, before a fixture has set up a world to put the obstacle in. Only x and z of `to` are
// used.
struct ObstacleCase {
    const char* what;
    std::function<void()> build;
    Vector3 to;
    bool arrives;
    // Where the walk ends, each within `near`.
    Vector3 end;
    float near;
};

class Obstacles : public CharacterControllerTest, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(Obstacles, TheCharacterMeetsTheWorldAsAPlayerExpects) {
    const ObstacleCase& c = GetParam();
    c.build();
    // Gives the new obstacle one frame in the world before the walk starts.
    Frame();
    EXPECT_EQ(Walk(c.to.x, c.to.z, 12.0f), c.arrives) << c.what;
    EXPECT_NEAR(feet().x, c.end.x, c.near) << c.what;
    EXPECT_NEAR(feet().y, c.end.y, c.near) << c.what;
    EXPECT_NEAR(feet().z, c.end.z, c.near) << c.what;
}

// Tests are named Case0, Case1 and so on, because the descriptions contain spaces and points,
// which test names may not. Each check prints the description instead.
INSTANTIATE_TEST_SUITE_P(
    Table, Obstacles,
    testing::Values(ObstacleCase{"a wall stops it a radius short",
                                 [] {
                                     // The near face is at 4 - 0.2 = 3.8, and the capsule's radius
                                     // keeps the feet 0.35 short of it, at 3.45.
                                     physics_test::Box("wall", {4, 1.5f, 0}, {0.4f, 3, 20});
                                 },
                                 {8, 0, 0},
                                 false,
                                 {4 - 0.2f - 0.35f, 0, 0},
                                 0.08f},
                    ObstacleCase{"walking at a wall diagonally slides along it",
                                 [] {
                                     // The wall blocks z at 3 - 0.2 - 0.35 = 2.45 but leaves x
                                     // free, so the walk gets to x = 6 and still does not arrive.
                                     physics_test::Box("wall", {0, 1.5f, 3}, {40, 3, 0.4f});
                                 },
                                 {6, 0, 6},
                                 false,
                                 {6, 0, 3 - 0.2f - 0.35f},
                                 0.08f},
                    ObstacleCase{"a 0.3 m kerb is climbed",
                                 [] {
                                     // The top is at 0.3 and the front edge at x = 4, so at x = 6
                                     // the feet stand well onto the kerb.
                                     physics_test::Box("kerb", {6, 0.15f, 0}, {4, 0.3f, 20});
                                 },
                                 {6, 0, 0},
                                 true,
                                 {6, 0.3f, 0},
                                 0.01f},
                    ObstacleCase{"a 0.5 m ledge is not",
                                 [] {
                                     // Same footprint as the kerb but 0.5 high. The two rows
                                     // together place the step limit between 0.3 and 0.5, and here
                                     // the feet stop at 4 - 0.35 = 3.65.
                                     physics_test::Box("ledge", {6, 0.25f, 0}, {4, 0.5f, 20});
                                 },
                                 {6, 0, 0},
                                 false,
                                 {4 - 0.35f, 0, 0},
                                 0.08f},
                    ObstacleCase{
                        "a car is neither climbed nor walked through",
                        [] {
                            GameObject* car = physics_test::Box("car", {4, 0.73f, 0}, {1.9f, 1.45f, 4.6f});
                            // A dynamic body, unlike the walls, so it could be pushed. The near
                            // side is at 4 - 0.95 = 3.05 and the feet should stop at 2.70, with a
                            // slightly wider margin.
                            car->AddComponent<Rigidbody>()->SetMass(1200.0f);
                        },
                        {8, 0, 0},
                        false,
                        {4 - 0.95f - 0.35f, 0, 0},
                        0.1f},
                    ObstacleCase{"a 25 degree ramp is walked up",
                                 [] { Ramp(2, 25); },
                                 {5, 0, 0},
                                 true,
                                 {5, 3 * std::tan(25 * Mathf::Deg2Rad), 0},
                                 0.1f},
                    ObstacleCase{"a 60 degree ramp stops it within a step of its foot",
                                 [] { Ramp(2, 60); },
                                 {5, 0, 0},
                                 false,
                                 {1.85f, 0.2f, 0},
                                 0.2f},
                    ObstacleCase{"off a 2 m platform it falls and walks on below",
                                 [] {
                                     physics_test::Box("platform", {0, 1, 0}, {3, 2, 3});
                                 },
                                 {6, 0, 0},
                                 true,
                                 {6, 0, 0},
                                 0.01f}),
    [](const testing::TestParamInfo<ObstacleCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(CharacterControllerTest, WalkingIntoAParkedCarMovesItNoMoreThanAFewCentimetres) {
    GameObject* car = physics_test::Box("car", {3, 0.73f, 0}, {1.9f, 1.45f, 4.6f});
    car->AddComponent<Rigidbody>()->SetMass(1200.0f);
    Advance(1.0f);  // settled on the ground
    // Measured after the second of settling, so the small drop onto the ground does not count as
    // movement caused by the walker.
    const Vector3 parked = car->transform()->position();
    EXPECT_FALSE(Walk(8, 0, 6.0f));
    EXPECT_LT(Vector3::Distance(car->transform()->position(), parked), 0.03f);
    EXPECT_NEAR(feet().y, 0.0f, 0.01f) << "not up on its roof";
}

TEST_F(CharacterControllerTest, WithoutGroundItFallsAndLandsWhereTheGroundIs) {
    // Lifted off the ground with no walk under way, so what follows is the fall alone.
    character_->transform()->SetPosition({0, 6, 0});
    loco_->Stop();
    bool fell = false;
    for (int i = 0; i < 120; ++i) {
        Frame();
        // Latches: being off the ground in one frame is enough. Without it the test could not tell
        // a fall from a character that was grounded throughout.
        fell |= !loco_->isGrounded();
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(loco_->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.01f);
}

TEST_F(CharacterControllerTest, AMovingBodyStillMeetsTheCharactersCapsule) {
    // Level with the middle of the capsule, with gravity off so that it stays there. The gap is 3
    // - 0.3 - 0.35 = 2.35 m, which 6 m/s covers in about 0.4 s, well within the second simulated.
    GameObject* ball = physics_test::Ball("ball", {0, 0.9f, 3}, 0.3f);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, -6});
    auto* recorder = ball->AddComponent<physics_test::Recorder>();
    std::vector<std::string> calls;
    recorder->out = &calls;
    recorder->id = "ball";
    Advance(1.0f);
    // The recorder writes its own id, the event and the other object's name, so this entry shows
    // the ball was told of the character.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ball.CollisionEnter:Character"), calls.end());
    // With nothing in its way the ball would be at z = -3 by now.
    EXPECT_GT(ball->transform()->position().z, 0.0f) << "it does not pass through";
}

/// Stands for boarding a vehicle: an ability anything may start.
class Board : public kits::Ability {};

TEST_F(CharacterControllerTest, ADeadCharacterStopsWalkingAndStartsNothingUntilRevived) {
    auto* health = character_->AddComponent<kits::Health>();
    auto* board = character_->AddComponent<Board>();
    ASSERT_TRUE(loco_->SetDestination({10, 0, 0}));
    Advance(1.0f);
    // Killed in the middle of a walk, so the standing destination has to be dropped as well as new
    // requests refused.
    health->ImmediateDeath();
    const Vector3 fell = feet();
    Advance(2.0f);
    EXPECT_LT(Vector3::Distance(feet(), fell), 0.01f) << "the walk under way ends where he fell";
    EXPECT_FALSE(loco_->hasDestination());
    EXPECT_FALSE(loco_->SetDestination({10, 0, 0}));
    EXPECT_FALSE(loco_->TryStartAbility(board)) << "a dead player boards nothing";

    health->ResetMe();
    EXPECT_TRUE(loco_->TryStartAbility(board));
    // The ability is ended before the walk, so the last check depends on the revival alone.
    loco_->TryStopAbility(board, true);
    EXPECT_TRUE(Walk(10, 0, 8.0f)) << "revived, he walks again";
}

}  // namespace
