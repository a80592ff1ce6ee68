// The one Bullet world: created on first use, stepped from the engine's fixed step and rebuilt
// empty on Runtime::Reset; the world-wide settings (gravity, which layers and collider pairs may
// touch, whether queries hit triggers); and the broadphase filter that keeps pairs that can never
// produce a contact or a callback (two static colliders, parts of one body, ignored layers or
// pairs) out of Bullet's narrowphase altogether.

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <cstdint>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// Get creates the wrapper and its hooks, while the Bullet world itself waits for EnsureWorld;
// until then the setters only store their values, and EnsureWorld picks up the gravity stored so
// far. Bullet asks PairFilter about whole objects, which leads to ShouldPair, and ChildPairAllowed
// about the parts of compounds; both read the layer masks and ignored pairs through
// CollidersMayTouch. Bullet keeps the pairs it has already accepted, so a change to those rules
// must be followed by Refilter or RefilterBody, which take objects out of the world and add them
// again.
static_assert(sizeof(btScalar) == sizeof(float), "records copy Bullet's scalars as floats");

namespace {

// Bullet consults this when two bounding boxes start to overlap, not again while the pair stays
// cached. The pointer back to the Impl is not owned; the Impl owns the filter and cannot be copied
// or moved, so the address holds.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld::Impl* i) : impl(i) {}
    const PhysicsWorld::Impl* impl;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return impl->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

}  // namespace

// Constructors and destructors are defined here because the header only declares Bullet's types,
// and a unique_ptr needs the complete type to delete what it holds.
ColliderEntry::ColliderEntry() = default;
ColliderEntry::~ColliderEntry() = default;
BodyEntry::BodyEntry() = default;
BodyEntry::~BodyEntry() = default;

// ResetSettings is needed even on a new Impl: layerCollides starts as zeros, which would mean that
// no layer collides with any other.
PhysicsWorld::Impl::Impl() : filter(std::make_unique<PairFilter>(this)) {
    ResetSettings();
}
PhysicsWorld::Impl::~Impl() = default;

PhysicsWorld::PhysicsWorld() : impl_(new Impl()) {}

PhysicsWorld& PhysicsWorld::Get() {
    // The static initializer runs once, so each hook is registered once. The instance is never
    // deleted, which keeps the pointer captured by the hooks valid.
    static PhysicsWorld* instance = [] {
        auto* w = new PhysicsWorld();
        Runtime::AddFixedStepHook([w] { w->impl_->Step(); });
        Runtime::AddResetHook([w] { w->impl_->Reset(); });
        return w;
    }();
    return *instance;
}

// Changes only the stored values, not a live Bullet world; Reset calls it after the world is gone,
// and the next EnsureWorld applies the gravity. A mask of all ones lets a layer touch all 32
// layers.
void PhysicsWorld::Impl::ResetSettings() {
    gravity = {0.0f, -9.81f, 0.0f};
    hitTriggers = true;
    layerCollides.fill(0xffffffffu);
    ignoredPairs.clear();
}

void PhysicsWorld::Impl::EnsureWorld() {
    if (world) {
        return;
    }
    // The dispatcher keeps a pointer to the configuration, and the world keeps pointers to all
    // four helpers without owning them, so they are created first and must outlive it.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    world->setGravity(Bt(gravity));
    // Static colliders only change when we move them (and then update their boxes ourselves).
    world->setForceUpdateAllAabbs(false);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    // These callbacks are Bullet globals, not settings of this world. They are needed because the
    // broadphase sees a compound as one object and cannot reject a single child.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

void PhysicsWorld::Impl::Reset() {
    // Every component is gone by now; drop whatever is left without touching them.
    if (world) {
        // Objects leave the world before their records are cleared, since Bullet holds plain
        // pointers to them and would otherwise be left with dangling ones.
        for (auto& b : bodies) {
            if (b->body && b->body->isInWorld()) {
                world->removeRigidBody(b->body.get());
            }
        }
        for (auto& e : colliders) {
            // The broadphase handle is set only while an object is in the world, so one that was
            // never added or was already taken out is skipped.
            if (e->object && e->object->getBroadphaseHandle()) {
                world->removeCollisionObject(e->object.get());
            }
        }
    }
    // The records are owned by these two lists; the lists cleared below hold plain pointers into
    // them and must be emptied in the same pass.
    bodies.clear();
    colliders.clear();
    freshColliders.clear();
    freshBodies.clear();
    layersSyncedAt = ~std::uint64_t{0};
    rootStatics.clear();
    otherStatics.clear();
    homedWheels = 0;
    pendingRehome.clear();
    pendingRebuilds.clear();
    moving.clear();
    kinematicMoves.clear();
    batch = 0;
    contacts.clear();
    scratch.clear();
    pendingExits.clear();
    opDepth = 0;
    flushingExits = false;
    // Teardown runs against the order of creation: the world's destructor still uses the
    // broadphase and dispatcher.
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
    ResetSettings();
}

// Static because Bullet takes a plain function pointer, hence the detour through Get. A shape
// without a collider record is let through.
bool PhysicsWorld::Impl::ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* e0 = static_cast<const ColliderEntry*>(s0->getUserPointer());
    auto* e1 = static_cast<const ColliderEntry*>(s1->getUserPointer());
    if (!e0 || !e1) {
        return true;
    }
    return PhysicsWorld::Get().impl_->CollidersMayTouch(e0, e1);
}

