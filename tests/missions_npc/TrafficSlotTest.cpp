/*
 * Checks how vehicles belong to the spawner's numbered slots: a vehicle's index names its place in
 * two parallel lists, and emptying that place is what keeps the spawner from moving it. The tests
 * run the open world to a known moment, record positions, let time pass and compare. They also
 * cover the delayed start of cars and pedestrians, indices outside the list, and a car halting for
 * the player.
 */
#include <cmath>
#include <vector>

#include "missions_npc/A_CarIndex.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Pedestrian.h"
#include "platform/kits/TrafficCar.h"
#include "platform/kits/TrafficLane.h"
#include "tests/missions_npc/TrafficWorld.h"

using namespace engine;
using game::A_CarIndex;
using kits::TrafficAI;

namespace {

class TrafficSlots : public TrafficWorld {
protected:
    /// Nearest distance from `p` to any lane of the road loop.
    static float OffRoad(const Vector3& p) {
        // Each lane offers its point nearest to p and the shortest ground distance wins. Without
        // lanes the huge start value remains, so a check against a small limit fails instead of
        // passing by accident.
        float best = 1e9f;
        for (auto& lane : spawner().lanes) {
            const kits::LoopPath path = lane->Path();
            best = std::min(best, kits::GroundDistance(path.PointAt(path.NearestDistance(p)), p));
        }
        return best;
    }
    // Goes through the transform list, which keeps a vehicle even while its slot in the other list
    // is empty. Parents count too, so everything under an inactive traffic root gives 0.
    static int DrivingCount() {
        int n = 0;
        for (int k = 0; k < spawner().carCount(); ++k)
            n += spawner().GetCarTransform(k)->gameObject()->activeInHierarchy();
        return n;
    }
    /// Moves the player (and so, within a second, the traffic around him).
    static void PlayerTo(const Vector3& p) { gc().player->SetPosition(p); }
};

TEST_F(TrafficSlots, TheKthVehicleRegisteredGetsSlotKInBothLists) {
    Frame();
    ASSERT_EQ(spawner().carCount(), 12);
    // Slots run from 0 to 11, so the next free one equals the count.
    EXPECT_EQ(spawner().nextSlot(), 12);
    for (int k = 0; k < spawner().carCount(); ++k) {
        TrafficAI* car = spawner().GetCar(k);
        ASSERT_NE(car, nullptr);
        // The index and both lists must agree, because taking a car out and giving it back finds
        // the slot by this index.
        EXPECT_EQ(car->GetComponent<A_CarIndex>()->myIndex, k);
        EXPECT_EQ(spawner().GetCarTransform(k), car->transform());
        EXPECT_EQ(car->gameObject()->CompareTag("TrafficCar"), true);
        EXPECT_EQ(car->gameObject()->layer(), 10);
    }
}

TEST_F(TrafficSlots, TrafficWaitsForItsRootThenDrivesTheRoadLoopAroundThePlayer) {
    // Just short of the 2.5 s at which the traffic root is switched on.
    Advance(2.4f);
    EXPECT_EQ(DrivingCount(), 0);
    UntilTrafficRuns();
    EXPECT_GE(DrivingCount(), 10);
    std::vector<Vector3> before;
    for (int k = 0; k < spawner().carCount(); ++k)
        before.push_back(spawner().GetCarTransform(k)->position());
    Advance(1.0f);
    int moved = 0;
    for (int k = 0; k < spawner().carCount(); ++k) {
        Transform* t = spawner().GetCarTransform(k);
        if (!t->gameObject()->activeInHierarchy())
            continue;
        EXPECT_LT(OffRoad(t->position()), 0.01f) << t->name();
        EXPECT_LE(kits::GroundDistance(t->position(), gc().player->position()), 150.0f);
        // Adds one for each vehicle that got more than 3 away in the second. Asking for eight of
        // twelve leaves room for vehicles that are waiting or inactive.
        moved += Vector3::Distance(t->position(), before[k]) > 3.0f;
    }
    EXPECT_GE(moved, 8);
}

TEST_F(TrafficSlots, PedestriansWalkThePavementsOnceTheirSystemStarts) {
    // The checks at 5.9 s and 7.1 s lie on either side of the pedestrians' start.
    Advance(5.9f);
    for (auto* p : Object::FindObjectsOfType<kits::Pedestrian>(true))
        EXPECT_EQ(p->speed(), 0.0f);
    Advance(1.2f);
    auto walkers = Object::FindObjectsOfType<kits::Pedestrian>();
    ASSERT_EQ(walkers.size(), 12u);
    std::vector<Vector3> before;
    for (auto* p : walkers)
        before.push_back(p->transform()->position());
    Advance(2.0f);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_GT(walkers[i]->speed(), 1.0f);
        // Two seconds of walking, less where the pavement turns a corner.
        const float moved = Vector3::Distance(walkers[i]->transform()->position(), before[i]);
        EXPECT_GT(moved, 1.5f);
        // The straight distance can never exceed the path walked, so more than two seconds at the
        // walker's own speed, plus a small margin, would mean a jump.
        EXPECT_LE(moved, 2.0f * walkers[i]->walkSpeed + 0.05f);
        EXPECT_LE(kits::GroundDistance(walkers[i]->transform()->position(), gc().player->position()), 90.0f);
    }
}

