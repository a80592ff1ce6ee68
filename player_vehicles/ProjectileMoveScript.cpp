/*
 * Runs a reusable projectile's flight. Enabling it launches it forward and starts a timer, and
 * either the timer or the first collision retires it; a collision also spawns a rocket's hit
 * effect and applies damage by the hit object's tag. IgnoreShooter switches off collisions with
 * the shooter's body, and retiring switches them on again, so the exemption does not carry over to
 * the next flight. flying_ is true from launch to retirement.
 */
#include "player_vehicles/ProjectileMoveScript.h"

#include <string>

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/kits/JaspenAISystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace game {

namespace {

bool IsOneOf(const std::string& tag, std::initializer_list<const char*> tags) {
    for (const char* t : tags) {
        if (tag == t)
            return true;
    }
    return false;
}

}  // namespace

ProjectileMoveScript::ProjectileMoveScript() {
    RegisterMethod("DeActivateAfterTime", &ProjectileMoveScript::DeActivateAfterTime);
}

void ProjectileMoveScript::OnEnable() {
    flying_ = true;
    if (rigidbody) {
        // Retire put the body to sleep. The velocity is overwritten, not added to, so nothing of
        // the last flight remains.
        rigidbody->WakeUp();
        rigidbody->SetVelocity(transform()->forward() * kSpeed);
    }
    Invoke("DeActivateAfterTime", deActivationTime);
    if (weaponType == Type::Rocket) {
        if (MGameController* gc = MGameController::Instance.Get())
            gc->InitRedRocketMuzzlePrefab(transform()->position(), engine::Quaternion::identity());
    }
}

// The shared end of a flight, whether by timer or by collision. A rocket also goes back under the
// hub's pool; other types keep their parent.
void ProjectileMoveScript::Retire() {
    flying_ = false;
    ForgetShooter();
    gameObject()->SetActive(false);
    if (weaponType == Type::Rocket) {
        if (MGameController* gc = MGameController::Instance.Get(); gc && gc->redRocketObjectPool)
            transform()->SetParent(gc->redRocketObjectPool);
    }
    if (rigidbody)
        rigidbody->Sleep();
}

void ProjectileMoveScript::DeActivateAfterTime() {
    Retire();
}

void ProjectileMoveScript::OnCollisionEnter(const engine::Collision& collision) {
    // Several contacts may come in the step that ends the flight: only the first counts.
    if (!flying_)
        return;
    // The object is used again, so a timer left running would cut its next flight short.
    CancelInvoke("DeActivateAfterTime");
    Retire();
    engine::GameObject* hit = collision.hitObject();
    const engine::Vector3 point =
        collision.contactCount() > 0 ? collision.GetContact(0).point : transform()->position();
    if (collision.contactCount() > 0 && weaponType == Type::Rocket) {
        // Turns the effect's up axis onto the surface normal: no rotation on flat ground, 90
        // degrees on an upright wall.
        const auto rotation =
            engine::Quaternion::FromToRotation(engine::Vector3::up(), collision.GetContact(0).normal);
        if (MGameController* gc = MGameController::Instance.Get())
            gc->InitRedRocketHitPrefab(point, rotation);
    }
    if (!hit)
        return;
    const std::string tag = hit->tag();
    engine::Debug::Log(tag);
    // Each rule on its own: a pedestrian with both components dies and takes the AI damage too.
    if (IsOneOf(tag, {"Enemy", "Pedestrain", "FemalePedestrain", "TrafficCar", "Player", "Vehicle"})) {
        if (auto* health = hit->GetComponent<kits::Health>())
            health->Die(point, engine::Vector3::zero(), gameObject());
    }
    if (tag == "Jaspen AI") {
        if (auto* ai = hit->GetComponent<kits::JaspenAISystem>())
            ai->Damage(kAiDamage, 0, nullptr, kAiRagdollForce, false);
    }
    if (tag == "Pedestrain") {
        if (auto* ai = hit->GetComponent<kits::JaspenAISystem>())
            ai->Damage(kAiDamage, 0, nullptr, kAiRagdollForce, false);
    }
    // Unlike the tags above whose Health dies at once, a golem only loses kGolemDamage.
    if (tag == "Golem") {
        if (auto* health = hit->GetComponent<kits::Health>())
            health->Damage(kGolemDamage);
    }
}

// Drops the previous shooter, then pairs every collider of the projectile with every collider
// under the Rigidbody found from firePoint upwards, inactive ones included: 2 against 6 makes 12
// pairs. Without such a body nothing is exempted.
void ProjectileMoveScript::IgnoreShooter(engine::Transform* firePoint) {
    ForgetShooter();
    auto* body = firePoint ? firePoint->GetComponentInParent<engine::Rigidbody>() : nullptr;
    if (!body)
        return;
    const auto own = GetComponentsInChildren<engine::Collider>(true);
    for (engine::Collider* theirs : body->GetComponentsInChildren<engine::Collider>(true)) {
        for (engine::Collider* mine : own)
            engine::Physics::IgnoreCollision(mine, theirs, true);
        // Remembered so that ForgetShooter can undo these same pairs.
        shooter_.emplace_back(theirs);
    }
}

// With nothing remembered no pair is touched, so IgnoreShooter and Retire can call it without
// checking first.
void ProjectileMoveScript::ForgetShooter() {
    const auto own = GetComponentsInChildren<engine::Collider>(true);
    for (auto& theirs : shooter_) {
        for (engine::Collider* mine : own)
            engine::Physics::IgnoreCollision(mine, theirs.Get(), false);
    }
    shooter_.clear();
}

}  // namespace game
