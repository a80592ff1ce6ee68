// Colliders in the world: registration, the Bullet object of a static collider or of a trigger
// riding on a body, and homing, which decides whether a collider moves with the nearest body on its
// object or above it or stands alone (and, for static roots, keeps it in the flat list the per-step
// check walks). Rehoming follows re-parenting, rescaling and bodies coming or going.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void PhysicsWorld::Impl::AddObject(ColliderEntry* e) {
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

void PhysicsWorld::Impl::RemoveObject(ColliderEntry* e) {
    if (!e->object || !e->object->getBroadphaseHandle()) {
        return;
    }
    WakeBodiesNear(e->object.get());
    world->removeCollisionObject(e->object.get());
}

// Bodies resting on a static collider that changes must notice it; so must a sleeping car whose
// wheels stand on it, though its own shape stays clear of it by the suspension's reach.
void PhysicsWorld::Impl::WakeBodiesNear(btCollisionObject* o) {
    if (!o->getBroadphaseHandle() || bodies.empty()) {
        return;
    }
    struct Waker : btBroadphaseAabbCallback {
        bool wheeledOnly = false;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other->getUserIndex() == kObjectBody) {
                auto* b = static_cast<BodyEntry*>(other->getUserPointer());
                if (wheeledOnly) {
                    for (ColliderEntry* e : b->wheels) {
                        e->castAtRest = false;
                    }
                }
                if (!b->rb->isKinematic_ && !b->removing && (!wheeledOnly || !b->wheels.empty())) {
                    other->activate(true);
                }
            }
            return true;
        }
    } waker;
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    broadphase->aabbTest(lo, hi, waker);
    if (homedWheels > 0) {
        waker.wheeledOnly = true;
        btVector3 reach(kWheelWakeReach, kWheelWakeReach, kWheelWakeReach);
        broadphase->aabbTest(lo - reach, hi + reach, waker);
    }
}

void PhysicsWorld::Impl::CreateObject(ColliderEntry* e) {
    e->object = std::make_unique<btCollisionObject>();
    e->object->setCollisionShape(e->shape.get());
    e->object->setUserPointer(e);
    e->object->setUserIndex(kObjectCollider);
    e->object->setUserIndex3(e->id);
    e->object->setFriction(kFriction);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e->body) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (e->trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    e->object->setCollisionFlags(flags);
    e->object->setWorldTransform(e->body ? BodyTransformFrame(e->body) * Bt(e->local)
                                         : ShapePoseFromTransform(e));
}

// The body a collider moves with: the nearest one in the world on its object or an ancestor.
BodyEntry* PhysicsWorld::Impl::FindBody(const Collider* c) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            if (auto* rb = ComponentCast<Rigidbody>(comp.get()); rb && rb->entry_ && !rb->entry_->removing) {
                return rb->entry_;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::BuildChain(ColliderEntry* e) {
    e->chain.clear();
    Transform* stop = e->body ? e->body->transform : nullptr;
    for (Transform* t = e->transform; t; t = t->parent()) {
        e->chain.push_back(t);
        if (t == stop) {
            break;
        }
    }
}

bool PhysicsWorld::Impl::ChainIntact(const ColliderEntry* e) {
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

void PhysicsWorld::Impl::InsertById(std::vector<ColliderEntry*>& list, ColliderEntry* e) {
    auto at = std::lower_bound(list.begin(), list.end(), e,
                               [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
    list.insert(at, e);
}

// Puts a registered collider into the world: on its body, or static.
void PhysicsWorld::Impl::Home(ColliderEntry* e) {
    Collider* c = e->collider;
    e->body = FindBody(c);
    e->poseSeen = false;
    if (e->body) {
        e->body->poseSeen = false;
    }
    e->layer = c->gameObject()->layer();
    ReadPose(e->transform, e->position, e->rotation);
    BuildChain(e);
    BuildShape(e);
    if (e->kind == Collider::Kind::Wheel || !e->shape) {
        if (e->body && e->kind == Collider::Kind::Wheel) {
            InsertById(e->body->wheels, e);
            ++homedWheels;
        } else if (!e->body) {
            // Watched all the same, in case it is moved under a body.
            AddStatic(e);
        }
        return;
    }
    if (e->body) {
        e->local = StoreTransform(LocalPose(e, e->body));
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

void PhysicsWorld::Impl::AddStatic(ColliderEntry* e) {
    if (e->body) {
        return;
    }
    if (e->object && e->chain.size() == 1) {
        e->rootIndex = rootStatics.size();
        rootStatics.push_back({e->transform, e->gameObject, e, e->position, e->rotation, e->scale, e->layer});
    } else {
        otherStatics.push_back(e);
    }
}

void PhysicsWorld::Impl::RemoveStatic(ColliderEntry* e) {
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
void PhysicsWorld::Impl::Unhome(ColliderEntry* e) {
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
        homedWheels -= std::erase(b->wheels, e);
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

void PhysicsWorld::Impl::Rehome(ColliderEntry* e) {
    Unhome(e);
    Home(e);
}

void PhysicsWorld::Impl::RegisterCollider(Collider& c) {
    if (c.entry_) {
        return;
    }
    EnsureWorld();
    OpScope op(*this);
    auto owned = std::make_unique<ColliderEntry>();
    ColliderEntry* e = owned.get();
    e->collider = &c;
    e->ref = &c;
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

void PhysicsWorld::Impl::UnregisterCollider(Collider& c) {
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

void PhysicsWorld::Impl::ForgetCollider(Collider& c) {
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
        homedWheels -= std::erase(b->wheels, e);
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

void PhysicsWorld::Impl::ReshapeCollider(Collider& c) {
    ColliderEntry* e = c.entry_;
    if (!e) {
        return;
    }
    OpScope op(*this);
    e->trigger = c.isTrigger_ && c.kind_ != Collider::Kind::Wheel;
    Rehome(e);
}

// ====================================================================== PhysicsWorld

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

}  // namespace engine
