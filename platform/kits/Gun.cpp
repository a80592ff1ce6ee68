/*
 * Paces and resolves hitscan shots. Fire passes a chain of checks, spends a round, traces the ray
 * through LineOfFire and damages the Health it finds, while Update advances the two clocks that
 * Fire depends on: time since the last shot and reload time left. Rounds move from the reserve to
 * the magazine only in FinishReload, so a reload that is cut short costs nothing.
 */
#include "platform/kits/Gun.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Health.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace kits {

UltimateCharacterLocomotion* Gun::Owner() const {
    return GetComponentInParent<UltimateCharacterLocomotion>();
}

// A gun with no owner needs only to be active, and an owner without a Health counts as alive.
bool Gun::Usable() const {
    if (!isActiveAndEnabled())
        return false;
    UltimateCharacterLocomotion* owner = Owner();
    if (!owner)
        return true;
    if (owner->MovementBlocked())
        return false;
    const Health* health = owner->GetComponent<Health>();
    return !health || health->IsAlive();
}

void Gun::Aim(const engine::Vector3& point) {
    aim_ = point;
    hasAim_ = true;
    // The aim point is already stored here, so a character whose movement is blocked keeps the new
    // aim and only skips the turn.
    UltimateCharacterLocomotion* owner = Owner();
    if (!owner || owner->MovementBlocked())
        return;
    engine::Transform* body = owner->transform();
    engine::Vector3 flat = point - body->position();
    flat.y = 0.0f;
    // A point straight above or below leaves no horizontal direction, so the body keeps its
    // facing.
    if (flat.sqrMagnitude() > 1e-6f)
        body->SetRotation(engine::Quaternion::LookRotation(flat.normalized()));
}

engine::Vector3 Gun::MuzzlePosition() const {
    return transform()->position();
}

engine::Vector3 Gun::AimDirection() const {
    if (hasAim_) {
        const engine::Vector3 d = aim_ - MuzzlePosition();
        // An aim point on the muzzle itself gives no direction to normalize, so the shot falls
        // back to the forward axis.
        if (d.sqrMagnitude() > 1e-8f)
            return d.normalized();
    }
    UltimateCharacterLocomotion* owner = Owner();
    return (owner ? owner->transform()->forward() : transform()->forward()).normalized();
}

Gun::Shot Gun::LineOfFire() const {
    Shot shot;
    shot.outcome = Outcome::Missed;
    UltimateCharacterLocomotion* owner = Owner();
    const std::vector<engine::Collider*> own = owner ? owner->colliders() : std::vector<engine::Collider*>{};
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             MuzzlePosition(), AimDirection(), range, hitLayers, engine::QueryTriggerInteraction::Ignore)) {
        // The loop stops at the first hit that is not the character's own, so it counts on hits
        // arriving nearest first.
        if (!hit.collider || std::find(own.begin(), own.end(), hit.collider) != own.end())
            continue;
        shot.outcome = Outcome::Hit;
        shot.collider = hit.collider;
        shot.health = hit.collider->GetComponentInParent<Health>();
        shot.point = hit.point;
        shot.distance = hit.distance;
        break;
    }
    return shot;
}

// Mirrors the checks in Fire without side effects; a condition added to one belongs in the other
// too.
bool Gun::CanFire() const {
    return Usable() && !reloading_ && clipAmmo > 0 && sinceShot_ >= fireInterval;
}

float Gun::TimeUntilReady() const {
    if (reloading_)
        return reloadLeft_;
    return std::max(0.0f, fireInterval - sinceShot_);
}

Gun::Shot Gun::Fire() {
    Shot shot;
    if (!Usable())
        return shot;
    if (reloading_) {
        shot.outcome = Outcome::Reloading;
        return shot;
    }
    if (clipAmmo <= 0) {
        // Even an instant reload reports Reloading here: this pull fires nothing, and the next one
        // can shoot.
        shot.outcome = Reload() ? Outcome::Reloading : Outcome::Empty;
        return shot;
    }
    if (sinceShot_ < fireInterval) {
        shot.outcome = Outcome::NotReady;
        return shot;
    }
    sinceShot_ = 0.0f;
    --clipAmmo;
    ++shotsFired_;
    shot = LineOfFire();
    // Checked before the damage, so hitting something already dead still reports Hit but never
    // sets killed.
    if (shot.health && shot.health->IsAlive()) {
        UltimateCharacterLocomotion* owner = Owner();
        shot.health->Damage(damage, owner ? owner->gameObject() : gameObject());
        shot.killed = !shot.health->IsAlive();
    }
    if (clipAmmo <= 0)
        Reload();
    return shot;
}

bool Gun::Reload() {
    if (reloading_ || clipAmmo >= clipSize || reserveAmmo <= 0)
        return false;
    reloading_ = true;
    reloadLeft_ = reloadTime;
    // A reload time of zero or less completes inside this call, so isReloading() is already false
    // when it returns true.
    if (reloadLeft_ <= 0.0f)
        FinishReload();
    return true;
}

void Gun::FinishReload() {
    // With a clip size of 12, 3 rounds left and 5 in reserve, min(9, 5) moves 5, leaving 8 in the
    // magazine and 0 in reserve.
    const int moved = std::min(clipSize - clipAmmo, reserveAmmo);
    clipAmmo += moved;
    reserveAmmo -= moved;
    reloading_ = false;
    reloadLeft_ = 0.0f;
}

void Gun::Update() {
    const float dt = engine::Time::deltaTime();
    sinceShot_ += dt;
    if (reloading_) {
        reloadLeft_ -= dt;
        if (reloadLeft_ <= 0.0f)
            FinishReload();
    }
}

void Gun::OnDisable() {
    // Putting the gun away cuts a reload short; the rounds stay in the reserve.
    reloading_ = false;
    reloadLeft_ = 0.0f;
}

}  // namespace kits
