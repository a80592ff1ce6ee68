/*
 * Checks the edges of the open world: rays look for the rim walls and the ground beside them, the
 * player walks against the rim, and the player and a car are dropped below the kill height. The
 * fixture lets one second of game time pass before each test body.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/physics/Physics.h"
#include "tests/flow/OpenWorldFixture.h"

namespace {

using engine::Vector3;

class CityEdges : public OpenWorldTest {
protected:
    CityEdges() { Advance(1.0f); }
    kits::UltimateCharacterLocomotion* loco() {
        return gc().player->gameObject()->GetComponent<kits::UltimateCharacterLocomotion>();
    }
};

TEST_F(CityEdges, GroundReachesTheRimWallsAllRound) {
    for (const Vector3& out : {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 0, -1}}) {
        engine::RaycastHit wall;
        ASSERT_TRUE(engine::Physics::Raycast(Vector3{0, 1, 0}, out, wall, 400.0f)) << out.x << " " << out.z;
        EXPECT_NEAR(wall.distance, 150.0f, 0.01f);
        // The wall is hit at height 1, so this point is half a unit inside it at height 6. A ray
        // of 7 from there reaches down to -1 and so meets ground at height 0.
        const Vector3 foot = wall.point - out * 0.5f + Vector3{0, 5, 0};
        EXPECT_TRUE(engine::Physics::Raycast(foot, Vector3::down(), 7.0f)) << "ground up to the wall";
    }
}

TEST_F(CityEdges, TheRimStopsAWalker) {
    gc().player->SetPosition({140, 0, -30});
    loco()->Stop();
    ASSERT_TRUE(loco()->SetDestination({400, 0, -30}));
    Advance(10.0f);
    const Vector3 at = gc().player->position();
    // The target at x = 400 lies beyond the wall at 150, so the walker must end between 149 and
    // 149.7.
    EXPECT_LT(at.x, 150.0f - 0.3f);
    EXPECT_GT(at.x, 149.0f);
    EXPECT_NEAR(at.y, 0.0f, 0.01f);
}

TEST_F(CityEdges, WhatFallsBelowTheKillHeightIsPutBack) {
    engine::GameObject* car = Named("PlayerCar");
    ASSERT_NE(car, nullptr);
    const Vector3 start = gc().player->position();
    gc().player->SetPosition({40, -30, 40});
    car->transform()->SetPosition({60, -25, 60});
    Advance(0.5f);
    EXPECT_EQ(gc().player->position(), start) << "the player respawns";
    EXPECT_FALSE(car->activeSelf()) << "the car goes out of the world";
    // The car is hidden at once but returns to its pool later, hence the second, longer wait.
    Advance(12.0f);
    EXPECT_EQ(car->transform()->parent(), gc().playerCarPool.Get()) << "and back to its pool";
    EXPECT_TRUE(log.Contains("KillHeight: PlayerCar fell out of the world"));
}

}  // namespace
