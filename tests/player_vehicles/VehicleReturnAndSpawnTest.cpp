/*
 * Exercises the spawners and the distance checks that take vehicles back. Points and inactive
 * pooled vehicles are set out first, the player is then moved near the points and time advanced,
 * and a placement pass shows up in four places: the spawner's list, the counter in gc, the pool's
 * child count and the points' colliders. Moving the player far away runs the way back. The last
 * test rides and leaves a vehicle, then stands the player just inside or just outside 50 m.
 */
#include <cmath>
#include <string>

#include "flow/A_MPooler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "player_vehicles/A_JetPackSpawner.h"
#include "player_vehicles/MHeliSpawner.h"
#include "player_vehicles/MPlayerCarSpawner.h"
#include "tests/player_vehicles/VehicleTestWorld.h"

namespace drivetest {
namespace {

using content::FlyerKind;

constexpr int kPointLayer = 22;

class SpawnTest : public VehicleTest {
protected:
    /// `n` spawn points on a ring of 20 m around (0, 0, 60), away from the player's start.
    void Points(int n, int layer = kPointLayer) {
        for (int i = 0; i < n; ++i) {
            auto* p = GameObject::Create("Point " + std::to_string(i));
            p->SetLayer(layer);
            // Spreads the points evenly over the circle: n = 2 gives (20, 60) and (-20, 60) in x
            // and z. With n = 0 the loop does not run, so nothing is divided by zero.
            const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
            p->transform()->SetPosition({20.0f * std::cos(a), 0.6f, 60.0f + 20.0f * std::sin(a)});
            auto* sphere = p->AddComponent<SphereCollider>();
            sphere->SetIsTrigger(true);
            sphere->SetRadius(1.0f);
            points.push_back(p->transform());
        }
    }
    /// `n` bikes waiting, inactive, under the player-car pool.
    void PoolBikes(int n) {
        for (int i = 0; i < n; ++i) {
            auto* bike = GameObject::Create("PooledBike " + std::to_string(i), gc->playerCarPool);
            bike->SetActive(false);
            content::BuildBike(*bike);
        }
    }
    game::MPlayerCarSpawner* CarSpawner(float radius = 40.0f) {
        auto* s = GameObject::Create("MPlayerCarSpawner")->AddComponent<game::MPlayerCarSpawner>();
        s->radius = radius;
        // The mask holds one bit per layer: 1 << 22 is 4194304. Like the radius it is set before
        // time advances, so the first pass already uses it.
        s->ignoreMask = 1 << kPointLayer;
        return s;
    }
    // An enabled sphere collider marks a free point; reserving one disables it. The point must
    // carry the collider that Points() adds.
    static bool PointFree(Transform* p) { return p->gameObject()->GetComponent<SphereCollider>()->enabled(); }

