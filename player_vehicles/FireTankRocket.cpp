/*
 * Builds each shot from two transforms: its position from the hub's fire point, its direction from
 * the turret. The per-frame cast leaves its result only in the turret's rotation, so firing needs
 * no lock flag. The rocket itself comes from the other launcher's static method, so both draw on
 * one pool.
 */
#include "player_vehicles/FireTankRocket.h"

#include <string>

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "player_vehicles/FireRocket.h"

namespace game {

FireTankRocket::FireTankRocket() {
    RegisterMethod("Fire", &FireTankRocket::Fire);
}

// The comparison is exact and case-sensitive, so these spellings must equal the tags the objects
// carry.
bool FireTankRocket::IsTarget(const std::string& tag) {
    return tag == "TrafficCar" || tag == "Pedestrain" || tag == "FemalePedestrain" || tag == "Enemy";
}

void FireTankRocket::Awake() {
    if (MGameController* gc = MGameController::Instance.Get()) {
        // The tank is seen through the car camera, so its marker is placed through that one too.
        cam = gc->Camera_Car;
        fireRotation = gc->fireRotation;
        enemyIdicator = gc->enemyIdicator;
        orgionalFireRotation = gc->orgionalFireRotation;
    }
}

void FireTankRocket::OnEnable() {
    if (MGameController* gc = MGameController::Instance.Get())
        firePoint = gc->firePoint;
}

void FireTankRocket::OnDisable() {
    ShowIndicator(false);
}

void FireTankRocket::ShowIndicator(bool show) {
    if (enemyIdicator && enemyIdicator->gameObject()->activeSelf() != show)
        enemyIdicator->gameObject()->SetActive(show);
}

void FireTankRocket::Update() {
    if (!orgionalFireRotation)
        return;
    const engine::Vector3 origin = orgionalFireRotation->position();
    const engine::Vector3 forward = orgionalFireRotation->forward();
    engine::RaycastHit hit;
    // The order matters: `hit` is read only after the cast has succeeded. The cast reports the
    // nearest thing only, so an enemy behind a wall does not count.
    const bool counted =
        engine::Physics::SphereCast(origin, aimAssistSize, forward, hit, range, ignoreMask) &&
        hit.transform && IsTarget(hit.transform->gameObject()->tag());
    if (!counted) {
        // Without this the turret would stay on the last target, and the next shot would go there.
        if (fireRotation)
            fireRotation->SetRotation(orgionalFireRotation->rotation());
        ShowIndicator(false);
        return;
    }
    const engine::Vector3 target = hit.transform->position();
    if (engine::Vector3::Angle((target - origin).normalized(), forward) >= kLockAngle)
        return;
    // A target whose origin is at height 1 is aimed at on height 5, while the indicator stays on
    // the origin itself.
    if (fireRotation)
        fireRotation->LookAt(target + engine::Vector3::up() * kAimHeight);
    ShowIndicator(true);
    if (cam && enemyIdicator)
        enemyIdicator->transform()->SetPosition(cam->WorldToScreenPoint(target));
}

void FireTankRocket::Fire() {
    if (!firePoint || !fireRotation)
        return;
    FireRocket::LaunchRocket(firePoint->position(), fireRotation->rotation(), firePoint);
    if (shootingAudioSource)
        shootingAudioSource->Play();
}

}  // namespace game
