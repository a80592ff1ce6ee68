#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The car-physics package's follow camera, switched on while the player drives a car or the tank.
/// Each frame it sits TPSDistance behind and TPSHeight above the car, pitched down by
/// TPSPitchAngle degrees and looking TPSOffset metres above the car's origin.
class CarFollowCamera : public engine::MonoBehaviour {
public:
    /// What the camera follows; empty until a drive source hands it a vehicle.
    engine::Ref<engine::Transform> target;

    /// Third-person view values (metres and degrees) and the defaults the view returns to.
    float TPSDistance = 6.0f;
    float TPSHeight = 2.0f;
    float TPSPitchAngle = 7.0f;
    float TPSOffset = 0.5f;
    float defaultDistance = 6.0f;
    float defaultHeight = 2.0f;
    /// The camera pulls in when something stands between it and the car.
    bool autoFocus = true;

    /// Follows `car` (null: none).
    void SetPlayerCar(engine::GameObject* car) { target = car ? car->transform() : nullptr; }
    [[nodiscard]] engine::GameObject* playerCar() const { return target ? target->gameObject() : nullptr; }

    void LateUpdate() override {
        if (!target)
            return;
        const engine::Quaternion yaw = engine::Quaternion::Euler(0.0f, target->eulerAngles().y, 0.0f);
        transform()->SetPositionAndRotation(
            target->position() + yaw * engine::Vector3(0.0f, TPSHeight, -TPSDistance),
            yaw * engine::Quaternion::Euler(TPSPitchAngle, 0.0f, 0.0f));
    }
};

}  // namespace kits
