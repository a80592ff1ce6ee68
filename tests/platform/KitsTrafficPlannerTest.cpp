#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/kits/LoopPath.h"
#include "platform/kits/TrafficPlanner.h"

using engine::Vector3;
using kits::GroundDistance;
using kits::LoopPath;
using kits::TrafficPassInput;
using kits::TrafficPlanner;
using kits::TrafficSlotState;

namespace {

// A 200 m square loop wholly at negative coordinates, so vehicles sit on both sides of the
// planner's grid cells and of zero.
std::shared_ptr<const LoopPath> Square() {
    return std::make_shared<const LoopPath>(
        std::vector<Vector3>{{-200, 0, -200}, {0, 0, -200}, {0, 0, 0}, {-200, 0, 0}});
}

TrafficPassInput OneLane(const Vector3& centre) {
    TrafficPassInput in;
    in.centre = centre;
    in.lanes = {Square()};
    in.laneOpen = {1};
    return in;
}

TrafficSlotState Driving(const LoopPath& lane, float along, float sideways = 0.0f) {
    TrafficSlotState s;
    s.filled = true;
    s.active = true;
    s.lane = 0;
    s.distanceAlong = lane.Wrap(along);
    s.position = lane.PointAt(along) + Vector3{0, 0, sideways};
    return s;
}

TEST(TrafficPlannerTest, ACarBrakesForWhatStandsInItsLaneAShortWayAhead) {
    struct Case {
        const char* what;
        float me, other, sideways;
        bool blocked;
    };
    // The first side runs along +x at z = -200; its corner is 200 m along.
    const Case cases[] = {
        {"close ahead", 10, 15, 0, true},
        {"just within the brake distance", 10, 25.9f, 0, true},
        {"beyond the brake distance", 10, 26.5f, 0, false},
        {"behind", 10, 7, 0, false},
        {"ahead beside the lane", 10, 18, 2.5f, false},
        {"ahead within the lane's width", 10, 18, 1.5f, true},
        {"ahead round the corner", 195, 205, 0, true},
        {"ahead across the loop's start", 795, 803, 0, true},
        {"far along the lane", 10, 120, 0, false},
    };
    for (const Case& c : cases) {
        TrafficPassInput in = OneLane({1000, 0, 1000});  // the player far away
        const LoopPath& lane = *in.lanes[0];
        in.slots = {Driving(lane, c.me), Driving(lane, c.other, c.sideways)};
        const kits::TrafficPassResult plan = TrafficPlanner::Plan(in);
        ASSERT_EQ(plan.blocked.size(), 2u);
        EXPECT_EQ(plan.blocked[0] != 0, c.blocked) << c.what;
    }
}

// More parked cars than the ring has room for: every spot taken is clear of every other vehicle,
// and the pass stops only when no spot is left clear.
TEST(TrafficPlannerTest, APoolLargerThanTheRingFillsEveryFreeSpotAndNoMore) {
    TrafficPassInput in = OneLane({-100, 0, -200});
    const LoopPath& lane = *in.lanes[0];
    in.pass = 3;
    in.slots.push_back(Driving(lane, 60));  // already in traffic, inside the ring
    for (int i = 0; i < 1200; ++i) {
        TrafficSlotState parked;
        parked.filled = true;
        in.slots.push_back(parked);
    }
    const kits::TrafficPassResult plan = TrafficPlanner::Plan(in);
    ASSERT_FALSE(plan.placements.empty());
    ASSERT_LT(plan.placements.size(), 1200u);

    std::vector<Vector3> taken = {in.slots[0].position};
    for (const kits::TrafficPlacement& p : plan.placements) {
        const Vector3 at = lane.PointAt(p.distanceAlong);
        for (const Vector3& q : taken)
            EXPECT_GE(GroundDistance(at, q), in.settings.vehicleGap) << "placed at " << p.distanceAlong;
        taken.push_back(at);
    }
    // Every lane spot in the ring is now crowded.
    for (float d = 0; d < lane.length(); d += in.settings.vehicleGap) {
        const Vector3 spot = lane.PointAt(d);
        const float r = GroundDistance(spot, in.centre);
        if (r < in.settings.minSpawnDistance || r > in.settings.spawnRadius)
            continue;
        bool crowded = false;
        for (const Vector3& q : taken)
            crowded = crowded || GroundDistance(spot, q) < in.settings.vehicleGap;
        EXPECT_TRUE(crowded) << "spot " << d << " was left free";
    }
}

}  // namespace
