#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace engine {

namespace {

// Kinds of Bullet object, in btCollisionObject::getUserIndex.
constexpr int kObjectCollider = 1;  // a static collider, or a trigger riding on a body
constexpr int kObjectBody = 2;      // a body with its solid colliders

// Casts longer than this (including "infinite" ones) stop here, metres.
constexpr float kLongestCast = 100000.0f;
// New contacts count once the surfaces are this close (metres); triggers need a real overlap.
constexpr float kCollisionContactOffset = 0.01f;
constexpr float kTriggerContactOffset = 0.0f;
// A point is inside a shape when it is deeper than this (metres).
constexpr float kInsideTolerance = 1e-5f;
// Child colliders that moved less than this relative to their body keep their old placement.
constexpr float kChildPoseTolerance = 1e-4f;
// Friction of every collider; Bullet multiplies the two sides', so each gets the root of 0.6.
constexpr float kFriction = 0.7745967f;
constexpr float kMinExtent = 1e-4f;
constexpr float kHullMargin = 0.01f;

btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 Ev(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quaternion Eq(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform Pose(const Vector3& p, const Quaternion& q) {
    return btTransform(Bt(q), Bt(p));
}

bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// World pose and scale of a transform; roots (most colliders) read their local values directly.
void ReadPose(const Transform* t, Vector3& position, Quaternion& rotation) {
    if (!t->parent()) {
        position = t->localPosition();
        rotation = t->localRotation();
    } else {
        position = t->position();
        rotation = t->rotation();
    }
}
Vector3 ReadScale(const Transform* t) {
    return t->parent() ? t->lossyScale() : t->localScale();
}

std::uint64_t PairKey(int a, int b) {
    if (a > b) {
        std::swap(a, b);
    }
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// Bullet scales velocity by (1 - damping)^dt each step; the game's drag scales it by (1 - drag × dt).
float DampingFor(float drag, float dt) {
    float keep = 1.0f - drag * dt;
    if (keep <= 0.0f) {
        return 1.0f;
    }
    if (keep >= 1.0f) {
        return 0.0f;
    }
    return 1.0f - std::pow(keep, 1.0f / dt);
}

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

struct BodyEntry;

constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

// Whether an object has any script to call back, and what that answer rests on: components are
// only ever appended or erased, so the count and the last one's (never reused) id tell any change.
struct ReceiverCache {
    std::size_t components = static_cast<std::size_t>(-1);
    int lastId = -1;
    bool any = false;
};

// A collider in the world.
struct ColliderEntry {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    std::size_t index = 0;             // in the world's list
    std::size_t rootIndex = kNoIndex;  // its record among the static roots, if it is one
    std::uint64_t contactStep = 0;     // the last step it was in contact, for quick removal
    int id = 0;  // instance id: creation order, the key of contacts and the order of results
    Collider::Kind kind = Collider::Kind::Box;
    bool trigger = false;
    int layer = 0;
    BodyEntry* body = nullptr;  // the body it moves with
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;       // static collider, or trigger riding on `body`
    int childIndex = -1;                             // in the body's compound
    btTransform local = btTransform::getIdentity();  // shape pose in the body transform's frame
    float volume = 0.0f;
    // The collider transform's world pose when last synced, and its ancestors up to the body (or root).
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    std::vector<Transform*> chain;
    ReceiverCache receivers;
};

// A static collider on a root object, laid out for the per-step check of thousands of them.
struct RootStatic {
    Transform* transform;
    GameObject* gameObject;
    ColliderEntry* entry;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int layer;
};

// A rigid body in the world.
struct BodyEntry {
    Rigidbody* rb = nullptr;
    Transform* transform = nullptr;
    int id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // null while the body uses its single collider's shape
    ColliderEntry* single = nullptr;            // that collider
    std::vector<ColliderEntry*> solids, triggers, wheels;  // by collider id
    std::size_t index = 0;                                 // in the world's list
    ReceiverCache receivers;
    btVector3 com{0, 0, 0};  // centre of mass in the transform's frame
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastScale;
    btMatrix3x3 lastBasis = btMatrix3x3::getIdentity();  // the body's turn when lastRotation was taken
    bool rebuildPending = false;
    bool removing = false;
    // Taken just before each step, for the relative velocity of new contacts.
    btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0}, preCom{0, 0, 0};
    bool wasActive = false;
};

namespace {

// One touching pair of colliders, `a` with the lower id.
struct PointRecord {
    btVector3 onA, onB, normalOnB;  // normalOnB points from b towards a
    float distance;
    float impulse;
};
struct PairRecord {
    std::uint64_t key = 0;
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    bool trigger = false;
    int count = 0;
    std::array<PointRecord, 4> points{};
    float minDistance = 0.0f;
    Vector3 relativeVelocity;  // b's velocity minus a's, before the step
    Vector3 impulse;           // on a
    // Each side hears an exit only after it heard the enter.
    bool enteredA = false, enteredB = false;
};

enum class EventType { Enter, Stay, Exit };
struct Event {
    EventType type = EventType::Enter;
    bool trigger = false;
    std::uint64_t key = 0;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    Vector3 relativeVelocity;
    Vector3 impulse;
    bool toA = true, toB = true;  // exits: the sides that heard the enter
};

}  // namespace

struct PhysicsWorld::Impl {
    // --- settings (back to these on reset) ---
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool hitTriggers = true;
    std::array<std::uint32_t, 32> layerCollides{};
    std::unordered_set<std::uint64_t> ignoredPairs;

    // --- Bullet ---
    struct PairFilter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    PairFilter filter;

    // --- what is in the world ---
    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // in registration order
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<RootStatic> rootStatics;       // static colliders on root objects
    std::vector<ColliderEntry*> otherStatics;  // the rest of the colliders without a body
    std::vector<ColliderEntry*> pendingRehome;
    std::uint64_t stepCount = 0;
    std::vector<ColliderEntry*> freshColliders;  // registered since the last full sync
    std::vector<BodyEntry*> freshBodies;
    int batch = 0;  // while > 0, body rebuilds wait
    std::vector<ColliderEntry*> syncScratch;
    std::vector<BodyEntry*> pendingRebuilds;

    // --- contacts ---
    std::vector<PairRecord> contacts;  // by key
    std::vector<PairRecord> scratch;
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    std::deque<Event> pendingExits;
    int opDepth = 0;
    bool flushingExits = false;

    Impl() { ResetSettings(); }

    void ResetSettings() {
        gravity = {0.0f, -9.81f, 0.0f};
        hitTriggers = true;
        layerCollides.fill(0xffffffffu);
        ignoredPairs.clear();
    }

    // Exit callbacks raised inside an operation run when the outermost one is done.
    struct OpScope {
        Impl& impl;
        explicit OpScope(Impl& i) : impl(i) { ++impl.opDepth; }
        ~OpScope() {
            if (--impl.opDepth == 0) {
                impl.FlushExits();
            }
        }
        OpScope(const OpScope&) = delete;
        OpScope& operator=(const OpScope&) = delete;
    };
    struct BatchScope {
        Impl& impl;
        explicit BatchScope(Impl& i) : impl(i) { ++impl.batch; }
        ~BatchScope() {
            if (--impl.batch == 0) {
                impl.RunPendingRebuilds();
            }
        }
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;
    };

    // ================================================================== world lifetime

    void EnsureWorld() {
        if (world) {
            return;
        }
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                          config.get());
        world->setGravity(Bt(gravity));
        // Static colliders only change when we move them (and then update their boxes ourselves).
        world->setForceUpdateAllAabbs(false);
        filter.impl = this;
        broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        gCompoundChildShapePairCallback = &ChildPairAllowed;
        gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    }

    void Reset() {
        // Every component is gone by now; drop whatever is left without touching them.
        if (world) {
            for (auto& b : bodies) {
                if (b->body && b->body->isInWorld()) {
                    world->removeRigidBody(b->body.get());
                }
            }
            for (auto& e : colliders) {
                if (e->object && e->object->getBroadphaseHandle()) {
                    world->removeCollisionObject(e->object.get());
                }
            }
        }
        bodies.clear();
        colliders.clear();
        freshColliders.clear();
        freshBodies.clear();
        rootStatics.clear();
        otherStatics.clear();
        pendingRehome.clear();
        pendingRebuilds.clear();
        batch = 0;
        contacts.clear();
        scratch.clear();
        pendingExits.clear();
        opDepth = 0;
        flushingExits = false;
        world.reset();
        solver.reset();
        broadphase.reset();
        dispatcher.reset();
        config.reset();
        ResetSettings();
    }

    // ================================================================== filtering

    [[nodiscard]] bool LayersCollide(int a, int b) const {
        return (layerCollides[static_cast<std::size_t>(a)] >> b) & 1u;
    }

    [[nodiscard]] bool CollidersMayTouch(const ColliderEntry* a, const ColliderEntry* b) const {
        if (!LayersCollide(a->layer, b->layer)) {
            return false;
        }
        return ignoredPairs.empty() || ignoredPairs.count(PairKey(a->id, b->id)) == 0;
    }

    static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
        auto* e0 = static_cast<const ColliderEntry*>(s0->getUserPointer());
        auto* e1 = static_cast<const ColliderEntry*>(s1->getUserPointer());
        if (!e0 || !e1) {
            return true;
        }
        return PhysicsWorld::Get().impl_->CollidersMayTouch(e0, e1);
    }

    struct ObjectInfo {
        BodyEntry* body = nullptr;
        ColliderEntry* collider = nullptr;  // the one collider, when the object has exactly one
        bool trigger = false;
    };
    static ObjectInfo Describe(const btCollisionObject* o) {
        ObjectInfo info;
        if (o->getUserIndex() == kObjectCollider) {
            auto* e = static_cast<ColliderEntry*>(o->getUserPointer());
            info.collider = e;
            info.body = e->body;
            info.trigger = e->trigger;
        } else if (o->getUserIndex() == kObjectBody) {
            auto* b = static_cast<BodyEntry*>(o->getUserPointer());
            info.body = b;
            info.collider = b->single;
        }
        return info;
    }

    [[nodiscard]] bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
        ObjectInfo i0 = Describe(o0), i1 = Describe(o1);
        if (!i0.body && !i1.body) {
            return false;
        }
        if (i0.body == i1.body) {
            return false;
        }
        if (!i0.trigger && !i1.trigger) {
            bool dynamic0 = i0.body && !i0.body->rb->isKinematic_;
            bool dynamic1 = i1.body && !i1.body->rb->isKinematic_;
            if (!dynamic0 && !dynamic1) {
                return false;
            }
        }
        if (i0.collider && i1.collider) {
            return CollidersMayTouch(i0.collider, i1.collider);
        }
        return true;
    }

