/*
 * Checks the rotation conventions of Quaternion and the parent and child pose arithmetic of
 * Transform. The tests build small hierarchies with GameObject::Create, write a pose through a
 * world or local setter and read it back through the other view, with ExpectNear absorbing
 * rounding. Other tests cover sibling order, refused cycles, activity inherited from a parent, and
 * the world values a transform keeps between reads. That last test runs a list of changes against
 * one shared hierarchy, so its cases depend on their order.
 */
#include <cstdint>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Compares each axis on its own, so a failure names the component that is off. The tolerance is
// absolute, not relative to the size of the vectors, and a mismatch does not end the test.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

using TransformTest = GameTest;

TEST_F(TransformTest, EulerAnglesFollowZxyOrderInALeftHandedYUpWorld) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // The row with two angles pins the order. For {90, 90, 0} applied to up, the pitch takes up to
    // forward and the yaw then takes forward to right. With yaw first, up would stay put and the
    // pitch would leave it at forward, so the row would fail.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw right turns forward to the right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // pitch 90 looks down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},       // roll 90 lifts the right side
        {{90, 90, 0}, Vector3::up(), Vector3::right()},      // z, then x, then y
        {{0, 0, 0}, Vector3{1, 2, 3}, Vector3{1, 2, 3}},
    };
    for (const auto& c : cases)
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    const Vector3 roundTrips[] = {{10, 20, 30}, {350, 5, 270}, {45, 180, 0}, {0, 0, 0}};
    for (const auto& e : roundTrips)
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 1e-2f);
    // A vector this short counts as having no direction: normalizing gives zero, not a unit x.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
}

TEST_F(TransformTest, WorldAndLocalPosesThroughAParentChain) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // The local offset is scaled, turned, then moved: (0, 0, 1) times 2 is (0, 0, 2), the parent's
    // yaw of 90 makes it (2, 0, 0), and adding the parent's position gives x = 12.
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), Vector3::right());
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
    child->transform()->SetPosition({10, 4, 0});
    // The reverse path: the world offset from the parent is (0, 4, 0), the yaw leaves y alone, and
    // dividing by the scale of 2 gives 2.
    ExpectNear(child->transform()->localPosition(), {0, 2, 0});
    // The parent has a position, a turn and a scale, so the round trip holds only if the inverse
    // undoes the three in the opposite order.
    ExpectNear(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAndNullParentMakesARoot) {
    auto* a = GameObject::Create("a");
    a->transform()->SetPosition({5, 0, 0});
    auto* b = GameObject::Create("b");
    b->transform()->SetPosition({1, 1, 1});
    // Passing true keeps the world pose and rewrites the local one: 1 - 5 gives the local x of -4.
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 1, 1});
    ExpectNear(b->transform()->localPosition(), {-4, 1, 1});
    // Passing false keeps the local numbers instead. With no parent, local and world are the same,
    // so the object jumps to (-4, 1, 1).
    b->transform()->SetParent(nullptr, false);
    ExpectNear(b->transform()->position(), {-4, 1, 1});
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_EQ(a->transform()->childCount(), 0);
    // With a under b, two bad requests follow: a under itself, and b under its own child. Both
    // have to leave the hierarchy as it was, so b is still a root afterwards.
    a->transform()->SetParent(b->transform());
    a->transform()->SetParent(a->transform());
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(b->transform()->parent(), nullptr) << "a cycle is refused";
    EXPECT_TRUE(log.ContainsFragment("child of itself"));
}

TEST_F(TransformTest, ChildrenAreOrderedAndFoundByNameAndIndex) {
    auto* pool = GameObject::Create("Pool");
    for (const char* n : {"car0", "car1", "car2"})
        GameObject::Create(n, pool->transform());
    Transform* p = pool->transform();
    EXPECT_EQ(p->childCount(), 3);
    EXPECT_EQ(p->GetChild(1)->name(), "car1");
    // Three children have indices 0 to 2; one past the end gives null.
    EXPECT_EQ(p->GetChild(3), nullptr);
    // Taking child 0 out and putting it back appends it, as pools do.
    Transform* taken = p->GetChild(0);
    // Removing child 0 shifts the others down, so car1 takes index 0 and car2 index 1.
    taken->SetParent(nullptr);
    EXPECT_EQ(p->GetChild(0)->name(), "car1");
    // The order is now car1, car2, car0, which is why car2 is expected at sibling index 1 below.
    taken->SetParent(p);
    EXPECT_EQ(p->GetChild(2)->name(), "car0");
    EXPECT_EQ(p->Find("car2")->GetSiblingIndex(), 1);
    p->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0)->name(), "car0");
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* obj = GameObject::Create("obj");
    obj->transform()->SetParent(hidden->transform());
    // The object's own flag survives the move; only the combined state follows the parent. That is
    // what lets it become active again once it is a root, with no SetActive call.
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_FALSE(obj->activeInHierarchy());
    obj->transform()->SetParent(nullptr);
    EXPECT_TRUE(obj->activeInHierarchy());
}