// For a body with several colliders the collider stays null, and trigger stays false because a
// body's own object holds only its solids. A static collider gives a null body.
PhysicsWorld::Impl::ObjectInfo PhysicsWorld::Impl::Describe(const btCollisionObject* o) {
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

bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
    ObjectInfo i0 = Describe(o0), i1 = Describe(o1);
    if (!i0.body && !i1.body) {
        return false;
    }
    if (i0.body == i1.body) {
        return false;
    }
    // Without a trigger, at least one side must be dynamic. A kinematic platform against a static
    // wall gives false and false and is dropped; the same platform against a trigger skips this
    // test and goes on to the layer check.
    if (!i0.trigger && !i1.trigger) {
        bool dynamic0 = i0.body && !i0.body->rb->isKinematic_;
        bool dynamic1 = i1.body && !i1.body->rb->isKinematic_;
        if (!dynamic0 && !dynamic1) {
            return false;
        }
    }
    // A body of several colliders has no single layer or id to test, so the pair is accepted here
    // and ChildPairAllowed decides for each child.
    if (i0.collider && i1.collider) {
        return CollidersMayTouch(i0.collider, i1.collider);
    }
    return true;
}

// Takes an object out of the broadphase and back, so its pairs are filtered afresh.
void PhysicsWorld::Impl::Refilter(ColliderEntry* e) {
    // The tag carries a copy of the layer and trigger flag, so it is written again before the
    // object returns to the broadphase.
    TagShape(e);
    // Static colliders and riding triggers have their own object. A solid on a body has none, so
    // its whole body must be filtered again.
    if (e->object) {
        RemoveObject(e);
        AddObject(e);
    } else if (e->body) {
        RefilterBody(e->body);
    }
}

void PhysicsWorld::Impl::RefilterBody(BodyEntry* b) {
    for (const auto* list : {&b->solids, &b->triggers}) {
        for (const ColliderEntry* e : *list) {
            TagShape(e);
        }
    }
    if (!b->body->isInWorld()) {
        return;
    }
    world->removeRigidBody(b->body.get());
    AddBodyToWorld(b);
    // Riding triggers are separate broadphase objects, so adding the body again does not renew
    // their pairs.
    for (ColliderEntry* t : b->triggers) {
        if (t->object) {
            RemoveObject(t);
            AddObject(t);
        }
    }
}

// ====================================================================== PhysicsWorld

void PhysicsWorld::ColliderDestroyed(Collider& collider) {
    auto& ignored = impl_->ignoredPairs;
    if (ignored.empty()) {
        return;
    }
    // PairKey puts the lower id in the high half, so the id may be in either: for ids 7 and 12,
    // destroying 12 matches the low half and destroying 7 the high one.
    auto id = static_cast<std::uint32_t>(collider.GetInstanceID());
    std::erase_if(ignored, [id](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
    });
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
    // The table is kept symmetric, so LayersCollide may be asked in either order. Ignoring layers
    // 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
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
    // Holds back exit callbacks until the outermost operation ends, so scripts do not run in the
    // middle of the loops below.
    Impl::OpScope op(*impl_);
    for (auto& b : impl_->bodies) {
        impl_->RefilterBody(b.get());
    }
    // Colliders on a body were covered by RefilterBody above; only the static ones remain.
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
    // True only if the set really changed, so repeating a call does not take objects out of the
    // world for nothing.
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
    // Bullet's own setGravity passes the new value only to active bodies, so sleeping ones are
    // given it here, then woken so that they respond to it.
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

// Pair filtering does not read this flag, so no object needs filtering again.
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl_->hitTriggers = hit;
}

}  // namespace engine
