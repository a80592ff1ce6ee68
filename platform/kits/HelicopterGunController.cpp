/*
 * Fires bullets and missiles as spawned prefabs. Both fire methods check their own timer and then
 * share Launch, which picks the next muzzle in turn, aims from it with AimFrom and stops the shot
 * colliding with the helicopter. Cooldowns and the missile count change only after Launch returns
 * an object, so a failed launch costs nothing.
 */
#include "platform/kits/HelicopterGunController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace kits {

float HelicopterGunController::gunCooldown() const {
    return std::max(0.0f, nextShot_ - engine::Time::time());
}

// Registered so that both can also be triggered by name.
HelicopterGunController::HelicopterGunController() {
    RegisterMethod("FireMachineGun", &HelicopterGunController::FireMachineGun);
    RegisterMethod("FireMissile", &HelicopterGunController::FireMissile);
}

void HelicopterGunController::FireMachineGun() {
    if (!isActiveAndEnabled() || engine::Time::time() < nextShot_)
        return;
    if (engine::GameObject* round = Launch(bulletPrefab, gunMuzzles, nextGun_)) {
        last_ = round;
        nextShot_ = engine::Time::time() + fireInterval;
    }
}

void HelicopterGunController::FireMissile() {
    if (!isActiveAndEnabled() || missiles <= 0 || engine::Time::time() < nextMissile_)
        return;
    if (engine::GameObject* missile = Launch(missilePrefab, missileLaunchers, nextLauncher_)) {
        last_ = missile;
        --missiles;
        nextMissile_ = engine::Time::time() + missileInterval;
    }
}

// An explicit aim point comes first, then the camera's line of sight, then the object's own
// forward. Aiming from the given muzzle makes shots from spaced muzzles converge on the target
// when it is a set point or the camera's.
engine::Vector3 HelicopterGunController::AimFrom(const engine::Vector3& muzzle) const {
    engine::Vector3 target;
    if (aimPoint_) {
        target = *aimPoint_;
    } else if (engine::Transform* view = cameraSource ? cameraSource() : nullptr) {
        target = view->position() + view->forward() * aimDistance;
    } else {
        target = muzzle + transform()->forward() * aimDistance;
    }
    const engine::Vector3 way = target - muzzle;
    // A target on top of the muzzle has no direction to normalize.
    return way.sqrMagnitude() > 1e-6f ? way.normalized() : transform()->forward();
}

engine::GameObject* HelicopterGunController::Launch(const engine::Prefab& prefab,
                                                    std::vector<engine::Ref<engine::Transform>>& from,
                                                    std::size_t& next) {
    if (!prefab)
        return nullptr;
    engine::Transform* muzzle = nullptr;
    // Skips muzzles that are gone, trying each entry at most once. With three muzzles, next at 1
    // and that one missing, it uses 2 and leaves next at 0. An empty list never enters the loop,
    // so the modulo by its size is not reached.
    for (std::size_t tried = 0; tried < from.size() && !muzzle; ++tried) {
        muzzle = from[next % from.size()].Get();
        next = (next + 1) % from.size();
    }
    if (!muzzle)
        muzzle = transform();
    const engine::Vector3 at = muzzle->position();
    const engine::Quaternion facing = engine::Quaternion::LookRotation(AimFrom(at), engine::Vector3::up());
    engine::GameObject* shot = engine::Object::Instantiate(prefab, at, facing);
    if (!shot)
        return nullptr;
    // Out of the helicopter's own colliders: fired from inside them.
    if (auto* body = GetComponentInParent<engine::Rigidbody>()) {
        const auto own = body->GetComponentsInChildren<engine::Collider>(true);
        // Collisions are ignored pair by pair, so each collider of the shot is matched with each
        // one under the helicopter's rigidbody.
        for (engine::Collider* mine : shot->GetComponentsInChildren<engine::Collider>(true)) {
            for (engine::Collider* theirs : own)
                engine::Physics::IgnoreCollision(mine, theirs, true);
        }
    }
    return shot;
}

}  // namespace kits
