/*
 * Checks that a spline path passes through its control points and measures distance along the
 * curve, and that a follower flies it in scaled game time. The fixture builds a path from child
 * objects and hands it to a follower on another object; a test then calls StartFollowing, steps
 * the clock with Advance and reads the transform. The time scale is shared by the whole engine, so
 * the pause test has to put it back to 1 before the flight can go on.
 */
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/SplineFollower.h"
#include "platform/kits/SplinePath.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class KitsSplineFollower : public GameTest {
protected:
    // The path gets no point list: the child objects, made in list order, are its only source, so
    // they must exist before the component is added.
    kits::SplinePath* PathThrough(std::initializer_list<Vector3> points) {
        auto* go = GameObject::Create("CameraPath");
        for (const Vector3& p : points)
            GameObject::Create("Point", go->transform())->transform()->SetPosition(p);
        return go->AddComponent<kits::SplinePath>();
    }
    kits::SplineFollower* Follower(kits::SplinePath* path, float speed) {
        auto* follower = GameObject::Create("Camera")->AddComponent<kits::SplineFollower>();
        follower->path = path;
        follower->speed = speed;
        return follower;
    }
};

TEST_F(KitsSplineFollower, APathPassesThroughEveryPointAndAStraightOneMeasuresItsLegs) {
    kits::SplinePath* straight = PathThrough({{0, 0, 0}, {10, 0, 0}, {30, 0, 0}});
    EXPECT_NEAR(straight->length(), 30.0f, 0.05f);
    EXPECT_NEAR(Vector3::Distance(straight->PointAt(15.0f), {15, 0, 0}), 0.0f, 0.1f);
    EXPECT_NEAR(straight->DirectionAt(29.9f).x, 1.0f, 1e-3f);

    kits::SplinePath* bend = PathThrough({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 5, 10}});
    // The chords add up to 10 + 10 + 11.2 = 31.2, so 28 is a loose lower bound.
    EXPECT_GT(bend->length(), 28.0f) << "a curve is no shorter than its chords";
    // Every control point lies on the curve.
    for (const Vector3& p : bend->points()) {
        float best = 1e9f;
        // With samples 0.05 apart, a point inside the curve is at most about 0.025 from the
        // nearest one, which fits the 0.05 tolerance.
        for (float d = 0.0f; d <= bend->length(); d += 0.05f)
            best = std::fmin(best, Vector3::Distance(bend->PointAt(d), p));
        EXPECT_LT(best, 0.05f) << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_EQ(bend->PointAt(-5.0f), (Vector3{0, 0, 0})) << "kept to the start";
    EXPECT_EQ(bend->PointAt(1e6f), (Vector3{0, 5, 10})) << "kept to the end";
}

TEST_F(KitsSplineFollower, TheFollowerFliesAtItsSpeedInGameTimeFacingAheadAndStopsAtTheEnd) {
    kits::SplineFollower* follower = Follower(PathThrough({{0, 10, 0}, {0, 10, 20}, {0, 10, 40}}), 10.0f);
    follower->StartFollowing();
    EXPECT_EQ(follower->transform()->position(), (Vector3{0, 10, 0}));
    Advance(1.0f);
    EXPECT_NEAR(follower->transform()->position().z, 10.0f, 0.3f);
    EXPECT_GT(follower->transform()->forward().z, 0.99f);
    engine::Time::SetTimeScale(0.0f);
    Advance(3.0f);
    // Were the pause ignored, three more seconds at speed 10 would have brought it to the end at z
    // 40.
    EXPECT_NEAR(follower->transform()->position().z, 10.0f, 0.3f) << "paused with the game";
    engine::Time::SetTimeScale(1.0f);
    // The remaining 30 units take 3 s, so 5 s also shows that it does not overshoot.
    Advance(5.0f);
    EXPECT_FALSE(follower->isFollowing());
    EXPECT_NEAR(follower->transform()->position().z, 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(follower->progress(), 1.0f);

    follower->StartFollowing();  // again from the start
    EXPECT_TRUE(follower->isFollowing());
    EXPECT_EQ(follower->transform()->position(), (Vector3{0, 10, 0}));
}

TEST_F(KitsSplineFollower, ALoopStartsOverATargetIsFacedAndNoPathLeavesItStill) {
    kits::SplineFollower* follower = Follower(PathThrough({{0, 0, 0}, {10, 0, 0}}), 4.0f);
    auto* target = GameObject::Create("Target");
    target->transform()->SetPosition({5, 0, -20});
    follower->lookAt = target->transform();
    follower->loop = true;
    follower->StartFollowing();
    Advance(3.0f);  // 12 m along a 10 m path
    EXPECT_TRUE(follower->isFollowing());
    EXPECT_NEAR(follower->transform()->position().x, 2.0f, 0.3f);
    // From x 2 the target lies along (3, 0, -20), a forward z of about -0.99; facing along the
    // path would give 0.
    EXPECT_LT(follower->transform()->forward().z, -0.9f) << "it looks at the target";

    kits::SplineFollower* lost = Follower(nullptr, 4.0f);
    lost->transform()->SetPosition({1, 2, 3});
    lost->StartFollowing();
    Advance(1.0f);
    EXPECT_FALSE(lost->isFollowing());
    EXPECT_EQ(lost->transform()->position(), (Vector3{1, 2, 3}));
}

}  // namespace