    // Takes an object out of the broadphase and back, so its pairs are filtered afresh.
    void Refilter(ColliderEntry* e) {
        if (e->object) {
            RemoveObject(e);
            AddObject(e);
        } else if (e->body) {
            RefilterBody(e->body);
        }
    }
    void RefilterBody(BodyEntry* b) {
        if (!b->body->isInWorld()) {
            return;
        }
        world->removeRigidBody(b->body.get());
        AddBodyToWorld(b);
        for (ColliderEntry* t : b->triggers) {
            if (t->object) {
                RemoveObject(t);
                AddObject(t);
            }
        }
    }

    // ================================================================== shapes

    // The collider's centre setting, in its local space.
    static Vector3 ColliderCenter(const ColliderEntry* e) {
        switch (e->kind) {
            case Collider::Kind::Box:
                return static_cast<BoxCollider*>(e->collider)->center();
            case Collider::Kind::Sphere:
                return static_cast<SphereCollider*>(e->collider)->center();
            case Collider::Kind::Capsule:
                return static_cast<CapsuleCollider*>(e->collider)->center();
            case Collider::Kind::Wheel:
                return static_cast<WheelCollider*>(e->collider)->center();
            case Collider::Kind::Mesh:
                break;
        }
        return {};
    }

    // The collider's shape pose in world space, from its transform now.
    static btTransform ShapePoseFromTransform(const ColliderEntry* e) {
        Transform* t = e->transform;
        Quaternion r = t->rotation();
        Vector3 p = t->position() + r * Vector3::Scale(ColliderCenter(e), t->lossyScale());
        return Pose(p, r);
    }

    // The shape's pose in the world as Bullet holds it.
    [[nodiscard]] static btTransform WorldPose(const ColliderEntry* e) {
        if (e->object) {
            return e->object->getWorldTransform();
        }
        if (e->body) {
            const btTransform& bodyPose = e->body->body->getWorldTransform();
            if (e->body->compound && e->childIndex >= 0) {
                return bodyPose * e->body->compound->getChildTransform(e->childIndex);
            }
            return bodyPose;
        }
        return ShapePoseFromTransform(e);
    }

    // Builds the collider's Bullet shape from its settings and its transform's scale.
    void BuildShape(ColliderEntry* e) {
        e->shape.reset();
        e->mesh.reset();
        e->volume = 0.0f;
        Collider* c = e->collider;
        e->scale = ReadScale(e->transform);
        Vector3 s = Abs(e->scale);
        switch (e->kind) {
            case Collider::Kind::Box: {
                Vector3 size = Abs(Vector3::Scale(static_cast<BoxCollider*>(c)->size(), s));
                btVector3 half(std::max(size.x * 0.5f, kMinExtent), std::max(size.y * 0.5f, kMinExtent),
                               std::max(size.z * 0.5f, kMinExtent));
                auto box = std::make_unique<btBoxShape>(half);
                // Thin boxes (floors, walls) keep their full size with a margin that fits inside them.
                btScalar smallest =
                    half.minAxis() == 0 ? half.x() : (half.minAxis() == 1 ? half.y() : half.z());
                box->setMargin(std::min<btScalar>(CONVEX_DISTANCE_MARGIN, smallest * 0.5f));
                e->volume = 8.0f * half.x() * half.y() * half.z();
                e->shape = std::move(box);
                break;
            }
            case Collider::Kind::Sphere: {
                float r = std::max(static_cast<SphereCollider*>(c)->radius() * std::max({s.x, s.y, s.z}),
                                   kMinExtent);
                e->shape = std::make_unique<btSphereShape>(r);
                e->volume = 4.18879f * r * r * r;
                break;
            }
            case Collider::Kind::Capsule: {
                auto* cap = static_cast<CapsuleCollider*>(c);
                int axis = cap->direction();
                float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
                float across =
                    axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
                float r = std::max(cap->radius() * across, kMinExtent);
                float cylinder = std::max(cap->height() * along - 2.0f * r, 0.0f);
                if (axis == 0) {
                    e->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
                } else if (axis == 2) {
                    e->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
                } else {
                    e->shape = std::make_unique<btCapsuleShape>(r, cylinder);
                }
                e->volume = 3.14159265f * r * r * (cylinder + 4.0f / 3.0f * r);
                break;
            }
            case Collider::Kind::Mesh:
                BuildMeshShape(e, static_cast<MeshCollider*>(c));
                break;
            case Collider::Kind::Wheel:
                break;
        }
        if (e->shape) {
            e->shape->setUserPointer(e);
        }
    }

