/*
 * Checks the physics queries (rays, sphere casts, line casts and both overlap forms) against
 * scenes whose distances can be worked out by hand. Two tables drive the widest tests: one puts a
 * single target through four kinds of query under varied masks and trigger settings, the other
 * asks one fixed world many overlap questions. The rest cover what a query must see after objects
 * are moved, re-layered, re-parented or destroyed, with or without a frame in between. They also
 * pin the order of results: nearest first for RaycastAll, creation order for OverlapSphere, and
 * none relied on for OverlapSphereNonAlloc.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "tests/platform/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsQueryTest : public GameTest {};

// A 2 m box ahead of the origin (its near face 9 m away), set up per case, and the same query
// rules checked through every kind of query.
struct QueryCase {
    // The defaults describe an ordinary solid box that can be hit, so a case names just what
    // differs. Designated initializers must follow the order of declaration, so a field moved here
    // has to be moved in the table too. An expectation left out would be false, not an error.
    const char* name;
    int layer = 0;
    bool trigger = false;
    bool colliderEnabled = true;
    bool objectActive = true;
    bool queriesHitTriggers = true;
    int mask = Physics::kDefaultRaycastLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    bool originInside = false;  // the queries start at the box's centre
    float maxDistance = Physics::kInfinity;
    // Expected: Raycast, SphereCast, Linecast, OverlapSphere.
    bool ray, sphere, line, overlap;
};

// In the too short case the box's near face is 9 m away: an 8 m ray ends before it, a cast sphere
// of radius 0.5 reaches 8.5, and an overlap of radius 8 stops a metre off. The layer 2 case still
// expects an overlap because the test swaps the default ray mask for every layer in that query.
const QueryCase kCases[] = {
    {.name = "plain box", .ray = true, .sphere = true, .line = true, .overlap = true},
    {.name = "layer 2 is left out by the default mask",
     .layer = 2,
     .ray = false,
     .sphere = false,
     .line = false,
     .overlap = true},
    {.name = "layer 2 found with every layer",
     .layer = 2,
     .mask = Physics::kAllLayers,
     .ray = true,
     .sphere = true,
     .line = true,
     .overlap = true},
    {.name = "layer outside the mask",
     .layer = 9,
     .mask = 1 << 8,
     .ray = false,
     .sphere = false,
     .line = false,
     .overlap = false},
    {.name = "trigger hit by default",
     .trigger = true,
     .ray = true,
     .sphere = true,
     .line = true,
     .overlap = true},
    {.name = "trigger ignored on request",
     .trigger = true,
     .triggers = QueryTriggerInteraction::Ignore,
     .ray = false,
     .sphere = false,
     .line = false,
     .overlap = false},
    {.name = "trigger ignored by the global flag",
     .trigger = true,
     .queriesHitTriggers = false,
     .ray = false,
     .sphere = false,
     .line = false,
     .overlap = false},
    {.name = "trigger collides on request despite the flag",
     .trigger = true,
     .queriesHitTriggers = false,
     .triggers = QueryTriggerInteraction::Collide,
     .ray = true,
     .sphere = true,
     .line = true,
     .overlap = true},
    {.name = "disabled collider",
     .colliderEnabled = false,
     .ray = false,
     .sphere = false,
     .line = false,
     .overlap = false},
    {.name = "inactive object",
     .objectActive = false,
     .ray = false,
     .sphere = false,
     .line = false,
     .overlap = false},
    {.name = "origin inside: casts pass, overlap finds it",
     .originInside = true,
     .ray = false,
     .sphere = false,
     .line = false,
     .overlap = true},
    {.name = "too short",
     .maxDistance = 8.0f,
     .ray = false,
     .sphere = false,
     .line = false,
     .overlap = false},
};

TEST_F(PhysicsQueryTest, EveryQueryKindFollowsTheMaskTriggerDisabledAndOriginRules) {
    for (const QueryCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case puts its target in the same place, so the one before has to be gone first. The
        // trigger flag is written for each case as well, since it is global and a false could
        // carry over.
        Runtime::Reset();
        Physics::SetQueriesHitTriggers(c.queriesHitTriggers);
        GameObject* box = Box("target", {0, 0, 10}, {2, 2, 2});
        box->SetLayer(c.layer);
        auto* collider = box->GetComponent<BoxCollider>();
        collider->SetIsTrigger(c.trigger);
        collider->SetEnabled(c.colliderEnabled);
        box->SetActive(c.objectActive);

        Vector3 origin = c.originInside ? Vector3{0, 0, 10} : Vector3{0, 0, 0};
        bool limited = c.maxDistance < Physics::kInfinity;
        RaycastHit hit;
        // No frame has run since the box was made, so this also needs queries to pick up new and
        // changed colliders by themselves.
        bool ray = Physics::Raycast(origin, Vector3::forward(), hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(ray, c.ray) << "Raycast";
        if (ray) {
            EXPECT_EQ(hit.collider, collider);
            EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
            EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
            EXPECT_EQ(hit.transform, box->transform());
            EXPECT_EQ(hit.rigidbody, nullptr);
        }
        RaycastHit sphereHit;
        bool sphere = Physics::SphereCast(origin, 0.5f, Vector3::forward(), sphereHit, c.maxDistance, c.mask,
                                          c.triggers);
        EXPECT_EQ(sphere, c.sphere) << "SphereCast";
        if (sphere) {
            // The distance is how far the sphere's centre travels, 9 - 0.5 = 8.5, while the point
            // lies on the box's surface at 9.
            EXPECT_NEAR(sphereHit.distance, 8.5f, 0.02f);
            EXPECT_NEAR(sphereHit.point.z, 9.0f, 0.02f);
        }
        // A line needs an end point, so no limit becomes 20 m, past the box's far face at 11.
        bool line = Physics::Linecast(origin, origin + Vector3::forward() * (limited ? c.maxDistance : 20.0f),
                                      c.mask, c.triggers);
        EXPECT_EQ(line, c.line) << "Linecast";
        // OverlapSphere's own default mask is every layer.
        int overlapMask = c.mask == Physics::kDefaultRaycastLayers ? Physics::kAllLayers : c.mask;
        auto found = Physics::OverlapSphere(origin, limited ? c.maxDistance : 9.5f, overlapMask, c.triggers);
        EXPECT_EQ(!found.empty(), c.overlap) << "OverlapSphere";
    }
}

TEST_F(PhysicsQueryTest, RaycastStartingInsideOneColliderHitsTheNextOne) {
    Box("wall", {0, 0, 0}, {2, 2, 2});
    GameObject* far = Box("far", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    // The ray starts at the wall's centre and leaves through its far side without a hit; the next
    // face is at 10 - 1 = 9.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, HitOnAChildColliderNamesTheBodysTransform) {
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({0, 0, 10});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // The position is in world space even with a parent: the bumper's near face is at 8 - 0.25 =
    // 7.75, which is the distance expected below.
    GameObject* bumper = Box("bumper", {0, 0, 8}, {2, 1, 0.5f}, car->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject(), bumper);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, car->transform());
    EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
    EXPECT_EQ(hit.collider->attachedRigidbody(), body);
}

TEST_F(PhysicsQueryTest, ObjectsMovedInTheFrameTheyAppearAreQueriedWhereTheyAre) {
    GameObject* box = Box("box", {0, 0, 0});
    // Moved before any frame has run, so the query must find it at z 5, near face 4.5, not where
    // it was created around the origin.
    box->transform()->SetPosition({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Once stepped, a moved static collider is found at its new place after the next step.
    Frame();
    box->transform()->SetPosition({0, 0, 20});
    Frame();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

// Colliders left alone are not re-read each step; whatever moves them from above (an ancestor's
// move, turn or scale, or a new layer) must still be seen.
TEST_F(PhysicsQueryTest, CollidersBelowAChangedAncestorAreFoundWhereTheyAreNow) {
    // A chain in which root holds mid and mid holds leaf, the one with the collider. Changes to
    // root or mid leave the leaf's local values as they were, so they can be seen only by looking
    // up the chain.
    struct Rig {
        Transform* root;
        Transform* mid;
        GameObject* leaf;
    };
    struct Case {
        const char* change;
        bool body;
        std::function<void(Rig&)> apply;
        float distance;  // along +z from the origin; < 0: nothing hit
    };
    // The leaf starts at z 10 with its near face at 9.5. Moving the root by 5 gives 14.5 and the
    // middle by 3 gives 12.5. Turning the middle by 180 degrees takes the leaf to z -10, behind
    // the ray. Scaling z by 2 puts the centre at 20 and makes the box 2 m deep, so the face is at
    // 19. Layer 2 is left out by the default ray mask.
    const Case cases[] = {
        {"static: root moved", false,
         [](Rig& r) {
             r.root->SetPosition({0, 0, 5});
         },
         14.5f},
        {"static: middle turned away", false,
         [](Rig& r) {
             r.mid->Rotate({0, 180, 0});
         },
         -1.0f},
        {"static: middle rescaled", false,
         [](Rig& r) {
             r.mid->SetLocalScale({1, 1, 2});
         },
         19.0f},
        {"static: leaf's layer ignored by rays", false, [](Rig& r) { r.leaf->SetLayer(2); }, -1.0f},
        {"body: root moved", true,
         [](Rig& r) {
             r.root->SetPosition({0, 0, 5});
         },
         14.5f},
        {"body: middle moved", true,
         [](Rig& r) {
             r.mid->SetLocalPosition({0, 0, 3});
         },
         12.5f},
        {"body: middle re-parented away", true,
         [](Rig& r) {
             // Detached from the root, the leaf no longer belongs to the root's body. With mid at
             // -50 it ends up at z -40, behind the origin.
             r.mid->SetParent(nullptr, false);
             r.mid->SetPosition({0, 0, -50});
         },
         -1.0f},
        {"body: leaf's layer ignored by rays", true, [](Rig& r) { r.leaf->SetLayer(2); }, -1.0f},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.root = GameObject::Create("root")->transform();
        rig.mid = GameObject::Create("mid", rig.root)->transform();
        rig.leaf = Box("leaf", {0, 0, 10}, {1, 1, 1}, rig.mid);
        if (c.body)
            rig.root->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // Quiet frames first, so the change meets colliders that have already been stepped and
        // left alone, not new ones.
        for (int i = 0; i < 6; ++i)
            Frame();
        c.apply(rig);
        for (int i = 0; i < 6; ++i)
            Frame();
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, Vector3::forward(), hit);
        EXPECT_EQ(found, c.distance >= 0.0f) << c.change;
        if (found && c.distance >= 0.0f) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.change;
        }
        // The cases share one world, so a leftover leaf could block the next ray. Mid is destroyed
        // by itself because one case takes it out from under the root. The frame lets the
        // destruction happen.
        Object::Destroy(rig.root->gameObject());
        Object::Destroy(rig.mid->gameObject());
        Frame();
    }
}

TEST_F(PhysicsQueryTest, ALayerSetByCodeCountsForQueriesBeforeTheNextStep) {
    GameObject* box = Box("box", {0, 0, 5});
    GameObject* ball = Ball("ball", {0, 0, 8});
    for (int i = 0; i < 3; ++i)
        Frame();
    const int onlyLayer8 = 1 << 8;
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6}, 3.0f, onlyLayer8).empty());
    box->SetLayer(8);
    RaycastHit hit;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 6}, 3.0f, onlyLayer8),
              (std::vector<Collider*>{box->GetComponent<Collider>()}));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f, onlyLayer8));
    EXPECT_EQ(hit.collider->gameObject(), box);
    // The frame lets the first change settle, so the next ones start from an updated state and
    // have to take the box out as well as put the ball in.
    Frame();
    box->SetLayer(0);
    ball->SetLayer(8);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 6}, 3.0f, onlyLayer8),
              (std::vector<Collider*>{ball->GetComponent<Collider>()}));
    // The box still stands in front at z 5, but on layer 0 the ray passes it and goes on to the
    // ball.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f, onlyLayer8));
    EXPECT_EQ(hit.collider->gameObject(), ball);
}

TEST_F(PhysicsQueryTest, RaycastAllReportsEachColliderOnceNearestFirst) {
    // Made in a different order from their distance, so creation order could not pass for nearest
    // first. The box named aside, at x 5, is off the ray.
    Box("b", {0, 0, 20});
    Box("a", {0, 0, 10});
    Ball("c", {0, 0, 30});
    Box("aside", {5, 0, 15});
    auto hits = Physics::RaycastAll({0, 0, 0}, Vector3::forward());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "a");
    EXPECT_EQ(hits[1].collider->name(), "b");
    EXPECT_EQ(hits[2].collider->name(), "c");
    EXPECT_NEAR(hits[2].distance, 29.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, MeshFacesAreHitFromTheFrontOnly) {
    // One quad in the z = 5 plane, facing the origin (corners clockwise seen from there).
    GameObject* go = GameObject::Create("quad");
    go->transform()->SetPosition({0, 0, 5});
    auto* mesh = go->AddComponent<MeshCollider>();
    // Two triangles, 0-1-2 and 0-2-3, share the four corners. The winding of the indices decides
    // which side is the front, so reversing it would turn the quad around.
    mesh->SetMesh({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 10}, Vector3::back()));
    // An overlap, unlike a ray, finds the face from behind. Distance decides: the centre is 0.4 m
    // away here, within the radius of 0.5, and 0.6 m away in the next check.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5.4f}, 0.5f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5.6f}, 0.5f).empty());
}

TEST_F(PhysicsQueryTest, OverlapSphereListsTouchingCollidersInCreationOrder) {
    // Created in this order, placed so that distance and creation order disagree.
    std::vector<GameObject*> made;
    made.push_back(Box("first", {30, 0, 0}));
    made.push_back(Ball("second", {1, 0, 0}));
    made.push_back(Box("outside", {60, 0, 0}));
    made.push_back(Box("third", {-20, 0, 0}, {4, 4, 4}));
    GameObject* cart = GameObject::Create("cart");
    cart->transform()->SetPosition({0, 10, 0});
    cart->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Box("cartWheel", {0, 10, 0}, {1, 1, 1}, cart->transform());
    GameObject* capsule = GameObject::Create("fourth");
    // Direction 2 lays the capsule along z, up to 31.4 at its far end. The sphere of radius 30
    // catches the near end; the last query, from z 40 down to 31.5, misses the far end by 0.1.
    capsule->transform()->SetPosition({0, 0, 30.4f});
    capsule->AddComponent<CapsuleCollider>()->SetDirection(2);  // reaches to z = 29.4

    auto found = Physics::OverlapSphere({0, 0, 0}, 30.0f);
    std::vector<std::string> names;
    for (Collider* c : found) {
        names.push_back(c->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third", "cartWheel", "fourth"}));
    auto again = Physics::OverlapSphere({0, 0, 0}, 30.0f);
    EXPECT_EQ(found, again);
    // Just out of reach of the sphere's surface.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 40.0f}, 8.5f).empty());
}

TEST_F(PhysicsQueryTest, AWideOverlapOfHundredsOfCollidersIsStillInCreationOrder) {
    // Colliders made one after another, and made among many other objects (their ids far apart).
    for (int fillers : {0, 40}) {
        SCOPED_TRACE(fillers);
        Runtime::Reset();
        // Created in a scrambled spiral order, so neither place nor the broadphase's tree follows it;
        // ids run past 256 so every byte of the id decides somewhere.
        std::vector<Collider*> made;
        for (int i = 0; i < 700; ++i) {
            // 389 shares no factor with 700, so i runs through each cell once: 0, 389, 78 and so
            // on. Cell 389 is column 25 of row 13. Cells are 3 m apart, so the 1 m blocks do not
            // touch.
            int cell = (i * 389) % 700;
            GameObject* go = Box("block", {static_cast<float>(cell % 28) * 3.0f - 40.0f, 0.0f,
                                           static_cast<float>(cell / 28) * 3.0f - 40.0f});
            made.push_back(go->GetComponent<Collider>());
            // Fillers have no collider and so cannot show up in the results; they just use up ids
            // between one block and the next.
            for (int f = 0; f < fillers; ++f)
                GameObject::Create("filler");
        }
        auto found = Physics::OverlapSphere({0, 0, 0}, 500.0f);
        EXPECT_EQ(found, made);
        // A part of them, still in order.
        auto some = Physics::OverlapSphere({-10, 0, -10}, 20.0f);
        // A radius of 20 over a 3 m grid takes in roughly 140 blocks, so this stays a large result
        // while leaving most of them out.
        ASSERT_GT(some.size(), 64u);
        EXPECT_TRUE(std::is_sorted(some.begin(), some.end(), [](Collider* a, Collider* b) {
            return a->GetInstanceID() < b->GetInstanceID();
        }));
    }
}

TEST_F(PhysicsQueryTest, ABodyOfOneColliderIsOrderedByThatCollidersCreation) {
    // Bodies given or left one collider after other colliders were made: the body's own id, and the
    // collider it held before, are both later than a neighbour's, and neither may decide its place.
    GameObject* early = Box("early", {0, 0, 0});
    Box("between", {3, 0, 0});
    early->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* pair = GameObject::Create("pair");
    pair->transform()->SetPosition({-3, 0, 0});
    auto* dropped = pair->AddComponent<BoxCollider>();
    Box("middle", {0, 0, 3});
    // Pair's second collider comes after middle, so its two entries fall on either side of middle
    // in the first list. That rules out placing a body's colliders as one group.
    pair->AddComponent<BoxCollider>()->SetCenter({0, 0, 0.5f});
    pair->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Frame();
    auto names = [] {
        std::vector<std::string> out;
        for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 10.0f))
            out.push_back(c->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"early", "between", "pair", "middle", "pair"}));
    // Destroy takes effect during the frame that follows. The remaining collider is newer than
    // middle, so pair now comes after it.
    Object::Destroy(dropped);  // `pair` is left with its later collider only
    Frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"early", "between", "middle", "pair"}));
}

// One world of every kind of collider a query can meet, queried both ways.
struct OverlapCase {
    const char* name;
    Vector3 centre;
    float radius;
    int mask = Physics::kAllLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    bool queriesHitTriggers = true;
    std::vector<std::string> expected;  // in creation order
};

const OverlapCase kOverlapCases[] = {
    {.name = "everything",
     .centre = {0, 0, 0},
     .radius = 100.0f,
     .expected = {"block", "ball", "pillar", "quad", "zone", "high", "crate", "cartFront", "cartBack",
                  "cartSensor", "drifting"}},
    {.name = "radius 0 inside a box", .centre = {0.5f, 0, 0}, .radius = 0.0f, .expected = {"block"}},
    {.name = "radius 0 on a box's face", .centre = {1, 0, 0}, .radius = 0.0f, .expected = {"block"}},
    {.name = "radius 0 in the air", .centre = {2.5f, 0, 0}, .radius = 0.0f, .expected = {}},
    {.name = "surface of the ball exactly reached",
     .centre = {2, 0, 0},
     .radius = 2.0f,
     .expected = {"block", "ball"}},
    {.name = "surface of the ball just missed", .centre = {2, 0, 0}, .radius = 1.99f, .expected = {"block"}},
    {.name = "layer 8 only", .centre = {0, 0, 0}, .radius = 100.0f, .mask = 1 << 8, .expected = {"high"}},
    {.name = "layer 8 left out", .centre = {0, 5, 0}, .radius = 1.5f, .mask = ~(1 << 8), .expected = {}},
    {.name = "triggers ignored",
     .centre = {0, 0, 0},
     .radius = 100.0f,
     .triggers = QueryTriggerInteraction::Ignore,
     .expected = {"block", "ball", "pillar", "quad", "high", "crate", "cartFront", "cartBack", "drifting"}},
    {.name = "triggers left out by the global flag",
     .centre = {-5, 0, 0},
     .radius = 1.5f,
     .queriesHitTriggers = false,
     .expected = {}},
    {.name = "triggers asked for despite the flag",
     .centre = {-5, 0, 0},
     .radius = 1.5f,
     .triggers = QueryTriggerInteraction::Collide,
     .queriesHitTriggers = false,
     .expected = {"zone"}},
    {.name = "one child of a compound body",
     .centre = {0, 0, 11.8f},
     .radius = 0.5f,
     .expected = {"cartFront"}},
    {.name = "a compound body and the trigger riding on it",
     .centre = {0, 0, 10},
     .radius = 2.0f,
     .expected = {"cartFront", "cartBack", "cartSensor"}},
    {.name = "the riding trigger alone", .centre = {2.5f, 0, 10}, .radius = 0.6f, .expected = {"cartSensor"}},
    {.name = "bodies of one collider",
     .centre = {10, 0, 5},
     .radius = 5.0f,
     .expected = {"crate", "drifting"}},
    {.name = "a mesh face and a capsule",
     .centre = {0, 0, 1},
     .radius = 3.6f,
     .expected = {"block", "pillar", "quad"}},
    {.name = "negative radius", .centre = {0, 0, 0}, .radius = -1.0f, .expected = {}},
    {.name = "radius not a number", .centre = {0, 0, 0}, .radius = std::nanf(""), .expected = {}},
};

TEST_F(PhysicsQueryTest, OverlapSphereNonAllocFindsWhatOverlapSphereFinds) {
    Box("block", {0, 0, 0}, {2, 2, 2});  // x from -1 to 1
    Ball("ball", {5, 0, 0}, 1.0f);       // x from 4 to 6
    GameObject* pillar = GameObject::Create("pillar");
    pillar->transform()->SetPosition({0, 0, 5});
    pillar->AddComponent<CapsuleCollider>();
    GameObject* quad = GameObject::Create("quad");  // one face in the z = -2.5 plane
    quad->transform()->SetPosition({0, 0, -2.5f});
    quad->AddComponent<MeshCollider>()->SetMesh({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                                {0, 1, 2, 0, 2, 3});
    Box("zone", {-5, 0, 0}, {2, 2, 2})->GetComponent<Collider>()->SetIsTrigger(true);
    Box("high", {0, 5, 0})->SetLayer(8);
    Box("crate", {10, 0, 0})->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* cart = GameObject::Create("cart");
    cart->transform()->SetPosition({0, 0, 10});
    cart->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Box("cartFront", {0, 0, 11}, {1, 1, 1}, cart->transform());
    Box("cartBack", {0, 0, 9}, {1, 1, 1}, cart->transform());
    GameObject* sensor = Box("cartSensor", {2, 0, 10}, {1, 1, 1}, cart->transform());
    sensor->GetComponent<Collider>()->SetIsTrigger(true);
    // This and the next two are colliders that no case expects: two disabled and one on an
    // inactive object. They stand within reach of several queries, so a wrong match would show.
    Box("cartOff", {0, 0, 10}, {1, 1, 1}, cart->transform())->GetComponent<Collider>()->SetEnabled(false);
    Box("off", {0, 0, 0})->GetComponent<Collider>()->SetEnabled(false);
    Box("away", {0, 0, 0})->SetActive(false);
    GameObject* drifting = Ball("drifting", {10, 0, 10});
    drifting->AddComponent<Rigidbody>()->SetUseGravity(false);
    Frame();

    // One vector kept across the cases, as a caller would keep it: each query starts it afresh.
    std::vector<Collider*> unordered{nullptr, nullptr, nullptr};
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) {
            out.push_back(c ? c->name() : "null");
        }
        return out;
    };
    for (const OverlapCase& c : kOverlapCases) {
        SCOPED_TRACE(c.name);
        // The world is built once and shared by the cases, so the flag has to be set each time and
        // not left from the case before.
        Physics::SetQueriesHitTriggers(c.queriesHitTriggers);
        const auto ordered = Physics::OverlapSphere(c.centre, c.radius, c.mask, c.triggers);
        EXPECT_EQ(names(ordered), c.expected);
        const int count = Physics::OverlapSphereNonAlloc(c.centre, c.radius, unordered, c.mask, c.triggers);
        EXPECT_EQ(count, static_cast<int>(unordered.size()));
        // The NonAlloc form is held to the same colliders but not to an order, so a copy is sorted
        // by id before it is compared.
        auto byId = unordered;
        std::sort(byId.begin(), byId.end(),
                  [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        EXPECT_EQ(byId, ordered);
    }
}

TEST_F(PhysicsQueryTest, OverlapSphereNonAllocFollowsLayerAndTriggerChanges) {
    GameObject* wall = Box("wall", {0, 0, 5});
    GameObject* cart = Box("cart", {0, 0, 7});  // a body of one collider
    cart->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* rig = GameObject::Create("rig");
    rig->transform()->SetPosition({0, 0, 9});
    rig->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Wall, cart, rigSensor and rigBox lie between z 4.5 and 9.5, inside the query's 4 to 10, so
    // layer and trigger state alone decide. The rigBox stays on layer 0 and is never expected.
    Box("rigBox", {0, 0, 9}, {1, 1, 1}, rig->transform());
    GameObject* sensor = Box("rigSensor", {0, 0, 8}, {1, 1, 1}, rig->transform());
    sensor->GetComponent<Collider>()->SetIsTrigger(true);
    Frame();

    const int onlyLayer8 = 1 << 8;
    struct Change {
        const char* name;
        std::function<void()> apply;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    const auto any = QueryTriggerInteraction::UseGlobal;
    const auto solidOnly = QueryTriggerInteraction::Ignore;
    // The changes add up: each row starts from what the rows before it did, so their order
    // matters. When the riding trigger is made solid, cart and rigSensor are on layer 8 and wall
    // is back on 0; making cart a trigger then leaves rigSensor.
    const Change changes[] = {
        {"nothing on layer 8 yet", [] {}, onlyLayer8, any, {}},
        {"a static collider to layer 8", [&] { wall->SetLayer(8); }, onlyLayer8, any, {"wall"}},
        {"a body to layer 8", [&] { cart->SetLayer(8); }, onlyLayer8, any, {"wall", "cart"}},
        {"a riding trigger to layer 8",
         [&] { sensor->SetLayer(8); },
         onlyLayer8,
         any,
         {"wall", "cart", "rigSensor"}},
        {"the static collider back", [&] { wall->SetLayer(0); }, onlyLayer8, any, {"cart", "rigSensor"}},
        {"the riding trigger made solid",
         [&] { sensor->GetComponent<Collider>()->SetIsTrigger(false); },
         onlyLayer8,
         solidOnly,
         {"cart", "rigSensor"}},
        {"the body made a trigger",
         [&] { cart->GetComponent<Collider>()->SetIsTrigger(true); },
         onlyLayer8,
         solidOnly,
         {"rigSensor"}},
    };
    std::vector<Collider*> unordered;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // Before the next step (the change waits for the sync) and after it.
        for (bool stepped : {false, true}) {
            SCOPED_TRACE(stepped ? "after a step" : "before a step");
            if (stepped)
                Frame();
            const auto ordered = Physics::OverlapSphere({0, 0, 7}, 3.0f, c.mask, c.triggers);
            std::vector<std::string> names;
            for (Collider* found : ordered)
                names.push_back(found->name());
            EXPECT_EQ(names, c.expected);
            Physics::OverlapSphereNonAlloc({0, 0, 7}, 3.0f, unordered, c.mask, c.triggers);
            std::sort(unordered.begin(), unordered.end(),
                      [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
            EXPECT_EQ(unordered, ordered);
        }
    }
}

TEST_F(PhysicsQueryTest, SphereCastSkipsWhatItStartsInAndReportsTheSurfacePoint) {
    Ball("start", {0, 0, 0}, 1.0f);
    GameObject* wall = Box("wall", {0, 0, 10}, {10, 10, 1});
    RaycastHit hit;
    // The cast starts inside the ball and so passes over it. The wall's face is at 10 - 0.5 = 9.5,
    // and the sphere's centre stops 0.5 short of it, at 9.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 9.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, ZeroDirectionAndNonPositiveLengthHitNothing) {
    // The near face is 4.5 m ahead of the rays, so a usable direction and length would hit it; the
    // last line cast proves as much.
    Box("box", {0, 0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::zero()));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::forward(), 0.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::forward(), -1.0f));
    EXPECT_FALSE(Physics::Linecast({0, 0, -5}, {0, 0, -5}));
    EXPECT_TRUE(Physics::Linecast({0, 0, -5}, {0, 0, 5}));
}

}  // namespace
