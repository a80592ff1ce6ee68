/*
 * Passes a collider's lifecycle and setting changes on to the PhysicsWorld, using a non-null
 * entry_ as the sign that the world holds it. Enabling, disabling and destroying are forwarded
 * unconditionally. Trigger and shape changes made without an entry are only stored on the
 * collider.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// entry_ is left out, so the copy starts with null and does not share the source's place in the
// world.
Collider::Collider(const Collider& other)
    : Behaviour(other), kind_(other.kind_), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    // Normally gone already (OnDisable); one deleted otherwise (process exit) must not stay behind.
    if (entry_) {
        PhysicsWorld::Get().ForgetCollider(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    AssertMainThread("Collider.isTrigger");
    if (isTrigger_ == trigger) {
        return;
    }
    isTrigger_ = trigger;
    if (entry_) {
        PhysicsWorld::Get().ColliderTriggerChanged(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return entry_ ? PhysicsWorld::Get().AttachedBody(*this) : nullptr;
}

Bounds Collider::bounds() const {
    return PhysicsWorld::Get().ColliderBounds(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::OnDestroy() {
    PhysicsWorld::Get().ColliderDestroyed(*this);
}

void Collider::ShapeChanged() {
    AssertMainThread("Collider shape");
    if (entry_) {
        PhysicsWorld::Get().ColliderShapeChanged(*this);
    }
}

}  // namespace engine