    void BuildMeshShape(ColliderEntry* e, MeshCollider* m) {
        const auto& vertices = m->vertices();
        const auto& triangles = m->triangles();
        if (triangles.size() < 3) {
            return;
        }
        Vector3 s = e->scale;
        // On a body a mesh collides as its hull: Bullet has no moving triangle soups.
        bool hull = m->convex() || e->body != nullptr;
        if (hull) {
            auto shape = std::make_unique<btConvexHullShape>();
            btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
            for (const Vector3& vertex : vertices) {
                btVector3 v = Bt(Vector3::Scale(vertex, s));
                shape->addPoint(v, false);
                lo.setMin(v);
                hi.setMax(v);
            }
            shape->recalcLocalAabb();
            shape->setMargin(kHullMargin);
            btVector3 extent = hi - lo;
            e->volume = std::max(extent.x(), kMinExtent) * std::max(extent.y(), kMinExtent) *
                        std::max(extent.z(), kMinExtent);
            e->shape = std::move(shape);
            return;
        }
        auto mesh = std::make_unique<btTriangleMesh>();
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            mesh->addTriangle(Bt(Vector3::Scale(vertices[static_cast<std::size_t>(triangles[i])], s)),
                              Bt(Vector3::Scale(vertices[static_cast<std::size_t>(triangles[i + 1])], s)),
                              Bt(Vector3::Scale(vertices[static_cast<std::size_t>(triangles[i + 2])], s)),
                              false);
        }
        e->shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        e->mesh = std::move(mesh);
    }

    // ================================================================== standalone objects

    void AddObject(ColliderEntry* e) {
        if (!e->object) {
            return;
        }
        world->addCollisionObject(e->object.get());
        if (e->body) {
            e->object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            // Static colliders sleep: their boxes are only refreshed when we move them.
            e->object->setActivationState(ISLAND_SLEEPING);
        }
        world->updateSingleAabb(e->object.get());
        WakeBodiesNear(e->object.get());
    }

    void RemoveObject(ColliderEntry* e) {
        if (!e->object || !e->object->getBroadphaseHandle()) {
            return;
        }
        WakeBodiesNear(e->object.get());
        world->removeCollisionObject(e->object.get());
    }

    // Bodies resting on a static collider that changes must notice it.
    void WakeBodiesNear(btCollisionObject* o) {
        if (!o->getBroadphaseHandle() || bodies.empty()) {
            return;
        }
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (other->getUserIndex() == kObjectBody) {
                    auto* b = static_cast<BodyEntry*>(other->getUserPointer());
                    if (!b->rb->isKinematic_ && !b->removing) {
                        other->activate(true);
                    }
                }
                return true;
            }
        } waker;
        btVector3 lo, hi;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
        broadphase->aabbTest(lo, hi, waker);
    }

    void CreateObject(ColliderEntry* e) {
        e->object = std::make_unique<btCollisionObject>();
        e->object->setCollisionShape(e->shape.get());
        e->object->setUserPointer(e);
        e->object->setUserIndex(kObjectCollider);
        e->object->setFriction(kFriction);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (e->body) {
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        if (e->trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        e->object->setCollisionFlags(flags);
        e->object->setWorldTransform(e->body ? BodyTransformFrame(e->body) * e->local
                                             : ShapePoseFromTransform(e));
    }

    // ================================================================== homing colliders

    // The body a collider moves with: the nearest one in the world on its object or an ancestor.
    static BodyEntry* FindBody(const Collider* c) {
        for (Transform* t = c->transform(); t; t = t->parent()) {
            for (auto& comp : t->gameObject()->components()) {
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                    rb && rb->entry_ && !rb->entry_->removing) {
                    return rb->entry_;
                }
            }
        }
        return nullptr;
    }

    static void BuildChain(ColliderEntry* e) {
        e->chain.clear();
        Transform* stop = e->body ? e->body->transform : nullptr;
        for (Transform* t = e->transform; t; t = t->parent()) {
            e->chain.push_back(t);
            if (t == stop) {
                break;
            }
        }
    }

    [[nodiscard]] static bool ChainIntact(const ColliderEntry* e) {
        const auto& chain = e->chain;
        // Most colliders sit on their body's object or are static roots: one look at the transform.
        if (chain.size() == 1) {
            return e->body ? e->transform == e->body->transform : e->transform->parent() == nullptr;
        }
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            if (chain[i]->parent() != chain[i + 1]) {
                return false;
            }
        }
        if (e->body) {
            return chain.back() == e->body->transform;
        }
        return chain.back()->parent() == nullptr;
    }

    // The body's transform frame in the world (its origin, not its centre of mass).
    static btTransform BodyTransformFrame(const BodyEntry* b) {
        const btTransform& f = b->body->getWorldTransform();
        return btTransform(f.getBasis(), f.getOrigin() - f.getBasis() * b->com);
    }

    static btTransform LocalPose(const ColliderEntry* e, const BodyEntry* b) {
        Transform* bt = b->transform;
        if (e->transform == bt) {
            // On the body's own object: exactly the scaled centre, no turn.
            return btTransform(btMatrix3x3::getIdentity(),
                               Bt(Vector3::Scale(ColliderCenter(e), bt->lossyScale())));
        }
        btTransform frame = Pose(bt->position(), bt->rotation());
        return frame.inverse() * ShapePoseFromTransform(e);
    }

    static void InsertById(std::vector<ColliderEntry*>& list, ColliderEntry* e) {
        auto at =
            std::lower_bound(list.begin(), list.end(), e,
                             [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
        list.insert(at, e);
    }

    // Puts a registered collider into the world: on its body, or static.
    void Home(ColliderEntry* e) {
        Collider* c = e->collider;
        e->body = FindBody(c);
        e->layer = c->gameObject()->layer();
        ReadPose(e->transform, e->position, e->rotation);
        BuildChain(e);
        BuildShape(e);
        if (e->kind == Collider::Kind::Wheel || !e->shape) {
            if (e->body && e->kind == Collider::Kind::Wheel) {
                InsertById(e->body->wheels, e);
            } else if (!e->body) {
                // Watched all the same, in case it is moved under a body.
                AddStatic(e);
            }
            return;
        }
        if (e->body) {
            e->local = LocalPose(e, e->body);
            if (e->trigger) {
                InsertById(e->body->triggers, e);
                CreateObject(e);
                AddObject(e);
            } else {
                InsertById(e->body->solids, e);
                RequestRebuild(e->body);
            }
            return;
        }
        CreateObject(e);
        AddObject(e);
        AddStatic(e);
    }

    void AddStatic(ColliderEntry* e) {
        if (e->body) {
            return;
        }
        if (e->object && e->chain.size() == 1) {
            e->rootIndex = rootStatics.size();
            rootStatics.push_back(
                {e->transform, e->gameObject, e, e->position, e->rotation, e->scale, e->layer});
        } else {
            otherStatics.push_back(e);
        }
    }

    void RemoveStatic(ColliderEntry* e) {
        if (e->rootIndex != kNoIndex) {
            std::size_t i = e->rootIndex;
            if (i + 1 != rootStatics.size()) {
                rootStatics[i] = rootStatics.back();
                rootStatics[i].entry->rootIndex = i;
            }
            rootStatics.pop_back();
            e->rootIndex = kNoIndex;
        } else {
            std::erase(otherStatics, e);
        }
    }

    // Takes a collider out of the world, keeping its registration (and its contacts).
    void Unhome(ColliderEntry* e) {
        BodyEntry* b = e->body;
        if (!b) {
            RemoveStatic(e);
        }
        if (e->object) {
            RemoveObject(e);
            e->object.reset();
        }
        if (b) {
            std::erase(b->triggers, e);
            std::erase(b->wheels, e);
            auto solid = std::find(b->solids.begin(), b->solids.end(), e);
            if (solid != b->solids.end()) {
                b->solids.erase(solid);
                // The body's shape refers to this collider's: drop it from the body before freeing it.
                if (!b->removing) {
                    RebuildBody(b);
                }
            }
        }
        e->body = nullptr;
        e->childIndex = -1;
        e->shape.reset();
        e->mesh.reset();
    }

    void Rehome(ColliderEntry* e) {
        Unhome(e);
        Home(e);
    }

    // ================================================================== bodies

    void RequestRebuild(BodyEntry* b) {
        if (b->removing) {
            return;
        }
        if (batch > 0) {
            if (!b->rebuildPending) {
                b->rebuildPending = true;
                pendingRebuilds.push_back(b);
            }
            return;
        }
        RebuildBody(b);
    }

    void RunPendingRebuilds() {
        while (!pendingRebuilds.empty()) {
            auto list = std::move(pendingRebuilds);
            pendingRebuilds.clear();
            for (BodyEntry* b : list) {
                if (b->rebuildPending) {
                    RebuildBody(b);
                }
            }
        }
    }

    void AddBodyToWorld(BodyEntry* b) {
        btRigidBody* body = b->body.get();
        Rigidbody& rb = *b->rb;
        int flags = body->getFlags();
        if (rb.useGravity_ && !rb.isKinematic_) {
            body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        } else {
            body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        }
        world->addRigidBody(body);
        body->setGravity(rb.useGravity_ && !rb.isKinematic_ ? Bt(gravity) : btVector3(0, 0, 0));
        if (rb.isKinematic_) {
            body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            if (body->getActivationState() == DISABLE_DEACTIVATION) {
                body->forceActivationState(ACTIVE_TAG);
            }
            body->activate(true);
        }
        world->updateSingleAabb(body);
    }

    // Rebuilds the body's shape, mass, settings and pose from its colliders and transform.
    void RebuildBody(BodyEntry* b) {
        b->rebuildPending = false;
        if (b->removing) {
            return;
        }
        Rigidbody& rb = *b->rb;
        btRigidBody* body = b->body.get();
        Transform* t = rb.transform();
        Vector3 position = t->position();
        Quaternion rotation = t->rotation();

        std::vector<ColliderEntry*> shaped;
        for (ColliderEntry* e : b->solids) {
            e->childIndex = -1;
            if (e->shape) {
                shaped.push_back(e);
            }
        }
        bool single = shaped.size() == 1 && shaped[0]->transform == t && !rb.hasCenterOfMass_;
        std::unique_ptr<btCompoundShape> compound;
        btCollisionShape* shape = nullptr;
        b->single = single ? shaped[0] : nullptr;
        if (single) {
            b->com = shaped[0]->local.getOrigin();
            shape = shaped[0]->shape.get();
        } else {
            if (rb.hasCenterOfMass_) {
                b->com = Bt(rb.centerOfMass_);
            } else {
                btVector3 sum(0, 0, 0);
                float weight = 0.0f;
                for (ColliderEntry* e : shaped) {
                    float w = e->volume > 0 ? e->volume : 1.0f;
                    sum += e->local.getOrigin() * w;
                    weight += w;
                }
                b->com = weight > 0 ? sum / weight : btVector3(0, 0, 0);
            }
            compound = std::make_unique<btCompoundShape>(shaped.size() > 8);
            for (ColliderEntry* e : shaped) {
                btTransform child = e->local;
                child.setOrigin(child.getOrigin() - b->com);
                e->childIndex = compound->getNumChildShapes();
                compound->addChildShape(child, e->shape.get());
            }
            shape = compound.get();
        }

        if (body->isInWorld()) {
            world->removeRigidBody(body);
        }
        body->setCollisionShape(shape);
        b->compound = std::move(compound);

        int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb.isKinematic_) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        body->setCollisionFlags(flags);
        ApplyMass(b);
        float dt = Time::fixedDeltaTime();
        body->setDamping(DampingFor(rb.drag_, dt), DampingFor(rb.angularDrag_, dt));
        int c = static_cast<int>(rb.constraints_);
        auto frozen = [c](RigidbodyConstraints f) { return (c & static_cast<int>(f)) != 0; };
        body->setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                        frozen(RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                        frozen(RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
        ApplyCcd(b);

        btTransform frame = Pose(position, rotation);
        frame.setOrigin(frame.getOrigin() + frame.getBasis() * b->com);
        body->setWorldTransform(frame);
        body->setInterpolationWorldTransform(frame);
        b->lastPosition = position;
        b->lastRotation = rotation;
        b->lastBasis = frame.getBasis();
        b->lastScale = t->lossyScale();
        AddBodyToWorld(b);
        if (rb.sleepRequested_) {
            rb.sleepRequested_ = false;
            SleepBody(b);
        }
        PlaceTriggers(b);
    }

    // Mass and inertia; rotation locks about the body's own axes zero its inverse inertia there.
    void ApplyMass(BodyEntry* b) {
        Rigidbody& rb = *b->rb;
        btRigidBody* body = b->body.get();
        if (rb.isKinematic_) {
            body->setMassProps(0, btVector3(0, 0, 0));
            body->updateInertiaTensor();
            return;
        }
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = body->getCollisionShape();
        bool empty = !shape || (b->compound && b->compound->getNumChildShapes() == 0);
        if (!empty) {
            shape->calculateLocalInertia(rb.mass_, inertia);
        }
        for (int i = 0; i < 3; ++i) {
            if (!(inertia[i] > 0) || !std::isfinite(inertia[i])) {
                inertia = btVector3(1, 1, 1) * (rb.mass_ / 6.0f);
            }
        }
        body->setMassProps(rb.mass_, inertia);
        int c = static_cast<int>(rb.constraints_);
        int rot = c & static_cast<int>(RigidbodyConstraints::FreezeRotation);
        body->setFlags(body->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        if (rot == static_cast<int>(RigidbodyConstraints::FreezeRotation)) {
            body->setAngularFactor(0);
        } else {
            body->setAngularFactor(1);
            if (rot != 0) {
                btVector3 inv = body->getInvInertiaDiagLocal();
                if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationX)) {
                    inv.setX(0);
                }
                if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationY)) {
                    inv.setY(0);
                }
                if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationZ)) {
                    inv.setZ(0);
                }
                body->setInvInertiaDiagLocal(inv);
                // The implicit gyroscopic term needs a full inertia tensor.
                body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            }
        }
        body->updateInertiaTensor();
        body->setAngularVelocity(LockAngular(b, body->getAngularVelocity()));
    }

    // Removes the parts of an angular velocity about frozen axes.
    static btVector3 LockAngular(const BodyEntry* b, const btVector3& w) {
        int c = static_cast<int>(b->rb->constraints_);
        if ((c & static_cast<int>(RigidbodyConstraints::FreezeRotation)) == 0) {
            return w;
        }
        if ((c & static_cast<int>(RigidbodyConstraints::FreezeRotation)) ==
            static_cast<int>(RigidbodyConstraints::FreezeRotation)) {
            return btVector3(0, 0, 0);
        }
        const btMatrix3x3& basis = b->body->getWorldTransform().getBasis();
        btVector3 local = basis.transpose() * w;
        if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationX)) {
            local.setX(0);
        }
        if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationY)) {
            local.setY(0);
        }
        if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationZ)) {
            local.setZ(0);
        }
        return basis * local;
    }
    static btVector3 LockLinear(const BodyEntry* b, const btVector3& v) {
        return v * b->body->getLinearFactor();
    }

    void ApplyCcd(BodyEntry* b) {
        btRigidBody* body = b->body.get();
        if (b->rb->collisionDetectionMode_ == CollisionDetectionMode::Discrete || b->rb->isKinematic_ ||
            !body->getCollisionShape()) {
            body->setCcdMotionThreshold(0);
            body->setCcdSweptSphereRadius(0);
            return;
        }
        btVector3 lo, hi;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        btScalar smallest = std::max<btScalar>(std::min({size.x(), size.y(), size.z()}), 0.01f);
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.4f);
    }

    void SleepBody(BodyEntry* b) {
        if (b->rb->isKinematic_) {
            return;
        }
        btRigidBody* body = b->body.get();
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(ISLAND_SLEEPING);
    }

    // Triggers riding on a body follow its pose.
    void PlaceTriggers(BodyEntry* b) {
        if (b->triggers.empty()) {
            return;
        }
        btTransform frame = BodyTransformFrame(b);
        for (ColliderEntry* e : b->triggers) {
            if (!e->object) {
                continue;
            }
            e->object->setWorldTransform(frame * e->local);
            world->updateSingleAabb(e->object.get());
        }
    }

    void TeleportBody(BodyEntry* b, const Vector3& position, const Quaternion& rotation) {
        btRigidBody* body = b->body.get();
        btTransform frame = Pose(position, rotation);
        frame.setOrigin(frame.getOrigin() + frame.getBasis() * b->com);
        body->setWorldTransform(frame);
        body->setInterpolationWorldTransform(frame);
        if (!b->rb->isKinematic_) {
            body->activate(true);
        }
        world->updateSingleAabb(body);
        b->lastPosition = position;
        b->lastRotation = rotation;
        b->lastBasis = frame.getBasis();
        PlaceTriggers(b);
    }

    void RegisterBody(Rigidbody& rb) {
        if (rb.entry_) {
            return;
        }
        EnsureWorld();
        OpScope op(*this);
        BatchScope batchScope(*this);
        auto owned = std::make_unique<BodyEntry>();
        BodyEntry* b = owned.get();
        b->rb = &rb;
        b->transform = rb.transform();
        b->id = rb.GetInstanceID();
        b->compound = std::make_unique<btCompoundShape>(false);
        btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic_ ? 0.0f : rb.mass_, nullptr,
                                                      b->compound.get());
        info.m_friction = kFriction;
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setUserPointer(b);
        b->body->setUserIndex(kObjectBody);
        if (!rb.isKinematic_) {
            b->body->setLinearVelocity(Bt(rb.velocity_));
            b->body->setAngularVelocity(Bt(rb.angularVelocity_));
        }
        rb.entry_ = b;
        b->index = bodies.size();
        bodies.push_back(std::move(owned));
        freshBodies.push_back(b);
        RequestRebuild(b);
        // Colliders already in the world below this body now move with it.
        for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>()) {
            if (c->entry_ && c->entry_->body != b && FindBody(c) == b) {
                Rehome(c->entry_);
            }
        }
    }

    void UnregisterBody(Rigidbody& rb) {
        BodyEntry* b = rb.entry_;
        if (!b) {
            return;
        }
        OpScope op(*this);
        BatchScope batchScope(*this);
        btRigidBody* body = b->body.get();
        if (!rb.isKinematic_) {
            rb.velocity_ = Ev(body->getLinearVelocity());
            rb.angularVelocity_ = Ev(body->getAngularVelocity());
        }
        b->removing = true;
        rb.entry_ = nullptr;
        if (body->isInWorld()) {
            world->removeRigidBody(body);
        }
        std::vector<ColliderEntry*> attached = b->solids;
        attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
        attached.insert(attached.end(), b->wheels.begin(), b->wheels.end());
        std::sort(attached.begin(), attached.end(),
                  [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
        for (ColliderEntry* e : attached) {
            Collider* c = e->collider;
            if (!c->gameObject()->activeInHierarchy() || !c->enabled()) {
                // Going away with the body's object: leave the world now.
                UnregisterCollider(*c);
            } else {
                Rehome(e);
            }
        }
        std::erase(freshBodies, b);
        std::erase(pendingRebuilds, b);
        RemoveFromList(bodies, b);
    }

    // ================================================================== collider registration

    // Unordered removal from the world's lists in O(1); entries keep their index.
    template <class T>
    static void RemoveFromList(std::vector<std::unique_ptr<T>>& list, T* entry) {
        std::size_t i = entry->index;
        if (i + 1 != list.size()) {
            list[i] = std::move(list.back());
            list[i]->index = i;
        }
        list.pop_back();
    }

    void RegisterCollider(Collider& c) {
        if (c.entry_) {
            return;
        }
        EnsureWorld();
        OpScope op(*this);
        auto owned = std::make_unique<ColliderEntry>();
        ColliderEntry* e = owned.get();
        e->collider = &c;
        e->transform = c.transform();
        e->gameObject = c.gameObject();
        e->id = c.GetInstanceID();
        e->kind = c.kind_;
        e->trigger = c.isTrigger_ && c.kind_ != Collider::Kind::Wheel;
        c.entry_ = e;
        e->index = colliders.size();
        colliders.push_back(std::move(owned));
        freshColliders.push_back(e);
        Home(e);
    }

    void UnregisterCollider(Collider& c) {
        ColliderEntry* e = c.entry_;
        if (!e) {
            return;
        }
        OpScope op(*this);
        QueueExitsFor(e);
        Unhome(e);
        c.entry_ = nullptr;
        std::erase(freshColliders, e);
        RemoveFromList(colliders, e);
    }

    void ForgetCollider(Collider& c) {
        ColliderEntry* e = c.entry_;
        if (!e) {
            return;
        }
        std::erase_if(contacts, [e](const PairRecord& p) { return p.a == e || p.b == e; });
        if (!e->body) {
            RemoveStatic(e);
        }
        if (e->object && e->object->getBroadphaseHandle()) {
            world->removeCollisionObject(e->object.get());
        }
        if (BodyEntry* b = e->body) {
            std::erase(b->triggers, e);
            std::erase(b->wheels, e);
            if (std::find(b->solids.begin(), b->solids.end(), e) != b->solids.end()) {
                std::erase(b->solids, e);
                // Its shape goes now: the body stays out of the world until rebuilt.
                if (b->body->isInWorld()) {
                    world->removeRigidBody(b->body.get());
                }
                b->body->setCollisionShape(nullptr);
                b->compound.reset();
                b->single = nullptr;
                if (!b->rebuildPending && !b->removing) {
                    b->rebuildPending = true;
                    pendingRebuilds.push_back(b);
                }
            }
        }
        c.entry_ = nullptr;
        std::erase(freshColliders, e);
        RemoveFromList(colliders, e);
    }

    void ForgetBody(Rigidbody& rb) {
        BodyEntry* b = rb.entry_;
        if (!b) {
            return;
        }
        b->removing = true;
        if (b->body->isInWorld()) {
            world->removeRigidBody(b->body.get());
        }
        std::vector<ColliderEntry*> attached = b->solids;
        attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
        attached.insert(attached.end(), b->wheels.begin(), b->wheels.end());
        for (ColliderEntry* e : attached) {
            ForgetCollider(*e->collider);
        }
        rb.entry_ = nullptr;
        std::erase(freshBodies, b);
        std::erase(pendingRebuilds, b);
        RemoveFromList(bodies, b);
    }

    void ReshapeCollider(Collider& c) {
        ColliderEntry* e = c.entry_;
        if (!e) {
            return;
        }
        OpScope op(*this);
        e->trigger = c.isTrigger_ && c.kind_ != Collider::Kind::Wheel;
        Rehome(e);
    }

    // ================================================================== keeping up with transforms

    static bool Close(const btTransform& a, const btTransform& b) {
        if ((a.getOrigin() - b.getOrigin()).length2() > kChildPoseTolerance * kChildPoseTolerance) {
            return false;
        }
        btScalar dot = std::fabs(a.getRotation().dot(b.getRotation()));
        return dot > 1.0f - kChildPoseTolerance * kChildPoseTolerance;
    }

    void RecreateRidingTrigger(ColliderEntry* e) {
        RemoveObject(e);
        e->object.reset();
        BuildShape(e);
        if (!e->shape) {
            return;
        }
        CreateObject(e);
        AddObject(e);
    }

    void SyncBody(BodyEntry* b) {
        Transform* t = b->transform;
        Vector3 position;
        Quaternion rotation;
        ReadPose(t, position, rotation);
        Vector3 scale = ReadScale(t);
        bool rebuild = false, refilter = false, placeTriggers = false;
        bool rescaled = !Same(scale, b->lastScale);
        // Rehoming below changes the lists: walk a copy (kept to save allocations) when one must.
        bool moved = false;
        for (auto* list : {&b->solids, &b->triggers, &b->wheels}) {
            for (ColliderEntry* e : *list) {
                moved = moved || !ChainIntact(e);
            }
        }
        std::vector<ColliderEntry*>& attached = syncScratch;
        attached.clear();
        bool plain = !moved && !rescaled && b->single && b->single->transform == t &&
                     b->solids.size() + b->triggers.size() + b->wheels.size() == 1;
        if (plain) {
            // The common body: one collider on its own object. Only its layer can change.
            int layer = b->single->gameObject->layer();
            if (layer != b->single->layer) {
                b->single->layer = layer;
                refilter = true;
            }
        } else {
            attached.assign(b->solids.begin(), b->solids.end());
            attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
            attached.insert(attached.end(), b->wheels.begin(), b->wheels.end());
        }
        for (ColliderEntry* e : attached) {
            if (!ChainIntact(e)) {
                Rehome(e);
                continue;
            }
            int layer = e->gameObject->layer();
            if (layer != e->layer) {
                e->layer = layer;
                refilter = true;
            }
            if (e->kind == Collider::Kind::Wheel) {
                continue;
            }
            Transform* ct = e->transform;
            bool ownObject = ct == t;
            if (ownObject && !rescaled) {
                continue;
            }
            if (!Same(ReadScale(ct), e->scale)) {
                if (e->trigger) {
                    e->local = LocalPose(e, b);
                    RecreateRidingTrigger(e);
                } else {
                    BuildShape(e);
                    e->local = LocalPose(e, b);
                    rebuild = true;
                }
                continue;
            }
            if (ownObject) {
                continue;
            }
            btTransform local = LocalPose(e, b);
            if (Close(local, e->local)) {
                continue;
            }
            e->local = local;
            if (e->trigger) {
                placeTriggers = true;
            } else if (b->compound && e->childIndex >= 0) {
                btTransform child = local;
                child.setOrigin(child.getOrigin() - b->com);
                b->compound->updateChildTransform(e->childIndex, child);
                world->updateSingleAabb(b->body.get());
            } else {
                rebuild = true;
            }
        }
        b->lastScale = scale;
        if (rebuild) {
            RequestRebuild(b);
            return;
        }
        if (!Same(position, b->lastPosition) || !Same(rotation, b->lastRotation)) {
            TeleportBody(b, position, rotation);
        } else if (placeTriggers) {
            PlaceTriggers(b);
        }
        if (refilter) {
            RefilterBody(b);
        }
    }

    // A static root: rehomed (later, by the caller) when re-parented or rescaled.
    void SyncRoot(std::size_t i) {
        RootStatic& r = rootStatics[i];
        Transform* t = r.transform;
        if (t->parent() || !Same(t->localScale(), r.scale)) {
            pendingRehome.push_back(r.entry);
            return;
        }
        const Vector3& position = t->localPosition();
        const Quaternion& rotation = t->localRotation();
        if (!Same(position, r.position) || !Same(rotation, r.rotation)) {
            r.position = position;
            r.rotation = rotation;
            ColliderEntry* e = r.entry;
            e->position = position;
            e->rotation = rotation;
            WakeBodiesNear(e->object.get());
            e->object->setWorldTransform(ShapePoseFromTransform(e));
            world->updateSingleAabb(e->object.get());
            WakeBodiesNear(e->object.get());
        }
        int layer = r.gameObject->layer();
        if (layer != r.layer) {
            r.layer = layer;
            r.entry->layer = layer;
            Refilter(r.entry);
        }
    }

    void RunPendingRehomes() {
        auto list = std::move(pendingRehome);
        pendingRehome.clear();
        for (ColliderEntry* e : list) {
            Rehome(e);
        }
    }

    void SyncStatic(ColliderEntry* e) {
        if (e->rootIndex != kNoIndex) {
            SyncRoot(e->rootIndex);
            RunPendingRehomes();
            return;
        }
        if (!ChainIntact(e)) {
            Rehome(e);
            return;
        }
        if (e->kind == Collider::Kind::Wheel) {
            return;
        }
        Transform* t = e->transform;
        if (!Same(ReadScale(t), e->scale)) {
            Rehome(e);
            return;
        }
        int layer = e->gameObject->layer();
        Vector3 position;
        Quaternion rotation;
        ReadPose(t, position, rotation);
        if (e->object && (!Same(position, e->position) || !Same(rotation, e->rotation))) {
            WakeBodiesNear(e->object.get());
            e->object->setWorldTransform(ShapePoseFromTransform(e));
            world->updateSingleAabb(e->object.get());
            WakeBodiesNear(e->object.get());
        }
        e->position = position;
        e->rotation = rotation;
        if (layer != e->layer) {
            e->layer = layer;
            Refilter(e);
        }
    }

    void SyncAll() {
        BatchScope batchScope(*this);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            SyncBody(bodies[i].get());
        }
        for (std::size_t i = 0; i < rootStatics.size(); ++i) {
            SyncRoot(i);
        }
        RunPendingRehomes();
        auto others = otherStatics;
        for (ColliderEntry* e : others) {
            if (!e->body) {
                SyncStatic(e);
            }
        }
        freshColliders.clear();
        freshBodies.clear();
    }

    // Before a query: what was switched on since the last step is brought up to date.
    void PrepareQuery() {
        EnsureWorld();
        if (freshColliders.empty() && freshBodies.empty()) {
            return;
        }
        BatchScope batchScope(*this);
        auto bodiesToSync = freshBodies;
        for (ColliderEntry* e : freshColliders) {
            if (e->body) {
                bodiesToSync.push_back(e->body);
            } else {
                SyncStatic(e);
            }
        }
        std::sort(bodiesToSync.begin(), bodiesToSync.end());
        bodiesToSync.erase(std::unique(bodiesToSync.begin(), bodiesToSync.end()), bodiesToSync.end());
        for (BodyEntry* b : bodiesToSync) {
            SyncBody(b);
        }
    }

    // ================================================================== the step

    void Step() {
        if (!world) {
            return;
        }
        AssertMainThread("Physics step");
        float dt = Time::fixedDeltaTime();
        std::vector<Event> events;
        {
            OpScope op(*this);
            SyncAll();
            UpdateWheels(dt);
            for (auto& owned : bodies) {
                BodyEntry* b = owned.get();
                btRigidBody* body = b->body.get();
                b->preLinear = body->getLinearVelocity();
                b->preAngular = body->getAngularVelocity();
                b->preCom = body->getWorldTransform().getOrigin();
                b->wasActive = body->isActive();
            }
            world->stepSimulation(dt, 0);
            WriteBack();
            CollectContacts(events);
        }
        for (const Event& ev : events) {
            Deliver(ev);
        }
    }

    void WriteBack() {
        for (auto& owned : bodies) {
            BodyEntry* b = owned.get();
            btRigidBody* body = b->body.get();
            if (b->rb->isKinematic_ || (!b->wasActive && !body->isActive())) {
                continue;
            }
            const btTransform& frame = body->getWorldTransform();
            const btMatrix3x3& basis = frame.getBasis();
            Vector3 position = Ev(frame.getOrigin() - basis * b->com);
            // Unturned bodies (falling, sliding) skip the rotation's conversion.
            bool turned = !(basis == b->lastBasis);
            Transform* t = b->transform;
            // What the transform holds afterwards is what the next sync compares against.
            if (!t->parent()) {
                t->SetLocalPosition(position);
                b->lastPosition = t->localPosition();
                if (turned) {
                    t->SetLocalRotation(Eq(frame.getRotation()));
                    b->lastRotation = t->localRotation();
                }
            } else {
                if (turned) {
                    t->SetPositionAndRotation(position, Eq(frame.getRotation()));
                } else {
                    t->SetPosition(position);
                }
                b->lastPosition = t->position();
                b->lastRotation = t->rotation();
            }
            b->lastBasis = basis;
            PlaceTriggers(b);
        }
    }

    // ================================================================== contacts

    static ColliderEntry* PointCollider(const btCollisionObject* o, int index) {
        if (o->getUserIndex() == kObjectCollider) {
            return static_cast<ColliderEntry*>(o->getUserPointer());
        }
        if (o->getUserIndex() != kObjectBody) {
            return nullptr;
        }
        auto* b = static_cast<BodyEntry*>(o->getUserPointer());
        if (!b->compound) {
            return b->single;
        }
        if (index < 0 || index >= b->compound->getNumChildShapes()) {
            return nullptr;
        }
        return static_cast<ColliderEntry*>(b->compound->getChildShape(index)->getUserPointer());
    }

    static void AddPoint(PairRecord& p, const PointRecord& r) {
        if (p.count < static_cast<int>(p.points.size())) {
            p.points[static_cast<std::size_t>(p.count++)] = r;
        }
        p.minDistance = std::min(p.minDistance, r.distance);
    }

    static btVector3 PreStepVelocityAt(const ColliderEntry* e, const btVector3& point) {
        if (!e->body) {
            return btVector3(0, 0, 0);
        }
        const BodyEntry* b = e->body;
        return b->preLinear + b->preAngular.cross(point - b->preCom);
    }

    static bool AnyReceiver(const GameObject* go, ReceiverCache& cache) {
        const auto& components = go->components();
        int lastId = components.empty() ? -1 : components.back()->GetInstanceID();
        if (components.size() != cache.components || lastId != cache.lastId) {
            cache.components = components.size();
            cache.lastId = lastId;
            cache.any =
                std::any_of(components.begin(), components.end(), [](const std::unique_ptr<Component>& c) {
                    return dynamic_cast<const MonoBehaviour*>(c.get()) != nullptr;
                });
        }
        return cache.any;
    }
    static bool SideListens(ColliderEntry* e) {
        if (AnyReceiver(e->gameObject, e->receivers)) {
            return true;
        }
        BodyEntry* b = e->body;
        return b && b->transform != e->transform && AnyReceiver(b->rb->gameObject(), b->receivers);
    }

    [[nodiscard]] static bool Asleep(const PairRecord& p) {
        bool activeA = p.a->body && p.a->body->body->isActive();
        bool activeB = p.b->body && p.b->body->body->isActive();
        return !activeA && !activeB;
    }

    static Event MakeEvent(EventType type, const PairRecord& p) {
        Event ev;
        ev.type = type;
        ev.trigger = p.trigger;
        ev.key = p.key;
        ev.a = p.a->collider;
        ev.b = p.b->collider;
        if (p.a->body) {
            ev.bodyA = p.a->body->rb;
        }
        if (p.b->body) {
            ev.bodyB = p.b->body->rb;
        }
        ev.relativeVelocity = p.relativeVelocity;
        ev.impulse = p.impulse;
        if (type == EventType::Exit) {
            ev.toA = p.enteredA;
            ev.toB = p.enteredB;
        }
        return ev;
    }

    void CollectContacts(std::vector<Event>& events) {
        scratch.clear();
        int manifolds = dispatcher->getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            int n = m->getNumContacts();
            if (n == 0) {
                continue;
            }
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            for (int j = 0; j < n; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                ColliderEntry* e0 = PointCollider(o0, pt.m_index0);
                ColliderEntry* e1 = PointCollider(o1, pt.m_index1);
                if (!e0 || !e1 || e0 == e1 || !CollidersMayTouch(e0, e1)) {
                    continue;
                }
                bool swap = e0->id > e1->id;
                PointRecord r{};
                r.onA = swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
                r.onB = swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
                r.normalOnB = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                r.distance = pt.getDistance();
                r.impulse = pt.getAppliedImpulse();
                ColliderEntry* a = swap ? e1 : e0;
                ColliderEntry* b = swap ? e0 : e1;
                std::uint64_t key = PairKey(a->id, b->id);
                // A manifold's points belong to one pair; a pair split over manifolds is merged below.
                if (scratch.empty() || scratch.back().key != key) {
                    PairRecord& p = scratch.emplace_back();
                    p.key = key;
                    p.a = a;
                    p.b = b;
                    p.trigger = a->trigger || b->trigger;
                    p.minDistance = r.distance;
                }
                AddPoint(scratch.back(), r);
            }
        }
        order.clear();
        for (std::size_t k = 0; k < scratch.size(); ++k) {
            order.emplace_back(scratch[k].key, k);
        }
        std::sort(order.begin(), order.end());
        // Fold repeated pairs into their first record, then drop the repeats from the order.
        std::size_t kept0 = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (kept0 > 0 && order[kept0 - 1].first == order[k].first) {
                PairRecord& into = scratch[order[kept0 - 1].second];
                const PairRecord& from = scratch[order[k].second];
                for (int q = 0; q < from.count; ++q) {
                    AddPoint(into, from.points[static_cast<std::size_t>(q)]);
                }
            } else {
                order[kept0++] = order[k];
            }
        }
        order.resize(kept0);
        for (const auto& entry : order) {
            PairRecord& p = scratch[entry.second];
            btVector3 relative(0, 0, 0), impulse(0, 0, 0);
            for (int k = 0; k < p.count; ++k) {
                const PointRecord& r = p.points[static_cast<std::size_t>(k)];
                relative += PreStepVelocityAt(p.b, r.onB) - PreStepVelocityAt(p.a, r.onA);
                impulse += r.normalOnB * r.impulse;
            }
            p.relativeVelocity = p.count > 0 ? Ev(relative / static_cast<btScalar>(p.count)) : Vector3{};
            p.impulse = Ev(impulse);
        }

        // Diff against the previous step: exits, then enters, then stays, each in key order.
        std::vector<PairRecord> kept;
        kept.reserve(scratch.size());
        std::vector<Event> enters, stays;
        std::size_t i = 0, j = 0;
        auto touching = [](const PairRecord& p) {
            return p.minDistance <= (p.trigger ? kTriggerContactOffset : kCollisionContactOffset);
        };
        auto enter = [&](const PairRecord& p) {
            if (!touching(p)) {
                return;
            }
            kept.push_back(p);
            enters.push_back(MakeEvent(EventType::Enter, p));
        };
        auto next = [&](std::size_t n) -> PairRecord& { return scratch[order[n].second]; };
        while (i < contacts.size() || j < order.size()) {
            if (j == order.size() || (i < contacts.size() && contacts[i].key < order[j].first)) {
                events.push_back(MakeEvent(EventType::Exit, contacts[i++]));
            } else if (i == contacts.size() || order[j].first < contacts[i].key) {
                enter(next(j++));
            } else {
                const PairRecord& before = contacts[i++];
                PairRecord& now = next(j++);
                if (before.trigger != now.trigger) {
                    events.push_back(MakeEvent(EventType::Exit, before));
                    enter(now);
                    continue;
                }
                now.enteredA = before.enteredA;
                now.enteredB = before.enteredB;
                kept.push_back(now);
                // Most resting contacts have nobody listening: no event for them.
                if (!Asleep(now) && (SideListens(now.a) || SideListens(now.b))) {
                    stays.push_back(MakeEvent(EventType::Stay, now));
                }
            }
        }
        contacts = std::move(kept);
        ++stepCount;
        for (PairRecord& p : contacts) {
            p.a->contactStep = p.b->contactStep = stepCount;
        }
        events.insert(events.end(), std::make_move_iterator(enters.begin()),
                      std::make_move_iterator(enters.end()));
        events.insert(events.end(), std::make_move_iterator(stays.begin()),
                      std::make_move_iterator(stays.end()));
    }

    [[nodiscard]] PairRecord* FindPair(std::uint64_t key) {
        auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                                   [](const PairRecord& p, std::uint64_t k) { return p.key < k; });
        return it != contacts.end() && it->key == key ? &*it : nullptr;
    }
    [[nodiscard]] const PairRecord* FindPair(std::uint64_t key) const {
        return const_cast<Impl*>(this)->FindPair(key);
    }

    // A collider leaving the world ends its contacts; the exits run once the operation is done.
    void QueueExitsFor(ColliderEntry* e) {
        // Not in any contact of the last step (and none were added since): nothing to end.
        if (e->contactStep != stepCount) {
            return;
        }
        // While Reset destroys everything nobody is told: the rest of the world is going too.
        bool quiet = Runtime::tearingDown();
        for (const PairRecord& p : contacts) {
            if (!quiet && (p.a == e || p.b == e)) {
                pendingExits.push_back(MakeEvent(EventType::Exit, p));
            }
        }
        std::erase_if(contacts, [e](const PairRecord& p) { return p.a == e || p.b == e; });
    }

    void FlushExits() {
        if (flushingExits) {
            return;
        }
        flushingExits = true;
        while (!pendingExits.empty()) {
            Event ev = std::move(pendingExits.front());
            pendingExits.pop_front();
            Deliver(ev);
        }
        flushingExits = false;
    }

    // ================================================================== callbacks

    [[nodiscard]] bool StillCurrent(const Event& ev) const {
        if (ev.type == EventType::Exit) {
            return true;
        }
        const PairRecord* p = FindPair(ev.key);
        return p && p->trigger == ev.trigger;
    }

    static void CollectReceivers(GameObject* go, std::vector<Ref<MonoBehaviour>>& out) {
        if (!go || !go->activeInHierarchy()) {
            return;
        }
        for (auto& comp : go->components()) {
            if (auto* mb = dynamic_cast<MonoBehaviour*>(comp.get()); mb && !mb->IsPendingDestroy()) {
                out.emplace_back(mb);
            }
        }
    }

    void Deliver(const Event& ev) {
        DeliverSide(ev, true);
        DeliverSide(ev, false);
    }

    void DeliverSide(const Event& ev, bool sideA) {
        Collider* self = sideA ? ev.a.Get() : ev.b.Get();
        Collider* other = sideA ? ev.b.Get() : ev.a.Get();
        if (!self || !other || !StillCurrent(ev)) {
            return;
        }
        if (ev.type == EventType::Exit && !(sideA ? ev.toA : ev.toB)) {
            return;
        }
        if (ev.type == EventType::Enter) {
            PairRecord* p = FindPair(ev.key);
            (sideA ? p->enteredA : p->enteredB) = true;
        }
        Rigidbody* selfBody = sideA ? ev.bodyA.Get() : ev.bodyB.Get();
        std::vector<Ref<MonoBehaviour>> receivers;
        CollectReceivers(self->gameObject(), receivers);
        if (selfBody && selfBody->gameObject() != self->gameObject()) {
            CollectReceivers(selfBody->gameObject(), receivers);
        }
        if (receivers.empty()) {
            return;
        }

        Collision collision;
        if (!ev.trigger) {
            Rigidbody* otherBody = sideA ? ev.bodyB.Get() : ev.bodyA.Get();
            collision.collider = other;
            collision.gameObject = other->gameObject();
            collision.rigidbody = otherBody;
            collision.transform = otherBody ? otherBody->transform() : other->transform();
            collision.relativeVelocity = sideA ? ev.relativeVelocity : -ev.relativeVelocity;
            collision.impulse = sideA ? ev.impulse : -ev.impulse;
            if (ev.type != EventType::Exit) {
                if (const PairRecord* p = FindPair(ev.key)) {
                    for (int k = 0; k < p->count; ++k) {
                        const PointRecord& r = p->points[static_cast<std::size_t>(k)];
                        ContactPoint cp;
                        cp.point = Ev(sideA ? r.onB : r.onA);
                        cp.normal = Ev(sideA ? r.normalOnB : -r.normalOnB);
                        cp.thisCollider = self;
                        cp.otherCollider = other;
                        cp.separation = r.distance;
                        collision.contacts.push_back(cp);
                    }
                }
            }
        }
        static const char* const kNames[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                                 {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
        const char* name = kNames[ev.trigger ? 1 : 0][static_cast<int>(ev.type)];
        for (auto& ref : receivers) {
            // A handler may end this contact or destroy either side: check before every call.
            if (!StillCurrent(ev)) {
                return;
            }
            self = sideA ? ev.a.Get() : ev.b.Get();
            other = sideA ? ev.b.Get() : ev.a.Get();
            MonoBehaviour* mb = ref.Get();
            if (!self || !other) {
                return;
            }
            if (!mb || mb->IsPendingDestroy() || !mb->gameObject()->activeInHierarchy()) {
                continue;
            }
            try {
                if (ev.trigger) {
                    switch (ev.type) {
                        case EventType::Enter:
                            mb->OnTriggerEnter(other);
                            break;
                        case EventType::Stay:
                            mb->OnTriggerStay(other);
                            break;
                        case EventType::Exit:
                            mb->OnTriggerExit(other);
                            break;
                    }
                } else {
                    switch (ev.type) {
                        case EventType::Enter:
                            mb->OnCollisionEnter(collision);
                            break;
                        case EventType::Stay:
                            mb->OnCollisionStay(collision);
                            break;
                        case EventType::Exit:
                            mb->OnCollisionExit(collision);
                            break;
                    }
                }
            } catch (...) {
                Debug::LogCurrentException(name,
                                           mb->gameObject() ? mb->gameObject()->name() : std::string("?"));
            }
        }
    }

    // ================================================================== queries

    struct QueryFilter {
        int mask = Physics::kDefaultRaycastLayers;
        bool triggers = true;
        bool skipContaining = true;
        // Wheel rays: the colliders the wheel's layer collides with, but not the wheel's own body.
        const ColliderEntry* wheel = nullptr;
    };

    QueryFilter MakeFilter(int mask, QueryTriggerInteraction triggers) const {
        QueryFilter f;
        f.mask = mask;
        f.triggers = triggers == QueryTriggerInteraction::Collide ||
                     (triggers == QueryTriggerInteraction::UseGlobal && hitTriggers);
        return f;
    }

    [[nodiscard]] bool Matches(const ColliderEntry* e, const QueryFilter& f) const {
        if (!e || !e->shape) {
            return false;
        }
        if (f.wheel) {
            return !e->trigger && e->body != f.wheel->body && CollidersMayTouch(f.wheel, e);
        }
        if (e->trigger && !f.triggers) {
            return false;
        }
        return f.mask == -1 || ((f.mask >> e->gameObject->layer()) & 1);
    }

    [[nodiscard]] bool ObjectMayMatch(const btCollisionObject* o, const QueryFilter& f) const {
        if (o->getUserIndex() == kObjectCollider) {
            return Matches(static_cast<const ColliderEntry*>(o->getUserPointer()), f);
        }
        if (o->getUserIndex() != kObjectBody) {
            return false;
        }
        auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        if (f.wheel && b == f.wheel->body) {
            return false;
        }
        if (!b->compound) {
            return Matches(b->single, f);
        }
        for (const ColliderEntry* e : b->solids) {
            if (Matches(e, f)) {
                return true;
            }
        }
        return false;
    }

    // The collider behind a cast result (for bodies of several colliders, the child index).
    static ColliderEntry* ResultCollider(const btCollisionObject* o,
                                         const btCollisionWorld::LocalShapeInfo* info) {
        if (o->getUserIndex() == kObjectCollider) {
            return static_cast<ColliderEntry*>(o->getUserPointer());
        }
        if (o->getUserIndex() != kObjectBody) {
            return nullptr;
        }
        auto* b = static_cast<BodyEntry*>(o->getUserPointer());
        if (!b->compound) {
            return b->single;
        }
        return info ? PointCollider(o, info->m_triangleIndex) : nullptr;
    }

    // Distance from `point` to the shape's surface, negative inside; for a triangle soup the
    // distance to the nearest triangle within `reach` (no inside), or reach + 1 when none is that near.
    [[nodiscard]] static btScalar SurfaceDistance(const ColliderEntry* e, const btVector3& point,
                                                  btScalar reach) {
        btTransform pose = WorldPose(e);
        btVector3 c = pose.invXform(point);
        const btCollisionShape* shape = e->shape.get();
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                btVector3 he = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
                btVector3 q(std::fabs(c.x()) - he.x(), std::fabs(c.y()) - he.y(), std::fabs(c.z()) - he.z());
                btVector3 outside(std::max<btScalar>(q.x(), 0), std::max<btScalar>(q.y(), 0),
                                  std::max<btScalar>(q.z(), 0));
                return outside.length() + std::min<btScalar>(std::max({q.x(), q.y(), q.z()}), 0);
            }
            case SPHERE_SHAPE_PROXYTYPE:
                return c.length() - static_cast<const btSphereShape*>(shape)->getRadius();
            case CAPSULE_SHAPE_PROXYTYPE: {
                auto* cap = static_cast<const btCapsuleShape*>(shape);
                int up = cap->getUpAxis();
                btVector3 onAxis(0, 0, 0);
                onAxis[up] = std::clamp<btScalar>(c[up], -cap->getHalfHeight(), cap->getHalfHeight());
                return (c - onAxis).length() - cap->getRadius();
            }
            case CONVEX_HULL_SHAPE_PROXYTYPE: {
                btGjkEpaSolver2::sResults results;
                return btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(shape),
                                                       pose, results);
            }
            case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
                struct Nearest : btTriangleCallback {
                    btVector3 c;
                    btScalar best;
                    void processTriangle(btVector3* tri, int, int) override {
                        best = std::min(best, (ClosestOnTriangle(c, tri[0], tri[1], tri[2]) - c).length());
                    }
                } nearest;
                nearest.c = c;
                nearest.best = reach + 1;
                btVector3 r(reach, reach, reach);
                static_cast<const btConcaveShape*>(shape)->processAllTriangles(&nearest, c - r, c + r);
                return nearest.best;
            }
            default:
                return reach + 1;
        }
    }

    [[nodiscard]] static bool Contains(const ColliderEntry* e, const btVector3& point) {
        if (e->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            return false;
        }
        return SurfaceDistance(e, point, 0) < -kInsideTolerance;
    }
    [[nodiscard]] static bool TouchesSphere(const ColliderEntry* e, const btVector3& center,
                                            btScalar radius) {
        return SurfaceDistance(e, center, radius) <= radius;
    }

    struct CastHit {
        ColliderEntry* collider = nullptr;
        btScalar fraction = 1;
        btVector3 normal{0, 1, 0};
        btVector3 point{0, 0, 0};
    };

    struct RayCollector : btCollisionWorld::RayResultCallback {
        const Impl* impl;
        QueryFilter filter;
        btVector3 from, to;
        bool all;
        std::vector<CastHit> hits;
        CastHit best;
        RayCollector(const Impl* i, const QueryFilter& f, const btVector3& a, const btVector3& b,
                     bool everything)
            : impl(i), filter(f), from(a), to(b), all(everything) {
            m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                      btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl->ObjectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            ColliderEntry* e = ResultCollider(r.m_collisionObject, r.m_localShapeInfo);
            if (!impl->Matches(e, filter)) {
                return m_closestHitFraction;
            }
            if (filter.skipContaining && Contains(e, from)) {
                return m_closestHitFraction;
            }
            btVector3 normal = normalInWorldSpace
                                   ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            CastHit hit{e, r.m_hitFraction, normal.normalized(), from.lerp(to, r.m_hitFraction)};
            if (all) {
                auto same =
                    std::find_if(hits.begin(), hits.end(), [e](const CastHit& h) { return h.collider == e; });
                if (same == hits.end()) {
                    hits.push_back(hit);
                } else if (hit.fraction < same->fraction) {
                    *same = hit;
                }
                m_collisionObject = r.m_collisionObject;
                return m_closestHitFraction;
            }
            if (r.m_hitFraction <= m_closestHitFraction) {
                best = hit;
                m_closestHitFraction = r.m_hitFraction;
                m_collisionObject = r.m_collisionObject;
            }
            return m_closestHitFraction;
        }
    };

    struct SweepCollector : btCollisionWorld::ConvexResultCallback {
        const Impl* impl;
        QueryFilter filter;
        btVector3 from;
        btScalar radius;
        CastHit best;
        bool found = false;
        SweepCollector(const Impl* i, const QueryFilter& f, const btVector3& start, btScalar r)
            : impl(i), filter(f), from(start), radius(r) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl->ObjectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            ColliderEntry* e = ResultCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
            if (!impl->Matches(e, filter) || TouchesSphere(e, from, radius)) {
                return m_closestHitFraction;
            }
            if (r.m_hitFraction > m_closestHitFraction) {
                return m_closestHitFraction;
            }
            btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                        r.m_hitNormalLocal;
            best = CastHit{e, r.m_hitFraction, normal.normalized(), r.m_hitPointLocal};
            found = true;
            m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
    };

    static RaycastHit ToHit(const CastHit& h, float length) {
        RaycastHit hit;
        hit.collider = h.collider->collider;
        hit.rigidbody = h.collider->body ? h.collider->body->rb : nullptr;
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
        hit.point = Ev(h.point);
        hit.normal = Ev(h.normal);
        hit.distance = h.fraction * length;
        return hit;
    }

    // Direction and length of a cast, or false when it cannot hit anything.
    static bool CastLine(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
        unit = direction.normalized();
        if (unit.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) {
            return false;
        }
        length = std::min(maxDistance, kLongestCast);
        return true;
    }

    bool RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& f,
                  RaycastHit* out) {
        Vector3 unit;
        float length;
        if (!CastLine(direction, maxDistance, unit, length)) {
            return false;
        }
        btVector3 from = Bt(origin), to = Bt(origin + unit * length);
        RayCollector collector(this, f, from, to, false);
        world->rayTest(from, to, collector);
        if (!collector.best.collider) {
            return false;
        }
        if (out) {
            *out = ToHit(collector.best, length);
        }
        return true;
    }

    std::vector<RaycastHit> RayQueryAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                        const QueryFilter& f) {
        std::vector<RaycastHit> out;
        Vector3 unit;
        float length;
        if (!CastLine(direction, maxDistance, unit, length)) {
            return out;
        }
        btVector3 from = Bt(origin), to = Bt(origin + unit * length);
        RayCollector collector(this, f, from, to, true);
        world->rayTest(from, to, collector);
        std::sort(collector.hits.begin(), collector.hits.end(), [](const CastHit& x, const CastHit& y) {
            return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->id < y.collider->id;
        });
        for (const CastHit& h : collector.hits) {
            out.push_back(ToHit(h, length));
        }
        return out;
    }

    bool SphereQuery(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                     const QueryFilter& f, RaycastHit* out) {
        if (!(radius > 1e-6f)) {
            return RayQuery(origin, direction, maxDistance, f, out);
        }
        Vector3 unit;
        float length;
        if (!CastLine(direction, maxDistance, unit, length)) {
            return false;
        }
        btSphereShape sphere(radius);
        btTransform from = Pose(origin, Quaternion::identity());
        btTransform to = Pose(origin + unit * length, Quaternion::identity());
        SweepCollector collector(this, f, from.getOrigin(), radius);
        world->convexSweepTest(&sphere, from, to, collector, 0);
        if (!collector.found) {
            return false;
        }
        if (out) {
            *out = ToHit(collector.best, length);
        }
        return true;
    }

    std::vector<Collider*> SphereOverlap(const Vector3& center, float radius, const QueryFilter& f) {
        std::vector<Collider*> out;
        if (!(radius >= 0.0f)) {
            return out;
        }
        struct Gather : btBroadphaseAabbCallback {
            std::vector<const btCollisionObject*> objects;
            bool process(const btBroadphaseProxy* proxy) override {
                objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                return true;
            }
        } gather;
        btVector3 c = Bt(center), r(radius, radius, radius);
        broadphase->aabbTest(c - r, c + r, gather);
        std::vector<std::pair<int, Collider*>> found;
        auto consider = [&](ColliderEntry* e) {
            if (Matches(e, f) && TouchesSphere(e, c, radius)) {
                found.emplace_back(e->id, e->collider);
            }
        };
        for (const btCollisionObject* o : gather.objects) {
            if (o->getUserIndex() == kObjectCollider) {
                consider(static_cast<ColliderEntry*>(o->getUserPointer()));
            } else if (o->getUserIndex() == kObjectBody) {
                auto* b = static_cast<BodyEntry*>(o->getUserPointer());
                if (!b->compound) {
                    consider(b->single);
                } else {
                    for (ColliderEntry* e : b->solids) {
                        if (e->childIndex >= 0) {
                            consider(e);
                        }
                    }
                }
            }
        }
        std::sort(found.begin(), found.end());
        out.reserve(found.size());
        for (auto& [id, collider] : found) {
            out.push_back(collider);
        }
        return out;
    }

    // ================================================================== wheels

    struct WheelContact {
        ColliderEntry* entry = nullptr;
        WheelCollider* wheel = nullptr;
        CastHit ground;
        bool grounded = false;
        float compression = 0.0f;
    };

    void UpdateWheels(float dt) {
        std::vector<WheelContact> contactsOfBody;
        for (auto& owned : bodies) {
            BodyEntry* b = owned.get();
            if (b->wheels.empty()) {
                continue;
            }
            float share = b->rb->mass_ / static_cast<float>(b->wheels.size());
            contactsOfBody.clear();
            int grounded = 0;
            for (ColliderEntry* e : b->wheels) {
                auto* w = static_cast<WheelCollider*>(e->collider);
                if (!w->isActiveAndEnabled()) {
                    continue;
                }
                w->sprungMass_ = share;
                WheelContact& c = contactsOfBody.emplace_back();
                c.entry = e;
                c.wheel = w;
                CastWheel(e, *w, c);
                if (c.grounded) {
                    ++grounded;
                }
            }
            for (WheelContact& c : contactsOfBody) {
                DriveWheel(b, c, dt, std::max(grounded, 1));
            }
        }
    }

    void CastWheel(ColliderEntry* e, WheelCollider& w, WheelContact& c) {
        Transform* wt = w.transform();
        Vector3 up = wt->rotation() * Vector3::up();
        Vector3 top = wt->TransformPoint(w.center_);
        float reach = w.suspensionDistance_ + std::max(w.radius_, kMinExtent);
        QueryFilter f;
        f.wheel = e;
        f.skipContaining = false;
        btVector3 from = Bt(top), to = Bt(top - up * reach);
        RayCollector ray(this, f, from, to, false);
        world->rayTest(from, to, ray);
        if (!ray.best.collider) {
            return;
        }
        c.grounded = true;
        c.ground = ray.best;
        c.compression = std::clamp(reach - ray.best.fraction * reach, 0.0f, w.suspensionDistance_);
    }

    // Impulse that stops the body's motion along `dir` at `point`, for the whole body.
    static btScalar StoppingImpulse(const btRigidBody* body, const btVector3& point, const btVector3& dir,
                                    btScalar speed) {
        btVector3 r = point - body->getWorldTransform().getOrigin();
        btScalar denom =
            body->getInvMass() + dir.dot((body->getInvInertiaTensorWorld() * r.cross(dir)).cross(r));
        return denom > 0 ? -speed / denom : 0;
    }

    void DriveWheel(BodyEntry* b, WheelContact& c, float dt, int groundedWheels) {
        constexpr float kTwoPi = 6.28318531f;
        WheelCollider& w = *c.wheel;
        btRigidBody* body = b->body.get();
        float radius = std::max(w.radius_, kMinExtent);
        float inertia = 0.5f * w.mass_ * radius * radius;
        float omega = w.rpm_ * kTwoPi / 60.0f;
        if (!c.grounded) {
            w.grounded_ = false;
            w.compression_ = 0.0f;
            w.ground_ = nullptr;
            // Free spin: motor against brake and damping.
            omega += (w.motorTorque_ - w.wheelDampingRate_ * omega) / inertia * dt;
            float brakeStep = w.brakeTorque_ / inertia * dt;
            omega = std::fabs(omega) <= brakeStep ? 0.0f : omega - std::copysign(brakeStep, omega);
        } else {
            Quaternion rotation = w.transform()->rotation();
            Vector3 up = rotation * Vector3::up();
            float speed = (c.compression - w.compression_) / dt;
            const JointSpring& spring = w.suspensionSpring_;
            float load = std::max(spring.spring * c.compression + spring.damper * speed, 0.0f);
            Vector3 normal = Ev(c.ground.normal);
            Vector3 contact = Ev(c.ground.point);

            Vector3 heading =
                rotation * Quaternion::AngleAxis(w.steerAngle_, Vector3::up()) * Vector3::forward();
            Vector3 forward = Vector3::ProjectOnPlane(heading, normal).normalized();
            if (forward.sqrMagnitude() == 0.0f) {
                forward = Vector3::Cross(rotation * Vector3::right(), normal).normalized();
            }
            Vector3 sideways = Vector3::Cross(normal, forward);
            Vector3 at = contact + up * w.forceAppPointDistance_;
            btVector3 relative = Bt(at) - body->getWorldTransform().getOrigin();
            Vector3 v = Ev(body->getVelocityInLocalPoint(relative));
            float rolling = Vector3::Dot(v, forward);
            float sliding = Vector3::Dot(v, sideways);
            auto share = static_cast<float>(groundedWheels);

            float drive = w.motorTorque_ / radius;
            float brake = w.brakeTorque_ / radius;
            if (brake > 0.0f) {
                float stop = std::fabs(StoppingImpulse(body, Bt(at), Bt(forward), rolling)) / share / dt;
                drive -= std::copysign(std::min(brake, stop), rolling);
            }
            float side = StoppingImpulse(body, Bt(at), Bt(sideways), sliding) / share / dt;
            float gripForward =
                load * std::max(w.forwardFriction_.extremumValue * w.forwardFriction_.stiffness, 0.0f);
            float gripSide = load * SideGrip(w.sidewaysFriction_, sliding);
            // Combined grip: scale both back onto the friction ellipse.
            float ex = gripForward > 0 ? drive / gripForward : (drive != 0 ? 1e9f : 0.0f);
            float ey = gripSide > 0 ? side / gripSide : (side != 0 ? 1e9f : 0.0f);
            float over = std::sqrt(ex * ex + ey * ey);
            if (over > 1.0f) {
                drive /= over;
                side /= over;
            }
            bool dynamic = !b->rb->isKinematic_;
            // A parked body may sleep; a driven one is woken.
            if (dynamic && w.motorTorque_ != 0.0f) {
                body->activate(true);
            }
            if (dynamic && body->isActive()) {
                body->applyForce(Bt(up * load), Bt(contact) - body->getWorldTransform().getOrigin());
                body->applyForce(Bt(forward * drive + sideways * side), relative);
            }
            omega = rolling / radius;
            w.grounded_ = true;
            w.compression_ = c.compression;
            w.ground_ = c.ground.collider->collider;
            WheelHit& hit = w.hit_;
            hit.point = contact;
            hit.normal = normal;
            hit.forwardDir = forward;
            hit.sidewaysDir = sideways;
            hit.force = load;
            hit.forwardSlip = 0.0f;
            hit.sidewaysSlip = sliding;
        }
        w.rpm_ = omega * 60.0f / kTwoPi;
        w.spinDegrees_ = std::fmod(w.spinDegrees_ + omega * dt * Mathf::Rad2Deg, 360.0f);
    }

    // Full sideways grip up to the curve's extremum, then what the curve gives at the slide speed.
    static float SideGrip(const WheelFrictionCurve& curve, float slide) {
        float s = std::fabs(slide);
        if (s <= curve.extremumSlip) {
            return std::max(curve.extremumValue * curve.stiffness, 0.0f);
        }
        return std::max(curve.Evaluate(s), 0.0f);
    }
};

