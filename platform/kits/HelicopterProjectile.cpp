/*
 * Holds a projectile at constant speed along its forward axis by rewriting its velocity on enable,
 * on each physics step and after a collision, so whatever a contact did to its speed is
 * overwritten.
 */
#include "platform/kits/HelicopterProjectile.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace kits {

void HelicopterProjectile::OnEnable() {
    // The timed destroy is scheduled on the first enable alone; enabling the object again neither
    // extends nor repeats the countdown.
    if (!timed_) {
        timed_ = true;
        engine::Object::Destroy(gameObject(), lifetime);
    }
    if (!body)
        body = GetComponent<engine::Rigidbody>();
    if (body) {
        body->WakeUp();
        body->SetVelocity(transform()->forward() * speed);
    }
}

void HelicopterProjectile::FixedUpdate() {
    if (body)
        body->SetVelocity(transform()->forward() * speed);
}

void HelicopterProjectile::OnCollisionEnter(const engine::Collision& collision) {
    // Something already marked for destruction must not fly on, so it leaves before its colliders,
    // inactive children included, are told to ignore the one it met.
    if (IsPendingDestroy() || gameObject()->IsPendingDestroy() || !collision.collider)
        return;
    // Not stopped by what it met: through it, on its way.
    for (engine::Collider* mine : GetComponentsInChildren<engine::Collider>(true))
        engine::Physics::IgnoreCollision(mine, collision.collider, true);
    if (body)
        body->SetVelocity(transform()->forward() * speed);
}

}  // namespace kits
