/*
 * Adds hit points, a grounded flag and a one-time explosion to the base flight. Damage and
 * collisions go to the game's hook when one is set and are handled here otherwise; after exploded_
 * is set, both are ignored.
 */
#include "platform/kits/HelicopterController.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

namespace kits {

HelicopterController::HelicopterController(const HelicopterController& other)
    : QD_DroneController(other),
      IsOnGround(other.IsOnGround),
      health(other.health),
      explosionPrefab(other.explosionPrefab) {}

void HelicopterController::Awake() {
    Instance = this;
    QD_DroneController::Awake();
}

void HelicopterController::OnDestroy() {
    // A controller that woke later may have taken over Instance, and its reference must survive
    // this one's end.
    if (Instance.Get() == this)
        Instance.Reset();
}

void HelicopterController::Update() {
    QD_DroneController::Update();
    if (motorOn && climbInput() > 0.0f)
        IsOnGround = false;
}

void HelicopterController::OnCollisionEnter(const engine::Collision& collision) {
    if (exploded_)
        return;
    if (onCollision) {
        onCollision(*this, collision);
        return;
    }
    IsOnGround = true;
}

void HelicopterController::TakeDamage(float amount) {
    if (exploded_)
        return;
    // The hook replaces the bookkeeping below, so health stays untouched and nothing explodes
    // unless the hook does it.
    if (onDamage) {
        onDamage(*this, amount);
        return;
    }
    health -= amount;
    if (health <= 0.0f)
        Explode();
}

void HelicopterController::Explode() {
    if (exploded_)
        return;
    // Set before the hook runs, so a hook that calls Explode or TakeDamage again returns at once.
    exploded_ = true;
    motorOn = false;
    if (onExploded)
        onExploded(*this);
    engine::Debug::Log("Helicopter exploded");
    if (explosionPrefab)
        engine::Object::Instantiate(explosionPrefab, transform()->position(), engine::Quaternion::identity());
    engine::Object::Destroy(gameObject());
}

}  // namespace kits
