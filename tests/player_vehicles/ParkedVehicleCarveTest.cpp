#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"
#include "tests/player_vehicles/VehicleTestWorld.h"

namespace drivetest {
namespace {

// The player's own vehicles on a walkable yard: walked round while parked, not cut out of the mesh
// while he sits in one (standing at a light costs no rebuild), walked round again where he leaves it.
class ParkedVehicleCarveTest : public VehicleTest {
protected:
    ParkedVehicleCarveTest() {
        auto* yard = GameObject::Create("NavMesh")->AddComponent<engine::NavMeshSurface>();
        yard->rects.push_back({.minX = -20, .minZ = -10, .maxX = 140, .maxZ = 30, .height = 0, .area = 0});
    }

    /// Whether a walk across the vehicle's middle, side to side, has to go round it.
    static bool WalkedRound(GameObject* vehicle) {
        const Vector3 at = vehicle->transform()->position();
        engine::NavMeshPath path;
        EXPECT_TRUE(engine::NavMesh::CalculatePath({at.x - 5, 0, at.z}, {at.x + 5, 0, at.z},
                                                   engine::NavMesh::AllAreas, path));
        return path.corners.size() > 2;
    }
    static int Rebuilds() { return engine::NavWorld::Get().generation(); }
};

TEST_F(ParkedVehicleCarveTest, ParkedAndLeftVehiclesAreWalkedRoundADrivenOneIsNot) {
    struct Case {
        const char* name;
        std::function<GameObject*(const Vector3&)> spawn;
        bool approachFirst;  // walk up to it and on, without boarding, before boarding
    };
    auto car = [this](const Vector3& at) {
        return SpawnCar({.kind = content::CarKind::Player}, at)->gameObject();
    };
    auto bike = [this](const Vector3& at) { return SpawnBike(at)->gameObject(); };
    auto tank = [this](bool isTank) {
        return [this, isTank](const Vector3& at) {
            game::TankDriveSource* t = SpawnTank(isTank, at);
            t->activeScene = "OpenWorld";
            return t->gameObject();
        };
    };
    const Case cases[] = {
        {"car", car, false},
        {"bike", bike, false},
        {"tank", tank(true), false},
        {"tank walked past first", tank(true), true},
        {"battle car walked past first", tank(false), true},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* vehicle = c.spawn({x += 25.0f, 0.6f, 10.0f});
        Frame();
        EXPECT_TRUE(WalkedRound(vehicle)) << "parked";
        if (c.approachFirst) {
            ASSERT_TRUE(WalkUpTo(vehicle));
            Frame();
            ASSERT_TRUE(WalkTo(x - 10.0f, -5.0f));
            Frame();
            EXPECT_TRUE(WalkedRound(vehicle)) << "still parked after the player walked on";
        }

        ASSERT_TRUE(BoardVehicle(vehicle));
        Frame();
        EXPECT_FALSE(WalkedRound(vehicle)) << "driven";
        const int seated = Rebuilds();
        Advance(2.0f);
        EXPECT_FALSE(WalkedRound(vehicle)) << "standing still with the player in it";
        EXPECT_EQ(Rebuilds(), seated) << "no rebuild while it is driven";

        ASSERT_TRUE(LeaveVehicle());
        Advance(1.0f);
        EXPECT_TRUE(WalkedRound(vehicle)) << "left where it stands";
        vehicle->SetActive(false);  // out of the next row's way (its distance watch would take it)
        character()->SetPosition({x + 10.0f, 0.0f, -5.0f});
        Advance(1.0f);
    }
}

}  // namespace
}  // namespace drivetest