TEST_F(TrafficSlots, ATakenCarIsNeverMovedAndComesBackParkedInItsOwnSlot) {
    UntilTrafficRuns();
    GameObject* car = Driving("TrafficCar_Sedan");
    ASSERT_NE(car, nullptr);
    auto* index = car->GetComponent<A_CarIndex>();
    const int slot = index->myIndex;
    auto* ai = car->GetComponent<TrafficAI>();

    ASSERT_TRUE(index->TakeOutOfTraffic());
    EXPECT_EQ(spawner().GetCar(slot), nullptr);
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(car->GetComponent<kits::TrafficCar>()->enabled());
    EXPECT_FALSE(ai->hasRoute());
    EXPECT_EQ(ai->speed(), 0.0f);
    const Vector3 where = car->transform()->position();

    // Far beyond the despawn radius of its own spot: a filled slot would be recycled.
    PlayerTo({-90, 0.5f, 90});
    // The traffic follows the player within a second, so six seconds are ample for the spawner to
    // recycle this car if it still held it.
    Advance(6.0f);
    EXPECT_EQ(car->transform()->position(), where);
    EXPECT_TRUE(car->activeSelf());

    ASSERT_TRUE(index->ReturnToTraffic());
    EXPECT_EQ(spawner().GetCar(slot), ai);
    EXPECT_EQ(spawner().GetCarTransform(slot), car->transform());
    EXPECT_TRUE(ai->enabled());
    // Returning does not put the car on the road. It is parked inactive at a far point, and the
    // spawner brings it back near the player, here within 1.5 s.
    EXPECT_EQ(car->transform()->position(), Vector3(50000, 50000, 50000));
    EXPECT_FALSE(car->activeSelf());

    Advance(1.5f);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_LT(kits::GroundDistance(car->transform()->position(), gc().player->position()), 111.0f);
}

TEST_F(TrafficSlots, AVehicleWithoutAValidSlotCannotBeHandedOver) {
    Frame();
    A_CarIndex* index = spawner().GetCar(0)->GetComponent<A_CarIndex>();
    // With twelve slots these are the nearest invalid values on either side of 0 to 11.
    for (int bad : {-1, 12}) {
        index->myIndex = bad;
        EXPECT_FALSE(index->TakeOutOfTraffic());
        EXPECT_FALSE(index->ReturnToTraffic());
    }
    // The right index is restored first; the loop then shows that the refused calls emptied no
    // slot.
    index->myIndex = 0;
    EXPECT_EQ(spawner().GetCar(0)->gameObject(), index->gameObject());
    for (int k = 0; k < spawner().carCount(); ++k)
        EXPECT_NE(spawner().GetCar(k), nullptr);
}

TEST_F(TrafficSlots, ACarStopsShortOfThePlayerStandingInItsLane) {
    UntilTrafficRuns();
    GameObject* car = Driving("TrafficCar_");
    ASSERT_NE(car, nullptr);
    auto* ai = car->GetComponent<TrafficAI>();
    // Put the player on the lane 25 m ahead of the car.
    const kits::LoopPath path = spawner().lanes[ai->lane()]->Path();
    PlayerTo(path.PointAt(ai->distanceAlong() + 25.0f));
    Advance(8.0f);
    const float gap = kits::GroundDistance(car->transform()->position(), gc().player->position());
    EXPECT_EQ(ai->speed(), 0.0f);
    // The lower bound shows that the car did not reach the player, the upper one that it drove on
    // from 25 m away before it stopped.
    EXPECT_GT(gap, 2.0f);
    EXPECT_LT(gap, 12.0f);
}

}  // namespace
