#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Pedestrian.h"
#include "platform/kits/TrafficLane.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/physics/Rigidbody.h"
#include "tests/missions_npc/TrafficWorld.h"

using namespace engine;
using kits::TrafficAI;

namespace {

/// Something put into a lane ahead of the traffic: the traffic brakes for it and stops behind it.
class TrafficBraking : public TrafficWorld {
protected:
    TrafficBraking() { UntilTrafficRuns(); }

    /// A point `ahead` metres along the lane of a driving car, and that lane.
    struct LaneSpot {
        int lane = -1;
        float along = 0.0f;
        Vector3 point;
    };
    /// A spot in a lane `ahead` metres (or a little more) in front of a driving car, with no
    /// vehicle on it.
    static LaneSpot AheadOfACar(float ahead) {
        GameObject* car = Driving("TrafficCar_");
        EXPECT_NE(car, nullptr);
        auto* ai = car->GetComponent<TrafficAI>();
        const kits::LoopPath path = spawner().lanes[ai->lane()]->Path();
        for (float extra = 0.0f; extra < 60.0f; extra += 1.0f) {
            const float along = path.Wrap(ai->distanceAlong() + ahead + extra);
            const Vector3 p = path.PointAt(along);
            bool clear = true;
            for (int k = 0; k < spawner().carCount(); ++k) {
                Transform* t = spawner().GetCarTransform(k);
                clear &=
                    !t->gameObject()->activeInHierarchy() || kits::GroundDistance(t->position(), p) > 9.0f;
            }
            if (clear)
                return {ai->lane(), along, p};
        }
        ADD_FAILURE() << "no clear spot in the lane";
        return {};
    }
    /// The traffic car nearest behind `spot` in its lane, and how far its bumper is from `spot`.
    static TrafficAI* NextBehind(const LaneSpot& spot, float& bumperGap) {
        const kits::LoopPath path = spawner().lanes[spot.lane]->Path();
        TrafficAI* best = nullptr;
        float bestGap = 1e9f;
        for (int k = 0; k < spawner().carCount(); ++k) {
            TrafficAI* ai = spawner().GetCar(k);
            if (!ai || !ai->gameObject()->activeInHierarchy() || ai->lane() != spot.lane)
                continue;
            const float gap = path.Wrap(spot.along - ai->distanceAlong());
            if (gap < bestGap) {
                bestGap = gap;
                best = ai;
            }
        }
        bumperGap = best ? bestGap - best->frontOffset : 0.0f;
        return best;
    }
    /// The player out of the traffic's way, far from the road loop but near enough to keep it.
    static void PlayerAside() {
        gc().player->SetPosition({-30, 0, -30});
        gc().player->GetComponent<kits::UltimateCharacterLocomotion>()->Stop();
    }
};

struct ParkedCase {
    const char* what;
    bool kinematic;  // parked by a spawner, or left by the player
};

class ParkedInTheLane : public TrafficBraking, public testing::WithParamInterface<ParkedCase> {};

TEST_P(ParkedInTheLane, TheNextCarStopsBehindItAndStaysWithoutPushingIt) {
    PlayerAside();
    Advance(1.0f);
    GameObject* parked = Named("PlayerCar");
    ASSERT_NE(parked, nullptr);
    const LaneSpot spot = AheadOfACar(30.0f);
    const kits::LoopPath path = spawner().lanes[spot.lane]->Path();
    parked->transform()->SetPositionAndRotation(spot.point + Vector3{0, 0.65f, 0},
                                                Quaternion::LookRotation(path.DirectionAt(spot.along)));
    parked->GetComponent<Rigidbody>()->SetIsKinematic(GetParam().kinematic);
    Advance(1.0f);
    const Vector3 at = parked->transform()->position();

    Advance(10.0f);
    float gap = 0.0f;
    TrafficAI* behind = NextBehind(spot, gap);
    ASSERT_NE(behind, nullptr) << GetParam().what;
    EXPECT_EQ(behind->speed(), 0.0f) << GetParam().what;
    const float half = 2.1f;  // the parked car's half length
    EXPECT_GT(gap - half, 1.0f) << GetParam().what;
    EXPECT_LT(gap - half, 4.0f) << GetParam().what;

    Advance(10.0f);
    EXPECT_EQ(behind->speed(), 0.0f) << "it stays: " << GetParam().what;
    EXPECT_LT(Vector3::Distance(parked->transform()->position(), at), 0.05f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cars, ParkedInTheLane,
                         testing::Values(ParkedCase{"parked", true}, ParkedCase{"abandoned", false}),
                         [](const testing::TestParamInfo<ParkedCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(TrafficBraking, APedestrianSteppingIntoTheLaneIsBrakedForAndTheCarDrivesOnOnceHeIsGone) {
    PlayerAside();
    Advance(1.0f);
    kits::Pedestrian* walker = Object::FindObjectOfType<kits::Pedestrian>();
    ASSERT_NE(walker, nullptr);
    const LaneSpot spot = AheadOfACar(25.0f);
    // He walks across the road, and waits there.
    walker->StopWalking();
    walker->transform()->SetPosition(spot.point);
    Advance(8.0f);
    float gap = 0.0f;
    TrafficAI* behind = NextBehind(spot, gap);
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(behind->speed(), 0.0f);
    EXPECT_GT(gap, 1.5f);
    EXPECT_LT(gap, 5.0f);

    walker->transform()->SetPosition(spot.point + (Vector3{-30, 0, -30} - spot.point).normalized() * 6.0f);
    Advance(3.0f);
    EXPECT_GT(behind->speed(), 0.0f) << "the road is clear again";
}

}  // namespace