// ====================================================================== PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(new Impl()) {}

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* instance = [] {
        auto* w = new PhysicsWorld();
        Runtime::AddFixedStepHook([w] { w->impl_->Step(); });
        Runtime::AddResetHook([w] { w->impl_->Reset(); });
        return w;
    }();
    return *instance;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    impl_->RegisterCollider(collider);
}
void PhysicsWorld::RemoveCollider(Collider& collider) {
    impl_->UnregisterCollider(collider);
}
void PhysicsWorld::ColliderShapeChanged(Collider& collider) {
    impl_->ReshapeCollider(collider);
}
void PhysicsWorld::ColliderTriggerChanged(Collider& collider) {
    impl_->ReshapeCollider(collider);
}

void PhysicsWorld::ForgetCollider(Collider& collider) {
    impl_->ForgetCollider(collider);
}
void PhysicsWorld::ForgetBody(Rigidbody& body) {
    impl_->ForgetBody(body);
}

void PhysicsWorld::ColliderDestroyed(Collider& collider) {
    auto& ignored = impl_->ignoredPairs;
    if (ignored.empty()) {
        return;
    }
    auto id = static_cast<std::uint32_t>(collider.GetInstanceID());
    std::erase_if(ignored, [id](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
    });
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    return collider.entry_ && collider.entry_->body ? collider.entry_->body->rb : nullptr;
}