    std::vector<Transform*> points;
};

struct PassCase {
    int points, pooled, counter, placed;
};

class SpawnPass : public SpawnTest, public testing::WithParamInterface<PassCase> {};

TEST_P(SpawnPass, APlacementPassPlacesWhatThePointsThePoolAndTheCounterAllow) {
    const PassCase c = GetParam();
    Points(c.points);
    PoolBikes(c.pooled);
    gc->spawnedPlayerCars = c.counter;
    character()->SetPosition({0.0f, 0.0f, 60.0f});
    game::MPlayerCarSpawner* spawner = CarSpawner();
    Advance(2.1f);
    EXPECT_EQ(static_cast<int>(spawner->playerSpawnedCars.size()), c.placed);
    EXPECT_EQ(gc->spawnedPlayerCars, c.counter + c.placed);
    EXPECT_EQ(gc->playerCarPool->childCount(), c.pooled - c.placed);
    int taken = 0;
    for (Transform* p : points)
        taken += !PointFree(p);
    EXPECT_EQ(taken, c.placed) << "each placed vehicle holds its own point";
    for (auto& v : spawner->playerSpawnedCars) {
        EXPECT_TRUE(v->activeSelf());
        EXPECT_FALSE(v->GetComponent<game::WLNDriveSource>()->CheateMode)
            << "placed vehicles go through the ad gate";
    }
}

// The expected number is the smallest of points, pooled and 4 - counter: 7, 6 and 4 - 0 give 4; 7,
// 6 and 4 - 3 give 1. The last two rows check zero, once from a full counter and once from no
// points.
INSTANTIATE_TEST_SUITE_P(Passes, SpawnPass,
                         testing::Values(PassCase{7, 6, 0, 4},  // the counter stops it at four out
                                         PassCase{2, 6, 0, 2},  // as many as free points
                                         PassCase{7, 2, 0, 2},  // as many as the pool holds
                                         PassCase{7, 6, 3, 1},  // one more while the counter is at most 3
                                         PassCase{7, 6, 4, 0}, PassCase{0, 6, 0, 0}));

TEST_F(SpawnTest, TakenBackFarAwayAVehicleGetsItsCheatFlagAndItsPointIsFreedThreeSecondsLater) {
    Points(2);
    PoolBikes(1);
    character()->SetPosition({0.0f, 0.0f, 60.0f});
    game::MPlayerCarSpawner* spawner = CarSpawner();
    Advance(2.1f);
    ASSERT_EQ(spawner->playerSpawnedCars.size(), 1u);
    GameObject* bike = spawner->playerSpawnedCars[0];
    Transform* held = bike->GetComponent<game::WLNDriveSource>()->reservedPos;
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(PointFree(held));

    character()->SetPosition({0.0f, 0.0f, 200.0f});
    Advance(1.1f);
    EXPECT_TRUE(spawner->playerSpawnedCars.empty());
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_EQ(bike->transform()->parent(), gc->playerCarPool.Get());
    EXPECT_TRUE(bike->GetComponent<game::WLNDriveSource>()->CheateMode);
    EXPECT_EQ(gc->spawnedPlayerCars, 0) << "a placed vehicle lowers the counter once";
    // The switch-off fell somewhere in the 1.1 s above. After this step at most 2.6 s have passed
    // since then, after the next at least 3.1 s, so the two checks lie on either side of three
    // seconds whenever it happened.
    Advance(1.5f);
    EXPECT_FALSE(PointFree(held)) << "not before three seconds";
    Advance(1.6f);
    EXPECT_TRUE(PointFree(held));

    character()->SetPosition({0.0f, 0.0f, 60.0f});
    Advance(2.1f);
    EXPECT_FALSE(bike->GetComponent<game::WLNDriveSource>()->CheateMode) << "placing clears it";
}

TEST_F(SpawnTest, AVehiclePlacedAgainWithinThreeSecondsFreesTheOldPointAndKeepsTheNewOne) {
    Points(2);
    game::WLNDriveSource* bike = SpawnBike({0, 0.6f, 100});
    bike->ReservePoint(points[0]);
    bike->gameObject()->SetActive(false);
    Advance(1.0f);
    bike->gameObject()->SetActive(true);
    bike->ReservePoint(points[1]);
    // Now 3.5 s after switch-off and 2.5 s after the new reservation, the delayed release has run.
    // Were it to free the point held at that moment rather than the one held at switch-off,
    // points[1] would be lost.
    Advance(2.5f);
    EXPECT_TRUE(PointFree(points[0])) << "the point held at switch-off";
    EXPECT_FALSE(PointFree(points[1]));
    EXPECT_EQ(bike->reservedPos.Get(), points[1]);
}

TEST_F(SpawnTest, ACarNoSpawnerPlacedDoesNotLowerTheCounterWhenSwitchedOff) {
    VKTDriveSource* parked = SpawnCar({.kind = content::CarKind::Player});
    gc->spawnedPlayerCars = 0;
    // Lowering the counter here would leave it at -1, and the spawner would then place 4 + 1 = 5
    // vehicles. Seven points and six bikes leave the counter as the tightest limit.
    parked->gameObject()->SetActive(false);
    EXPECT_EQ(gc->spawnedPlayerCars, 0);
    Points(7);
    PoolBikes(6);
    character()->SetPosition({0.0f, 0.0f, 60.0f});
    game::MPlayerCarSpawner* spawner = CarSpawner();
    Advance(2.1f);
    EXPECT_EQ(spawner->playerSpawnedCars.size(), 4u) << "still four out, not five";
}

TEST_F(SpawnTest, NoMoreThanFourJetpacksArePlacedInOneSceneLoad) {
    Points(3, 24);
    for (int i = 0; i < 6; ++i) {
        auto* jet = GameObject::Create("PooledJet " + std::to_string(i), gc->jetPackCarPool);
        jet->SetActive(false);
        content::BuildFlyer(*jet, FlyerKind::JetPack);
    }
    auto* spawner = GameObject::Create("A_JetPackSpawner")->AddComponent<game::A_JetPackSpawner>();
    spawner->radius = 40.0f;
    spawner->ignoreMask = 1 << 24;
    character()->SetPosition({0.0f, 0.0f, 60.0f});
    Advance(3.1f);
    EXPECT_EQ(spawner->jetSpawned.size(), 3u);
    // Three were placed, so the counter stands at 3. Taking them back leaves it there, and the
    // next stay near the points can add just one, to 4, although more points and jetpacks are
    // there.
    character()->SetPosition({0.0f, 0.0f, 300.0f});
    Advance(5.0f);
    EXPECT_TRUE(spawner->jetSpawned.empty()) << "taken back";
    character()->SetPosition({0.0f, 0.0f, 60.0f});
    Advance(6.1f);
    EXPECT_EQ(spawner->jetSpawned.size(), 1u) << "one more: the counter is never lowered";
    EXPECT_EQ(gc->spawnedJetPacks, 4);
}

// --- the distance watches ----------------------------------------------------------------------

struct WatchCase {
    const char* kind;
    float distance;
    bool returned;
};

class DistanceWatch : public VehicleTest, public testing::WithParamInterface<WatchCase> {};

TEST_P(DistanceWatch, ALeftVehicleReturnsOnlyBeyondFiftyMetres) {
    const WatchCase c = GetParam();
    const std::string kind = c.kind;
    GameObject* vehicle = kind == "bike"      ? SpawnBike()->gameObject()
                          : kind == "tank"    ? SpawnTank(true)->gameObject()
                          : kind == "jetpack" ? SpawnFlyer(FlyerKind::JetPack)->gameObject()
                                              : SpawnFlyer(FlyerKind::Helicopter)->gameObject();
    const Vector3 start = vehicle->transform()->position();
    ASSERT_TRUE(BoardVehicle(vehicle));
    if (kind == "jetpack") {
        // Flies the jetpack away from where it woke, since its return to that place is what is
        // checked; without the flight, a jetpack that was never moved back would pass.
        climb->SetValue(1.0f);
        Advance(1.0f);
        climb->SetValue(0.0f);
        kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 1.0f);
        Advance(1.5f);
        kits::TouchInput::ReleaseAll();
    }
    ASSERT_TRUE(LeaveVehicle());
    Advance(3.0f);  // settle
    const Vector3 at = vehicle->transform()->position();
    // The distance is measured in three dimensions, so the height difference is taken out of the
    // flat offset. With 49.995 m and dy = 1 the flat part is 49.985; using 49.995 flat would give
    // 50.005 and cross the limit. dy must not exceed the distance, or the root has no real value.
    const float dy = character()->position().y - at.y;
    const float flat = std::sqrt(c.distance * c.distance - dy * dy);
    character()->SetPosition({at.x + flat, character()->position().y, at.z});
    Advance(2.5f);
    if (!c.returned) {
        EXPECT_TRUE(vehicle->activeSelf());
        EXPECT_LT(Vector3::Distance(vehicle->transform()->position(), at), 0.1f);
        return;
    }
    if (kind == "jetpack") {
        EXPECT_TRUE(vehicle->activeSelf()) << "a jetpack stays out";
        EXPECT_LT(Vector3::Distance(vehicle->transform()->position(), start), 0.01f) << "back where it woke";
        EXPECT_TRUE(log.Contains("Far Dist"));
    } else {
        EXPECT_FALSE(vehicle->activeSelf());
        EXPECT_EQ(vehicle->transform()->parent(),
                  kind == "helicopter" ? gc->heliPool.Get() : gc->playerCarPool.Get());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DistanceWatch,
    testing::Values(WatchCase{"bike", 49.995f, false}, WatchCase{"bike", 50.01f, true},
                    WatchCase{"tank", 49.995f, false}, WatchCase{"tank", 50.01f, true},
                    WatchCase{"jetpack", 49.995f, false}, WatchCase{"jetpack", 50.01f, true},
                    WatchCase{"helicopter", 49.995f, false}, WatchCase{"helicopter", 50.01f, true}),
    [](const testing::TestParamInfo<WatchCase>& info) {
        // Gives names such as bike_AtFifty and jetpack_Beyond. GoogleTest needs them unique and
        // made of letters, digits and underscores, so kind may not contain spaces.
        return std::string(info.param.kind) + (info.param.returned ? "_Beyond" : "_AtFifty");
    });

}  // namespace
}  // namespace drivetest
