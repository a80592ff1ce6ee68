/*
 * Checks the navigation mesh from building to walking: path and sample queries, agents steering
 * round walls and each other, obstacles that cut holes, and built surfaces kept in memory and on
 * disk. The fixture describes a yard by its colliders and a rectangle; NavWorld turns that into a
 * mesh which queries and agents share. Two counters tell what work was done: buildCount counts
 * surfaces built from the scene, generation changes when the current mesh is altered by carving.
 * Agents and obstacles take effect on a frame, so tests step one after creating or switching them.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/kits/TrafficCar.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// A 40 m square yard on a ground box, with a 6 × 16 m building of 8 m in its middle.
class NavMeshTest : public GameTest {
protected:
    // BuildYard is static because it runs while the fixture is still being constructed; it also
    // lets a test build the same yard again after a reset.
    NavMeshTest() : surface(BuildYard()) {}

    static NavMeshSurface* BuildYard() {
        // The top lies at y 0, and the ground reaches 2 m beyond the 40 m yard on each side, so
        // the rectangle and not the ground's edge limits the mesh.
        Box("Ground", {0, -0.5f, 0}, {44, 1, 44});
        Box("Building", {0, 4, 0}, {6, 8, 16});
        auto* yard = GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
        yard->rects.push_back({.minX = -20, .minZ = -20, .maxX = 20, .maxZ = 20, .height = 0, .area = 0});
        return yard;
    }

    static GameObject* Box(const char* name, const Vector3& centre, const Vector3& size) {
        auto* box = GameObject::Create(name)->AddComponent<BoxCollider>();
        box->SetSize(size);
        // The position goes into the collider's centre and the object itself stays at the origin.
        box->SetCenter(centre);
        return box->gameObject();
    }

    // The agent is only created here. Callers run a frame before SetDestination so that it can
    // take its place on the mesh.
    static NavMeshAgent* Agent(const Vector3& at, float radius = 0.5f) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->radius = radius;
        return agent;
    }

    // Tests an agent's middle against the bare walls, without its radius and whatever its height.
    static bool InBuilding(const Vector3& p) { return std::abs(p.x) < 3.0f && std::abs(p.z) < 8.0f; }

    NavMeshSurface* surface;
};

TEST_F(NavMeshTest, PathAndAgentGoRoundTheBuilding) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, goal and at least one turn, since the straight line runs through the building.
    ASSERT_GE(path.corners.size(), 3u);
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
        // No leg cuts through the building: check points along it.
        for (float s = 0.0f; s <= 1.0f; s += 0.05f)
            EXPECT_FALSE(InBuilding(Vector3::Lerp(path.corners[i - 1], path.corners[i], s)));
    }
    // The shortest way touches two corners of the building: 10.6 + 6 + 10.6 = 27.3 m, and keeping
    // clear of the walls only adds to it.
    EXPECT_GT(length, 25.0f);  // the straight line is 20 m

    NavMeshAgent* agent = Agent({-10, 0, 0});
    Frame();
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    Frame();  // the crowd plans on its step
    // More than the 20 m straight line, so the distance is measured along the planned route.
    EXPECT_GT(agent->remainingDistance(), 20.5f);
    bool entered = false;
    // Twenty seconds at 60 frames a second, looking at every frame so that a short cut through a
    // wall cannot slip by.
    for (int i = 0; i < 60 * 20; ++i) {
        Frame();
        entered = entered || InBuilding(agent->transform()->position());
    }
    EXPECT_FALSE(entered);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {10, 0, 0}), 0.5f);
    EXPECT_LT(agent->remainingDistance(), 0.5f);
}

TEST_F(NavMeshTest, SamplePositionFindsTheMeshOrFailsCleanly) {
    // The distances decide the cases: x 21 is 1 m outside the yard's edge and x 30 is 10 m
    // outside, both with a reach of 2 m. From the building's middle the nearest wall is 3 m away,
    // too far for a reach of 1 m.
    const struct {
        const char* name;
        Vector3 point;
        float maxDistance;
        bool found;
    } cases[] = {
        {"on the yard", {5, 0, 5}, 1.0f, true},
        {"above the yard, in reach", {5, 1.5f, 5}, 2.0f, true},
        {"beside the yard, out of reach", {30, 0, 0}, 2.0f, false},
        {"beside the yard, in reach", {21, 0, 0}, 2.0f, true},
        {"inside the building, the wall too far", {0, 0, 0}, 1.0f, false},
        {"negative distance", {5, 0, 5}, -1.0f, false},
        {"not a number", {NAN, 0, 0}, 5.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        // Filled with stale values on purpose, so that a failed query has to clear them and cannot
        // just leave the result alone.
        hit.hit = true;
        hit.distance = 99.0f;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, NavMesh::AllAreas), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_NEAR(hit.position.y, 0.0f, 0.3f);
        } else {
            EXPECT_EQ(hit.distance, 0.0f);
        }
    }
    // Only the walkable area (0) exists here.
    NavMeshHit hit;
    // The mask is a set of bits, one for each area. This one holds area 3 alone, so the yard's
    // area 0 is filtered out although the point lies on it.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 1.0f, 1 << 3));
}

TEST_F(NavMeshTest, NoPathToAnUnreachablePoint) {
    // The roof is walkable but nothing leads up to it; outside the yard there is no mesh.
    NavMeshPath path;
    const bool roof = NavMesh::CalculatePath({-10, 0, 0}, {0, 8, 0}, NavMesh::AllAreas, path);
    // Two answers are accepted: no path at all, or one that is marked as stopping short of the
    // roof.
    EXPECT_TRUE(!roof || path.status == NavMeshPathStatus::PathPartial);
    // The same path object is used again, so the checks below also show that a failure empties
    // what an earlier query left in it.
    EXPECT_FALSE(NavMesh::CalculatePath({-10, 0, 0}, {60, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());

    NavMeshAgent* agent = Agent({-10, 0, 0});
    Frame();
    EXPECT_FALSE(agent->SetDestination({60, 0, 0}));
    EXPECT_FALSE(agent->hasPath());
    Advance(1.0f);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {-10, 0, 0}), 0.05f);
}

TEST_F(NavMeshTest, AgentsDoNotWalkThroughEachOther) {
    // Head-on along the same line, and a third one standing in the way.
    NavMeshAgent* a = Agent({-15, 0, 12});
    NavMeshAgent* b = Agent({15, 0, 12});
    // Halfway between the two, so both have to give way to it as well as to each other. The line z
    // 12 is 4 m clear of the building.
    NavMeshAgent* still = Agent({0, 0, 12});
    Frame();
    ASSERT_TRUE(a->SetDestination({15, 0, 12}));
    ASSERT_TRUE(b->SetDestination({-15, 0, 12}));
    float closest = 100.0f;
    for (int i = 0; i < 60 * 25; ++i) {
        Frame();
        const Vector3 pa = a->transform()->position(), pb = b->transform()->position(),
                      ps = still->transform()->position();
        // The smallest gap between any pair over the whole walk, since a single look at the end
        // would miss a pass through the middle.
        closest = std::min(
            {closest, Vector3::Distance(pa, pb), Vector3::Distance(pa, ps), Vector3::Distance(pb, ps)});
    }
    EXPECT_GT(closest, 0.7f);  // two radii are 1 m; the crowd lets them brush, not pass through
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {15, 0, 12}), 1.0f);
    EXPECT_LT(Vector3::Distance(b->transform()->position(), {-15, 0, 12}), 1.0f);
}

TEST_F(NavMeshTest, StoppedDisabledAndOffMeshAgentsStayPut) {
    NavMeshAgent* agent = Agent({-10, 0, -15});
    Frame();
    ASSERT_TRUE(agent->SetDestination({10, 0, -15}));
    agent->SetIsStopped(true);
    Advance(2.0f);
    EXPECT_LT(agent->transform()->position().x, -9.0f);  // it brakes, then stands
    // Stopping keeps the route, which is why the agent goes on below without being given its
    // destination again.
    EXPECT_TRUE(agent->hasPath());
    agent->SetIsStopped(false);
    Advance(10.0f);
    EXPECT_NEAR(agent->transform()->position().x, 10.0f, 0.5f);

    agent->SetEnabled(false);
    // Switching the agent off, unlike stopping it, drops the route and refuses new ones.
    EXPECT_FALSE(agent->SetDestination({-10, 0, -15}));
    EXPECT_FALSE(agent->hasPath());

    NavMeshAgent* away = Agent({80, 0, 80});
    Frame();
    // Cleared after the agent's first frame, so the message found below can come only from the
    // refused SetDestination.
    log.Clear();
    EXPECT_FALSE(away->SetDestination({0, 0, -15}));
    EXPECT_TRUE(log.ContainsFragment("placed on a navigation mesh"));
    EXPECT_FALSE(away->isOnNavMesh());
}

TEST_F(NavMeshTest, CarvingObstacleIsWalkedRoundAndTheMeshComesBack) {
    auto straight = [] {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath({-15, 0, 14}, {15, 0, 14}, NavMesh::AllAreas, path));
        // Two corners are just the start and the goal, which means that nothing bends the route.
        return path.corners.size() == 2;
    };
    EXPECT_TRUE(straight());
    auto* obstacle = GameObject::Create("Barrier")->AddComponent<NavMeshObstacle>();
    obstacle->transform()->SetPosition({0, 0.5f, 14});
    // It reaches from z 10 to z 18 across the line at z 14. Two metres stay open towards both the
    // building and the yard's edge, so a detour exists and the query inside the lambda still
    // succeeds.
    obstacle->size = {1, 1, 8};
    Frame();
    EXPECT_FALSE(straight());
    obstacle->SetEnabled(false);
    Frame();
    EXPECT_TRUE(straight());
}

// A car: a body of its own (never part of the static surface) and a carve-only-stationary obstacle.
GameObject* ParkedCar(const Vector3& at, float yaw) {
    // Comes back with no frame run, so a test may still change its parts before the mesh takes
    // note of it.
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.2f});
    auto* obstacle = car->AddComponent<NavMeshObstacle>();
    obstacle->center = {0, 0.25f, 0};
    // Centred at 0.65 + 0.25 = 0.9 above the ground and 2 m high, it reaches from -0.1 to 1.9 and
    // so cuts the ground, while the car's own collider floats 0.35 m above it.
    obstacle->size = {1.8f, 2.0f, 4.2f};
    // Makes the obstacle cut its hole only while the car stands still.
    obstacle->carveOnlyStationary = true;
    return car;
}

bool Straight(const Vector3& from, const Vector3& to) {
    NavMeshPath path;
    // The status is checked too, because a partial path could also have two corners.
    return NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path) &&
           path.status == NavMeshPathStatus::PathComplete && path.corners.size() == 2;
}

TEST_F(NavMeshTest, AParkedCarIsWalkedRoundAlongItsOwnLength) {
    // A car 4.2 m long and 1.8 m wide, its middle 2.1 m from the line x -15..15 at z 16. Lengthwise its
    // end reaches the line and is in the way; turned along the line its side leaves the line clear.
    struct Case {
        float yaw;
        bool inTheWay;
    };
    // The half turns repeat the first two answers, as the obstacle is the same from both ends.
    // Across the line the car reaches 13.9 + 2.1 = 16; turned along it, only 13.9 + 0.9 = 14.8,
    // which leaves 1.2 m for walking.
    for (const Case c : {Case{0, true}, Case{90, false}, Case{180, true}, Case{270, false}}) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw));
        GameObject* car = ParkedCar({0, 0.65f, 13.9f}, c.yaw);
        Frame();
        EXPECT_EQ(Straight({-15, 0, 16}, {15, 0, 16}), !c.inTheWay);
        // Takes the car off the mesh, so that the next case meets only its own.
        car->SetActive(false);
        Frame();
    }

    ParkedCar({0, 0.65f, 16}, 0);
    NavMeshAgent* agent = Agent({-12, 0, 16});
    Frame();
    ASSERT_TRUE(agent->SetDestination({12, 0, 16}));
    bool hit = false;
    for (int i = 0; i < 60 * 15; ++i) {
        Frame();
        const Vector3 p = agent->transform()->position();
        // The car's footprint, half of 1.8 m by half of 4.2 m around its middle at z 16.
        hit = hit || (std::abs(p.x) < 0.9f && std::abs(p.z - 16) < 2.1f);
    }
    EXPECT_FALSE(hit);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {12, 0, 16}), 0.5f);
}

TEST_F(NavMeshTest, ACarDrivenAwayStopsCarvingCostsNoRebuildWhileItDrivesAndCarvesWhereItStops) {
    // Lying across the line x 12 (z -15..15), east of the building.
    GameObject* car = ParkedCar({12, 0.65f, 0}, 90);
    // Turned by 90 degrees the car lies along x from 9.9 to 14.1, so it blocks the line a to b at
    // x 12 and leaves c to d at x 17 open.
    const Vector3 a{12, 0, -15}, b{12, 0, 15}, c{17, 0, -15}, d{17, 0, 15};
    Frame();
    EXPECT_FALSE(Straight(a, b)) << "a car standing at load carves at once";

    // It drives off east at 4 m/s, the mesh looked at every frame; the first move uncarves it.
    auto drive = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            car->transform()->SetPosition(car->transform()->position() + Vector3{4.0f / 60, 0, 0});
            Frame();
            // The answer is not used: the query is there so that a rebuild made only on demand
            // would also be counted.
            Straight(a, b);
        }
    };
    drive(2);
    EXPECT_TRUE(Straight(a, b));
    // Read after the first move has undone the carve, so that this expected rebuild is not held
    // against the drive.
    const int driving = NavWorld::Get().generation();
    // Together with the first two that makes 72 frames of 4/60 m, or 4.8 m, which takes the car to
    // x 16.8. It then covers x 14.7 to 18.9, over the line at x 17, yet must not cut it while
    // moving.
    drive(70);
    EXPECT_EQ(NavWorld::Get().generation(), driving) << "no rebuild while it drives";
    EXPECT_TRUE(Straight(a, b));
    EXPECT_TRUE(Straight(c, d)) << "nor a carve where it passes";

    // Standing at x 16.8: after half a second it carves there, once.
    for (int i = 0; i < 20; ++i) {
        Frame();
        Straight(a, b);
    }
    EXPECT_TRUE(Straight(c, d)) << "not yet: a third of a second";
    // Brings the wait to about 0.83 s, past the half second a car must stand.
    Advance(0.5f);
    EXPECT_FALSE(Straight(c, d));
    EXPECT_TRUE(Straight(a, b));
    const int parked = NavWorld::Get().generation();
    EXPECT_EQ(parked, driving + 1);

    // Rocking on its springs or nudged a few centimetres is still standing.
    for (const Vector3 nudge :
         {Vector3{0, 0.08f, 0}, Vector3{0.05f, -0.08f, 0.05f}, Vector3{-0.05f, 0, -0.05f}}) {
        // The nudges add up, but they cancel out: the car ends where it began and is never more
        // than about 8 cm away.
        car->transform()->SetPosition(car->transform()->position() + nudge);
        Advance(0.2f);
        Straight(c, d);
    }
    EXPECT_EQ(NavWorld::Get().generation(), parked);
    EXPECT_FALSE(Straight(c, d));
}

TEST_F(NavMeshTest, ATrafficCarCarvesOnlyOnceItIsOutOfTraffic) {
    GameObject* car = ParkedCar({0, 0.65f, 16}, 0);
    // While this component is enabled the car does not carve, however long it stands.
    auto* traffic = car->AddComponent<kits::TrafficCar>();
    // Twice the half second after which a parked car would have carved.
    Advance(1.0f);
    EXPECT_TRUE(Straight({-15, 0, 16}, {15, 0, 16})) << "waiting at a light is not parked";
    traffic->SetEnabled(false);  // boarded, then left standing
    Advance(1.0f);
    EXPECT_FALSE(Straight({-15, 0, 16}, {15, 0, 16}));
    traffic->SetEnabled(true);
    // One frame is enough to open the line again, whereas carving needs the wait.
    Frame();
    EXPECT_TRUE(Straight({-15, 0, 16}, {15, 0, 16}));
}

TEST_F(NavMeshTest, ACarLeftWhileItStillRollsCarvesOnlyWhereItComesToRest) {
    // Left rolling north across the line z 0 (x 12..17), its obstacle switched on as the player gets out.
    GameObject* car = ParkedCar({14.5f, 0.65f, -4}, 0);
    auto* body = car->GetComponent<Rigidbody>();
    // A kinematic body would not be carried by the velocity set below. Gravity goes off as well,
    // so that the car slides level instead of dropping to the ground.
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    auto* obstacle = car->GetComponent<NavMeshObstacle>();
    obstacle->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Straight({12, 0, 2}, {17, 0, 2}));
    body->SetVelocity({0, 0, 4});
    Frame();
    obstacle->SetEnabled(true);
    // Read after the obstacle is switched on, so a carve caused by the switch itself would also
    // show as a change.
    const int left = NavWorld::Get().generation();
    for (int i = 0; i < 60; ++i) {
        Frame();
        EXPECT_TRUE(Straight({12, 0, 2}, {17, 0, 2})) << "no carve on the way, frame " << i;
    }
    EXPECT_EQ(NavWorld::Get().generation(), left) << "nor a rebuild";
    // After about a second at 4 m/s the car has come from z -4 to about z 0. Its front end, 2.1 m
    // ahead, now lies across the line at z 2.
    body->SetVelocity({});
    Advance(1.0f);
    EXPECT_FALSE(Straight({12, 0, 2}, {17, 0, 2})) << "carved where it stopped";
    EXPECT_EQ(NavWorld::Get().generation(), left + 1);
}
TEST_F(NavMeshTest, ASceneBuiltAgainUsesTheCachedSurface) {
    NavMeshHit hit;
    // Makes sure that the surface has been built once before the builds are counted.
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 1.0f, NavMesh::AllAreas));
    const int builds = NavWorld::buildCount();
    Runtime::Reset();
    // The reset takes the old scene away, and the fixture's surface pointer with it, so from here
    // on only the new pointer may be used.
    NavMeshSurface* again = BuildYard();
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_EQ(NavWorld::buildCount(), builds);

    again->SetEnabled(false);
    Frame();
    // A cached surface stays in memory but is walkable only while a surface in the scene asks for
    // it.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 1.0f, NavMesh::AllAreas));
}

// The surface kept on disk between runs. Each test has its own cache directory; forgetting the
// in-process builds stands for the next start of the game.
class NavCacheTest : public NavMeshTest {
protected:
    // The directory member is ready before this body runs, and the yard already stands, built by
    // the base fixture.
    NavCacheTest() { NavWorld::SetCacheDirectory(dir.path()); }

    bool Sample(const Vector3& at) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(at, hit, 1.0f, NavMesh::AllAreas);
    }

    void NextStart() {
        // Drops the surfaces held in memory but leaves the files, so the next query has to read
        // the disk or build.
        NavWorld::Get().ForgetBuilds();
        Frame();
    }

    // The order of the entries is not defined, so callers with more than one file must compare
    // paths.
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            files.push_back(entry.path());
        return files;
    }

    // Binary mode keeps the bytes as they are, so the contents can be compared exactly.
    static std::string ReadAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before anything reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    TempDir dir;
};

TEST_F(NavCacheTest, TheNextStartReadsTheKeptSurfaceInsteadOfBuilding) {
    // An earlier test in the same process may have left this yard in memory, in which case nothing
    // would be built or written here.
    NextStart();
    const int builds = NavWorld::buildCount();
    ASSERT_TRUE(Sample({5, 0, 5}));
    EXPECT_EQ(NavWorld::buildCount(), builds + 1);
    ASSERT_EQ(Files().size(), 1u);  // no temporary file left behind
    EXPECT_EQ(Files()[0].extension(), ".bin");

    NextStart();
    EXPECT_TRUE(Sample({5, 0, 5}));
    EXPECT_FALSE(Sample({0, 0, 0}));  // still the building's surface: its inside is not walkable
    // The count has not moved since the first build, so this surface came from the file.
    EXPECT_EQ(NavWorld::buildCount(), builds + 1);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // A file that is read without trouble leaves no message.
    EXPECT_FALSE(log.ContainsFragment("NavWorld"));
}

TEST_F(NavCacheTest, ABadFileIsReportedOnceAndRebuilt) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
    };
    const std::vector<Case> cases = {
        {"empty", [](std::string) { return std::string{}; }},
        {"header only, cut short", [](std::string b) { return b.substr(0, 20); }},
        {"cut in half", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"one byte too many", [](std::string b) { return b + '\0'; }},
        {"another version",
         [](std::string b) {
             // Changes the version byte alone, leaving the size and the rest of the file intact.
             b[4] = static_cast<char>(b[4] + 1);
             return b;
         }},
        {"another magic",
         [](std::string b) {
             b[0] = 'X';
             return b;
         }},
        {"a flipped byte in the tile",
         [](std::string b) {
             // XOR with a value other than zero always changes the byte. The size and the header
             // stay right, so only a check of the contents can notice it.
             b[b.size() - 7] ^= 0x5a;
             return b;
         }},
    };
    NextStart();
    ASSERT_TRUE(Sample({5, 0, 5}));
    ASSERT_EQ(Files().size(), 1u);
    const std::filesystem::path file = Files()[0];
    const std::string good = ReadAll(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(file, c.damage(good));
        log.Clear();
        NextStart();
        // Counted after the restart and before the query, because the surface is fetched when it
        // is first asked for.
        const int builds = NavWorld::buildCount();
        EXPECT_TRUE(Sample({5, 0, 5}));
        EXPECT_FALSE(Sample({0, 0, 0}));
        EXPECT_EQ(NavWorld::buildCount(), builds + 1);
        // Byte for byte the same, so the same scene gives the same file, and it is written by the
        // time the query returns.
        EXPECT_EQ(ReadAll(file), good);  // the rebuilt surface replaced the bad file
        Frame();
        // A later query must find the surface in memory and not complain about the file again.
        EXPECT_TRUE(Sample({-5, 0, -5}));
        int warnings = 0;
        for (const std::string& line : log.Texts())
            warnings += line.find("NavWorld: the cached surface") != std::string::npos;
        EXPECT_EQ(warnings, 1);
    }
}

TEST_F(NavCacheTest, AnotherScenesFileIsNotTaken) {
    NextStart();
    ASSERT_TRUE(Sample({5, 0, 5}));
    ASSERT_EQ(Files().size(), 1u);
    const std::filesystem::path withBuilding = Files()[0];

    // Without the building the colliders differ, so this scene gets a surface and a file of its
    // own beside the first.
    GameObject::Find("Building")->SetActive(false);
    Frame();
    ASSERT_TRUE(Sample({0, 0, 0}));
    ASSERT_EQ(Files().size(), 2u);
    // Picks whichever of the two is not the first scene's file, as the listing has no fixed order.
    const std::filesystem::path open = Files()[0] == withBuilding ? Files()[1] : Files()[0];

    // The open yard's file now holds the building's surface.
    std::filesystem::copy_file(withBuilding, open, std::filesystem::copy_options::overwrite_existing);
    NextStart();
    const int builds = NavWorld::buildCount();
    EXPECT_TRUE(Sample({0, 0, 0}));  // walkable where the building stood: the open yard's own surface
    // The file sits under the right name and is undamaged, yet it is turned down because it
    // belongs to the other scene, and the yard is built again.
    EXPECT_EQ(NavWorld::buildCount(), builds + 1);
    EXPECT_TRUE(log.ContainsFragment("belongs to another scene"));
}

TEST_F(NavCacheTest, NoDirectoryKeepsNothingAndAResetRestoresTheDefault) {
    const std::string fallback = [] {
        // The reset undoes the directory set by the fixture, so what is read next is the default.
        Runtime::Reset();
        return NavWorld::cacheDirectory();
    }();
    EXPECT_EQ(std::filesystem::path(fallback).filename(), "navcache");
    NavWorld::SetCacheDirectory("");
    // The reset above also removed the yard, so it has to be made again before it can be sampled.
    BuildYard();
    NextStart();
    const int builds = NavWorld::buildCount();
    ASSERT_TRUE(Sample({5, 0, 5}));
    NextStart();
    ASSERT_TRUE(Sample({5, 0, 5}));
    // One build for each start, since nothing was kept between them.
    EXPECT_EQ(NavWorld::buildCount(), builds + 2);
    EXPECT_TRUE(Files().empty());
}

}  // namespace
