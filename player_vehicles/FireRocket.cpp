/*
 * Keeps a fire point aimed from frame to frame and launches a rocket from it on demand. The
 * enabling steps copy the hub's fire point, marker and aim height; the per-frame cast then either
 * turns that point at a target and raises `isAimAssistFire`, or lowers the flag. Firing reads the
 * flag: raised, the rotation is used as it stands; lowered, the point is first turned towards the
 * crosshair. The fire point is the hub's own object, so a rotation set here is seen by whoever
 * else uses it.
 */
#include "player_vehicles/FireRocket.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "player_vehicles/ProjectileMoveScript.h"

namespace game {

FireRocket::FireRocket() {
    RegisterMethod("Fire", &FireRocket::Fire);
}

void FireRocket::Awake() {
    MGameController* gc = MGameController::Instance.Get();
    // A new drone brings its own camera, which wins even when there is a hub. With neither, `cam`
    // keeps the value it was given.
    if (isNewDrone)
        cam = newDroneCam;
    else if (gc)
        cam = isDroneFire ? gc->drone_Camera : gc->Camera_Car;
    if (gc) {
        fireRotation = gc->fireRotation;
        enemyIdicator = gc->enemyIdicator;
    }
}

void FireRocket::OnEnable() {
    if (MGameController* gc = MGameController::Instance.Get()) {
        firePoint = gc->firePoint;
        // The hub's value replaces the component's own on every enabling, so `hitTreshold` set
        // here counts only without a hub.
        hitTreshold = gc->threshold;
    }
}

void FireRocket::OnDisable() {
    ShowIndicator(false);
}

void FireRocket::ShowIndicator(bool show) {
    if (enemyIdicator && enemyIdicator->gameObject()->activeSelf() != show)
        enemyIdicator->gameObject()->SetActive(show);
}

void FireRocket::Update() {
    if (!orgionalFireRotation)
        return;
    const engine::Vector3 origin = orgionalFireRotation->position();
    const engine::Vector3 forward = orgionalFireRotation->forward();
    if (!engine::Physics::SphereCast(origin, aimAssistSize, forward, hit, range, ignoreMask)) {
        isAimAssistFire = false;
        ShowIndicator(false);
        return;
    }
    if (!hit.collider || !hit.transform)
        return;
    const engine::Vector3 target = hit.transform->position();
    dir = (target - origin).normalized();
    angleToPlayer = engine::Vector3::Angle(dir, forward);
    // The angle is taken to the target's origin, not to the point the sphere touched. With the 2 m
    // sphere, an origin 2 m aside and 10 m ahead is about 11° off and locks; 2 m aside and 3 m
    // ahead is about 34° and does not.
    if (angleToPlayer >= kLockAngle)
        return;
    if (firePoint)
        firePoint->LookAt(target + engine::Vector3::up() * hitTreshold);
    ShowIndicator(true);
    if (cam) {
        ePos = cam->WorldToScreenPoint(target);
        if (enemyIdicator)
            enemyIdicator->transform()->SetPosition(ePos);
    }
    isAimAssistFire = true;
}

void FireRocket::Fire() {
    MGameController* gc = MGameController::Instance.Get();
    if (!firePoint)
        return;
    if (!isAimAssistFire && cam && crossHair) {
        ray = cam->ScreenPointToRay(crossHair->position());
        const engine::Vector3 aim =
            engine::Physics::Raycast(ray, hitInfo, kCrossHairRange, ignoreMaskForCrossHair)
                ? hitInfo.point
                : ray.GetPoint(kCrossHairRange);
        const engine::Transform* muzzle = gc && gc->firePoint ? gc->firePoint.Get() : firePoint.Get();
        direction = aim - muzzle->position();
        // A zero vector gives no direction to look along, so the fire point then keeps its
        // rotation.
        if (direction.sqrMagnitude() > 0.0f)
            firePoint->SetRotation(engine::Quaternion::LookRotation(direction));
    }
    tempRocket = LaunchRocket(firePoint->position(), firePoint->rotation(), firePoint);
    if (shootingAudioSource)
        shootingAudioSource->Play();
}

engine::GameObject* FireRocket::LaunchRocket(const engine::Vector3& position,
                                             const engine::Quaternion& rotation,
                                             engine::Transform* firePoint) {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc)
        return nullptr;
    engine::GameObject* rocket = nullptr;
    if (gc->redRocketObjectPool && gc->redRocketObjectPool->childCount() > 0) {
        engine::Transform* t = gc->redRocketObjectPool->GetChild(0);
        // Leaving the parent is what marks the rocket as taken: with three children the count
        // drops to two and the next shot gets another one.
        t->SetParent(nullptr);
        t->SetPositionAndRotation(position, rotation);
        rocket = t->gameObject();
        if (auto* projectile = rocket->GetComponent<ProjectileMoveScript>())
            projectile->IgnoreShooter(firePoint);
        // Switched on last, so the rocket is already placed and told to ignore its shooter when it
        // becomes active.
        rocket->SetActive(true);
    } else if (gc->rocketPrefabe) {
        rocket = engine::Object::Instantiate(gc->rocketPrefabe, position, rotation);
        if (auto* projectile = rocket ? rocket->GetComponent<ProjectileMoveScript>() : nullptr)
            projectile->IgnoreShooter(firePoint);
    }
    return rocket;
}

}  // namespace game
