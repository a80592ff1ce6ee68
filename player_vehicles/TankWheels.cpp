/*
 * Aims the turret and animates the running gear each frame from the car camera and one driving
 * wheel. Update works in order: the gun takes the camera's yaw, a ray through the crosshair gives
 * hitPos, and the barrel turns towards it. The wheels and track then follow the wheel model.
 * Without a camera none of this runs, wheels included.
 */
#include "player_vehicles/TankWheels.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Physics.h"

namespace game {

void TankWheels::Awake() {
    if (wheelCollider)
        collider = wheelCollider->wheelCollider;
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->Camera_Car)
        cam = gc->Camera_Car;
}

void TankWheels::Update() {
    if (!cam)
        return;
    engine::Transform* view = cam->transform();
    if (gun)
        gun->transform()->SetRotation(engine::Quaternion::Euler(0.0f, view->eulerAngles().y, 0.0f));
    // With no crosshair set, a point one unit ahead of the camera is projected instead, which aims
    // along its view.
    const engine::Vector3 screen =
        crossHair ? crossHair->position() : cam->WorldToScreenPoint(view->position() + view->forward());
    ray = cam->ScreenPointToRay(screen);
    if (engine::Physics::Raycast(ray, hitInfo, kAimRange, ignoreMask))
        hitPos = hitInfo.point;
    else
        hitPos = view->position() + view->forward() * kMissDistance;
    if (barrel) {
        direction = hitPos - barrel->transform()->position();
        // A target closer than about 1 mm gives no usable direction, so the barrel keeps its last
        // rotation.
        if (direction.sqrMagnitude() > 1e-6f)
            barrel->transform()->SetRotation(engine::Quaternion::LookRotation(direction));
    }
    const float dt = engine::Time::deltaTime();
    engine::Quaternion wheelPose = engine::Quaternion::identity();
    if (wheelCollider && wheelCollider->wheelModel)
        wheelPose = wheelCollider->wheelModel->rotation();
    for (auto& wheel : tankWheels) {
        if (collider)
            wheelRotation += collider->rpm() * 0.5f * dt;
        if (wheel)
            wheel->SetRotation(wheelPose * engine::Quaternion::Euler(wheelRotation, 0.0f, wheelPose.z));
    }
    // The second material is the one scrolled, hence the count check; a wheel angle of 90 with
    // multiplier 1 gives an offset of 0.09.
    if (track && track->materialCount() > 1 && wheelCollider && wheelCollider->wheelModel) {
        const float spin = wheelCollider->wheelModel->localEulerAngles().x;
        track->materials()[1]->SetTextureOffset("_MainTex",
                                                {spin / 1000.0f * trackScrollSpeedMultiplier, 0.0f});
    }
}

}  // namespace game