TEST_F(TransformTest, LookAtRotateAndTranslate) {
    auto* go = GameObject::Create("eye");
    Transform* t = go->transform();
    // LookAt takes a point in the world, not a direction. The two agree here only because the
    // object stands at the origin.
    t->LookAt(Vector3{0, 0, -10});
    ExpectNear(t->forward(), Vector3::back());
    t->LookAt(Vector3{5, 0, 0});
    ExpectNear(t->forward(), Vector3::right());
    ExpectNear(t->up(), Vector3::up());
    t->SetRotation(Quaternion::identity());
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), Vector3::right());
    // Translate works along the object's own axes by default. After the 90 degree yaw its z axis
    // points along world x, so the 2 lands in x; the World variant below adds to z instead.
    t->Translate({0, 0, 2});
    ExpectNear(t->position(), {2, 0, 0});
    t->Translate({0, 0, 2}, Space::World);
    ExpectNear(t->position(), {2, 0, 2});
    t->Rotate(Vector3::up(), -90, Space::World);
    ExpectNear(t->forward(), Vector3::forward());
}

}  // namespace

// World values are kept between reads; every change above a transform must reach it, and a
// change elsewhere must leave its version alone.
TEST_F(TransformTest, KeptWorldPosesFollowEveryChangeUpTheChain) {
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid", root)->transform();
    auto* leaf = GameObject::Create("leaf", mid)->transform();
    auto* other = GameObject::Create("other")->transform();
    auto* bystander = GameObject::Create("bystander", other)->transform();
    root->SetPosition({1, 2, 3});
    mid->SetLocalPosition({0, 1, 0});
    mid->SetLocalEulerAngles({0, 30, 0});
    leaf->SetLocalPosition({2, 0, 0});
    leaf->SetLocalScale({1, 2, 1});

    // Rebuilds the world pose from local values, as an independent answer to hold against the kept
    // one. A transform with no parent falls through both steps, and its local values are its world
    // values.
    auto fromScratch = [](const Transform* t, Vector3& position, Quaternion& rotation, Vector3& scale) {
        position = t->localPosition();
        rotation = t->localRotation();
        scale = t->localScale();
        if (const Transform* p = t->parent())
            position = p->TransformPoint(t->localPosition());  // walks the chain, keeps nothing
        // Goes from the nearest parent outward and multiplies each rotation on the left, which
        // yields root * mid * leaf. Rotations do not commute, so the order matters; the scales are
        // a plain product per axis.
        for (const Transform* p = t->parent(); p; p = p->parent()) {
            rotation = p->localRotation() * rotation;
            scale = Vector3::Scale(p->localScale(), scale);
        }
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool leafMoves;
    };
    // The cases run in this order on the same objects, each starting from what the last one left.
    // Moving `other` affects the leaf only because the row before put `mid` under it, and the
    // bystander row tests a sibling branch of the same root. Setting the leaf to its present
    // position still counts as a change of version.
    const Case cases[] = {
        {"root moved",
         [&] {
             root->SetPosition({5, 0, -2});
         },
         true},
        {"root turned",
         [&] {
             root->Rotate({0, 45, 10});
         },
         true},
        {"middle rescaled",
         [&] {
             mid->SetLocalScale({2, 2, 3});
         },
         true},
        {"middle moved twice",
         [&] {
             mid->Translate({1, 0, 0});
             mid->Translate({0, 0, 1});
         },
         true},
        {"middle put under another root", [&] { mid->SetParent(other, false); }, true},
        {"other root moved with the middle under it",
         [&] {
             other->SetPosition({0, 7, 0});
         },
         true},
        {"leaf set to where it is", [&] { leaf->SetLocalPosition(leaf->localPosition()); }, true},
        {"bystander moved",
         [&] {
             bystander->SetLocalPosition({9, 9, 9});
         },
         false},
        {"middle back to the first root, world pose kept", [&] { mid->SetParent(root, true); }, true},
    };
    for (const Case& c : cases) {
        (void)leaf->position();  // keep the values the change must drop
        // Taken after the read above, so that a version change can come only from the case's own
        // change or the reads after it.
        std::uint32_t before = leaf->poseVersion();
        c.apply();
        Vector3 position, scale;
        Quaternion rotation;
        fromScratch(leaf, position, rotation, scale);
        EXPECT_EQ(leaf->position(), position) << c.change;
        EXPECT_EQ(leaf->rotation(), rotation) << c.change;
        EXPECT_EQ(leaf->lossyScale(), scale) << c.change;
        // Compares two booleans, so it fails both when a needed version change is missing and when
        // an unrelated change causes one.
        EXPECT_EQ(leaf->poseVersion() != before, c.leafMoves) << c.change;
    }
}
