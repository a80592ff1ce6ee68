/*
 * Walks pedestrians round a closed loop and checks that they keep to it whatever is in the way.
 * Where the surface allows, a navigation agent steers them round each other and round obstacles;
 * where it does not, they are placed along the loop directly. The fixture shares one immutable
 * loop with all walkers, and the tests step frame by frame, collecting the walked distance and the
 * worst gap, so that a brief fault on the way is caught as well as a wrong end state.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/Health.h"
#include "platform/kits/LoopPath.h"
#include "platform/kits/Pedestrian.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// A 20 m square pavement loop, anticlockwise seen from above, on a 40 m yard with a built surface.
class PedestrianWalkTest : public GameTest {
protected:
    // The loop is 80 m long and distance 0 is its south-west corner. The south side covers 0 to 20
    // and the east side 20 to 40, so distance 7 is the point x = -3, z = -10.
    PedestrianWalkTest()
        : loop(std::make_shared<const kits::LoopPath>(
              std::vector<Vector3>{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}})) {
        // The box is 1 m thick and centred at -0.5, which puts its top at height 0, level with the
        // loop and the navigation surface.
        Box("Ground", {0, -0.5f, 0}, {44, 1, 44});
    }

    // Kept out of the constructor so that a test can run without a surface, or with a smaller one.
    static void Yard() {
        GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>()->rects.push_back(
            {.minX = -20, .minZ = -20, .maxX = 20, .maxZ = 20, .height = 0, .area = 0});
    }

    // The centre goes to the collider and the object itself stays at the origin, so its transform
    // does not tell where the box is.
    static GameObject* Box(const char* name, const Vector3& centre, const Vector3& size) {
        auto* box = GameObject::Create(name)->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetCenter(centre);
        return box->gameObject();
    }

    // Built as the city builds one: a weightless upright body, health, and its crowd agent.
    kits::Pedestrian* Walker(float along, bool reverse) {
        GameObject* go = GameObject::Create("Pedestrian");
        auto* capsule = go->AddComponent<CapsuleCollider>();
        // Half of 1.8 is 0.9, so the capsule's lowest point is at the object's origin and the
        // walker's position is where its feet are.
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(70.0f);
        body->SetUseGravity(false);
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        go->AddComponent<kits::Health>();
        auto* pedestrian = go->AddComponent<kits::Pedestrian>();
        pedestrian->walkSpeed = 1.3f;
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->radius = 0.35f;
        agent->height = 1.8f;
        agent->acceleration = 4.0f;
        agent->angularSpeed = 360.0f;
        agent->avoidancePriority = 99;
        // The agent is off when the walk begins. The tests read onNavMesh later to see whether the
        // pedestrian has been taken on by it.
        agent->SetEnabled(false);
        pedestrian->Walk(loop, along, reverse);
        return pedestrian;
    }

    // Finds the nearest distance along the loop, turns it back into a point and measures the gap
    // on the ground.
    float OffLoop(const Vector3& p) const {
        return kits::GroundDistance(loop->PointAt(loop->NearestDistance(p)), p);
    }

    // Metres walked the pedestrian's own way since the last call, summed frame by frame.
    struct Progress {
        const kits::LoopPath* loop;
        kits::Pedestrian* who;
        bool reverse;
        // Has to start at the walker's own starting distance, or the first update would count that
        // offset as walked.
        float last;
        float walked = 0.0f;
        void Update() {
            const float half = loop->length() / 2;
            // Takes the shorter way round, so passing the loop's start does not look like a jump
            // back. From 79.5 to 0.5 the difference is -79; adding 40 gives -39, which wraps to
            // 41, and taking 40 off leaves a step of 1. This holds while a walker moves less than
            // half the loop between two calls.
            const float step = loop->Wrap(who->distanceAlong() - last + half) - half;
            // For a reversed walker the distance along the loop falls, so the sign is turned to
            // make its progress count up.
            walked += reverse ? -step : step;
            last = who->distanceAlong();
        }
    };

    std::shared_ptr<const kits::LoopPath> loop;
};

TEST_F(PedestrianWalkTest, TwoWalkingOppositeWaysPassWithoutOverlapping) {
    Yard();
    // Both on the south side, facing each other 12 m apart.
    kits::Pedestrian* east = Walker(2, false);
    kits::Pedestrian* west = Walker(14, true);
    Progress pe{loop.get(), east, false, east->distanceAlong()};
    Progress pw{loop.get(), west, true, west->distanceAlong()};
    float closest = 100.0f;
    for (int i = 0; i < 60 * 20; ++i) {
        Frame();
        pe.Update();
        pw.Update();
        closest = std::min(
            closest, kits::GroundDistance(east->transform()->position(), west->transform()->position()));
    }
    EXPECT_TRUE(east->onNavMesh());
    EXPECT_TRUE(west->onNavMesh());
    // Each capsule has a radius of 0.3, so centres more than 0.6 apart mean that the bodies do not
    // touch.
    EXPECT_GT(closest, 0.6f) << "their capsules never overlap";
    // Twenty seconds at 1.3 m/s is 26 m; passing costs a little of it.
    EXPECT_GT(pe.walked, 20.0f);
    EXPECT_GT(pw.walked, 20.0f);
    EXPECT_LT(pe.walked, 26.5f);
    EXPECT_LT(OffLoop(east->transform()->position()), 0.5f) << "back on its loop";
    EXPECT_LT(OffLoop(west->transform()->position()), 0.5f) << "back on its loop";
}

TEST_F(PedestrianWalkTest, GoesRoundWhatStandsOnItsLoopAndRejoinsIt) {
    struct Case {
        const char* what;
        bool carving;
        Vector3 size;
    };
    const Case cases[] = {
        {"a carved crate", true, {1.6f, 1.5f, 1.6f}},
        {"the player standing there", false, {0.7f, 1.8f, 0.7f}},
    };
    for (const Case& c : cases) {
        // The reset clears the scene, including the ground made by the constructor, so each case
        // builds its ground and surface again. The loop is plain data held by the fixture and can
        // be used again.
        engine::Runtime::ResetAll();
        Box("Ground", {0, -0.5f, 0}, {44, 1, 44});
        Yard();
        // On the south side, 7 m along.
        const Vector3 at{-3, 0, -10};
        auto* obstacle = GameObject::Create("InTheWay")->AddComponent<NavMeshObstacle>();
        obstacle->transform()->SetPosition(at);
        obstacle->carving = c.carving;
        // Raised by half its height so that the obstacle stands on the ground.
        obstacle->center = {0, c.size.y / 2, 0};
        obstacle->size = c.size;
        kits::Pedestrian* walker = Walker(1, false);
        Progress progress{loop.get(), walker, false, walker->distanceAlong()};
        // The walker's radius plus half the obstacle's width: 0.3 + 0.8 = 1.1 for the crate and
        // 0.3 + 0.35 = 0.65 for the player.
        const float clear = 0.3f + std::max(c.size.x, c.size.z) / 2;
        float nearest = 100.0f;
        // Twelve seconds at 1.3 m/s is 15.6 m at most. The walker starts 6 m short of the
        // obstacle, so the 12 m asked for below take it well beyond, with some time allowed for
        // the detour.
        for (int i = 0; i < 60 * 12; ++i) {
            Frame();
            progress.Update();
            nearest = std::min(nearest, kits::GroundDistance(walker->transform()->position(), at));
        }
        EXPECT_TRUE(walker->onNavMesh()) << c.what;
        EXPECT_GT(nearest, clear) << c.what << ": it never walks into it";
        EXPECT_GT(progress.walked, 12.0f) << c.what << ": past it and on";
        EXPECT_LT(OffLoop(walker->transform()->position()), 0.3f) << c.what << ": back on its loop";
    }
}

TEST_F(PedestrianWalkTest, ARevivedPedestrianWalksBackToItsLoop) {
    Yard();
    kits::Pedestrian* walker = Walker(2, false);
    Advance(1.0f);
    walker->GetComponent<kits::Health>()->Damage(1000.0f);
    Advance(0.5f);
    ASSERT_TRUE(walker->isDown());
    EXPECT_FALSE(walker->onNavMesh()) << "it falls as a body, not as an agent";
    // Thrown 5 m off the pavement into the yard.
    walker->transform()->SetPosition({walker->transform()->position().x, 0, -5});
    // Comes after the move, so the walk back has to begin 5 m from the loop's south side.
    walker->Revive();
    ASSERT_TRUE(walker->walking());
    // Read after the throw, so that the 5 m move does not count as a jump.
    Vector3 last = walker->transform()->position();
    float jump = 0.0f;
    for (int i = 0; i < 60 * 8; ++i) {
        Frame();
        // At 1.3 m/s a frame covers about 0.02 m. The limit of 0.1 allows for that and still
        // catches a walker that is snapped back to its loop.
        jump = std::max(jump, Vector3::Distance(walker->transform()->position(), last));
        last = walker->transform()->position();
    }
    EXPECT_TRUE(walker->onNavMesh());
    EXPECT_LT(jump, 0.1f) << "it walks back, it is not put back";
    EXPECT_LT(OffLoop(last), 0.3f);
    // The walker's own idea of its distance must match where its body stands, not only lie
    // somewhere on the loop.
    EXPECT_LT(std::abs(walker->distanceAlong() - loop->NearestDistance(last)), 0.5f);
}

TEST_F(PedestrianWalkTest, WithoutTheMeshUnderItsLoopItIsPlacedAlongIt) {
    struct Case {
        const char* what;
        bool half;  // a surface over the north half only: the south side of the loop is off it
    };
    const Case cases[] = {
        {"no mesh in the scene", false},
        {"its loop partly off the mesh", true},
    };
    for (const Case& c : cases) {
        engine::Runtime::ResetAll();
        Box("Ground", {0, -0.5f, 0}, {44, 1, 44});
        if (c.half) {
            GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>()->rects.push_back(
                {.minX = -20, .minZ = -4, .maxX = 20, .maxZ = 20, .height = 0, .area = 0});
        }
        // Starts on the south side at z = -10. In the second case the surface begins only at z =
        // -4, so the walker has no mesh under it either.
        kits::Pedestrian* walker = Walker(2, false);
        Progress progress{loop.get(), walker, false, walker->distanceAlong()};
        float off = 0.0f;
        for (int i = 0; i < 60 * 10; ++i) {
            Frame();
            progress.Update();
            off = std::max(off, OffLoop(walker->transform()->position()));
        }
        EXPECT_FALSE(walker->onNavMesh()) << c.what;
        EXPECT_LT(off, 0.01f) << c.what << ": on the loop itself";
        // Ten seconds at 1.3 m/s is 13 m, with hardly any tolerance, because a walker placed along
        // its loop has nothing to slow it down.
        EXPECT_NEAR(progress.walked, 13.0f, 0.2f) << c.what << ": it never stalls";
        // Only the second case has a surface to reach. The walker is now at about 2 + 13 = 15 m,
        // still on the south side; the mesh begins 6 m up the east side, at 26 m, and ten more
        // seconds take it to about 28 m.
        if (!c.half)
            continue;
        // Up the east side and onto the mesh, its agent takes it on again.
        for (int i = 0; i < 60 * 10; ++i) {
            Frame();
            progress.Update();
        }
        EXPECT_TRUE(walker->onNavMesh()) << c.what;
        EXPECT_GT(progress.walked, 24.0f) << c.what;
        EXPECT_LT(OffLoop(walker->transform()->position()), 0.3f) << c.what;
    }
}

}  // namespace