Bounds PhysicsWorld::ColliderBounds(const Collider& collider) const {
    const ColliderEntry* e = collider.entry_;
    Bounds bounds;
    if (!e || !e->shape) {
        return bounds;
    }
    btVector3 lo, hi;
    e->shape->getAabb(Impl::WorldPose(e), lo, hi);
    bounds.SetMinMax(Ev(lo), Ev(hi));
    return bounds;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    impl_->RegisterBody(body);
}
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    impl_->UnregisterBody(body);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    if (!body.entry_) {
        return;
    }
    Impl::OpScope op(*impl_);
    impl_->RequestRebuild(body.entry_);
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& body) const {
    if (!body.entry_) {
        return body.velocity_;
    }
    if (body.isKinematic_) {
        return {};
    }
    return Ev(body.entry_->body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& body, const Vector3& velocity) {
    if (!body.entry_) {
        body.velocity_ = velocity;
        return;
    }
    if (body.isKinematic_) {
        return;
    }
    btRigidBody* b = body.entry_->body.get();
    b->setLinearVelocity(Impl::LockLinear(body.entry_, Bt(velocity)));
    b->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& body) const {
    if (!body.entry_) {
        return body.angularVelocity_;
    }
    if (body.isKinematic_) {
        return {};
    }
    return Ev(body.entry_->body->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, const Vector3& velocity) {
    if (!body.entry_) {
        body.angularVelocity_ = velocity;
        return;
    }
    if (body.isKinematic_) {
        return;
    }
    btRigidBody* b = body.entry_->body.get();
    b->setAngularVelocity(Impl::LockAngular(body.entry_, Bt(velocity)));
    b->activate(true);
}

Vector3 PhysicsWorld::CenterOfMass(const Rigidbody& body) const {
    if (!body.entry_) {
        return body.hasCenterOfMass_ ? body.centerOfMass_ : Vector3{};
    }
    return Ev(body.entry_->com);
}

Vector3 PhysicsWorld::PointVelocity(const Rigidbody& body, const Vector3& worldPoint) const {
    if (!body.entry_ || body.isKinematic_) {
        return {};
    }
    btRigidBody* b = body.entry_->body.get();
    return Ev(b->getVelocityInLocalPoint(Bt(worldPoint) - b->getWorldTransform().getOrigin()));
}

void PhysicsWorld::Teleport(Rigidbody& body, const Vector3* position, const Quaternion* rotation) {
    Transform* t = body.transform();
    if (position) {
        t->SetPosition(*position);
    }
    if (rotation) {
        t->SetRotation(*rotation);
    }
    if (!body.entry_) {
        return;
    }
    impl_->TeleportBody(body.entry_, t->position(), t->rotation());
}

void PhysicsWorld::ApplyForce(Rigidbody& body, const Vector3& force, const Vector3* worldPoint,
                              ForceMode mode) {
    BodyEntry* e = body.entry_;
    if (!e || body.isKinematic_) {
        return;
    }
    btRigidBody* b = e->body.get();
    btVector3 f = Bt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        f *= body.mass_;
    }
    btVector3 relative =
        worldPoint ? Bt(*worldPoint) - b->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    b->activate(true);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        if (worldPoint) {
            b->applyForce(f, relative);
        } else {
            b->applyCentralForce(f);
        }
    } else if (worldPoint) {
        b->applyImpulse(f, relative);
    } else {
        b->applyCentralImpulse(f);
    }
}

void PhysicsWorld::ApplyTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) {
    BodyEntry* e = body.entry_;
    if (!e || body.isKinematic_) {
        return;
    }
    btRigidBody* b = e->body.get();
    btVector3 t = Bt(torque);
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        // Mass-free modes change the spin directly (over one step for Acceleration).
        case ForceMode::Acceleration:
            b->setAngularVelocity(Impl::LockAngular(e, b->getAngularVelocity() + t * Time::fixedDeltaTime()));
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(Impl::LockAngular(e, b->getAngularVelocity() + t));
            break;
    }
}

void PhysicsWorld::Sleep(Rigidbody& body) {
    if (!body.entry_) {
        body.sleepRequested_ = true;
        return;
    }
    impl_->SleepBody(body.entry_);
}

void PhysicsWorld::WakeUp(Rigidbody& body) {
    body.sleepRequested_ = false;
    if (body.entry_ && !body.isKinematic_) {
        body.entry_->body->activate(true);
    }
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
    if (!body.entry_ || body.isKinematic_) {
        return false;
    }
    return body.entry_->body->getActivationState() == ISLAND_SLEEPING;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    AssertMainThread("Physics.Raycast");
    impl_->PrepareQuery();
    return impl_->RayQuery(origin, direction, maxDistance, impl_->MakeFilter(layerMask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    AssertMainThread("Physics.RaycastAll");
    impl_->PrepareQuery();
    return impl_->RayQueryAll(origin, direction, maxDistance, impl_->MakeFilter(layerMask, triggers));
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                              RaycastHit* hit) {
    AssertMainThread("Physics.SphereCast");
    impl_->PrepareQuery();
    return impl_->SphereQuery(origin, radius, direction, maxDistance, impl_->MakeFilter(layerMask, triggers),
                              hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    AssertMainThread("Physics.OverlapSphere");
    impl_->PrepareQuery();
    return impl_->SphereOverlap(center, radius, impl_->MakeFilter(layerMask, triggers));
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("IgnoreLayerCollision: layer numbers must be between 0 and 31.");
        return;
    }
    auto& m = impl_->layerCollides;
    bool collide = !ignore;
    if (impl_->LayersCollide(layer1, layer2) == collide) {
        return;
    }
    auto set = [&](int a, int b) {
        if (collide) {
            m[static_cast<std::size_t>(a)] |= 1u << b;
        } else {
            m[static_cast<std::size_t>(a)] &= ~(1u << b);
        }
    };
    set(layer1, layer2);
    set(layer2, layer1);
    if (!impl_->world) {
        return;
    }
    Impl::OpScope op(*impl_);
    for (auto& b : impl_->bodies) {
        impl_->RefilterBody(b.get());
    }
    for (auto& e : impl_->colliders) {
        if (!e->body && e->object) {
            impl_->Refilter(e.get());
        }
    }
}

bool PhysicsWorld::LayerCollisionIgnored(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        return false;
    }
    return !impl_->LayersCollide(layer1, layer2);
}

void PhysicsWorld::IgnoreCollision(Collider& collider1, Collider& collider2, bool ignore) {
    std::uint64_t key = PairKey(collider1.GetInstanceID(), collider2.GetInstanceID());
    bool changed = ignore ? impl_->ignoredPairs.insert(key).second : impl_->ignoredPairs.erase(key) > 0;
    if (!changed || !impl_->world) {
        return;
    }
    Impl::OpScope op(*impl_);
    if (collider1.entry_) {
        impl_->Refilter(collider1.entry_);
    }
    if (collider2.entry_) {
        impl_->Refilter(collider2.entry_);
    }
}

bool PhysicsWorld::CollisionIgnored(const Collider& collider1, const Collider& collider2) const {
    return impl_->ignoredPairs.count(PairKey(collider1.GetInstanceID(), collider2.GetInstanceID())) > 0;
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    impl_->gravity = gravity;
    if (!impl_->world) {
        return;
    }
    impl_->world->setGravity(Bt(gravity));
    for (auto& b : impl_->bodies) {
        if (b->rb->useGravity_ && !b->rb->isKinematic_) {
            b->body->setGravity(Bt(gravity));
            b->body->activate(true);
        }
    }
}

bool PhysicsWorld::queriesHitTriggers() const {
    return impl_->hitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl_->hitTriggers = hit;
}

void PhysicsWorld::SyncTransforms() {
    if (!impl_->world) {
        return;
    }
    Impl::OpScope op(*impl_);
    impl_->SyncAll();
}

}  // namespace engine
