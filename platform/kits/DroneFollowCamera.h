#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The drone-flight package's follow camera, switched on while the player flies (jetpack, helicopter).
/// Each frame it sits `distance` behind and `height` above the flyer, turned with its heading and
/// pitched down by `angle` degrees.
class DroneFollowCamera : public engine::MonoBehaviour {
public:
    /// What the camera follows; empty until a drive source hands it a flyer.
    engine::Ref<engine::Transform> target;
    /// Metres above and behind the target, and the look-down angle in degrees.
    float height = 3.0f;
    float distance = 8.0f;
    float angle = 15.0f;

    void LateUpdate() override {
        if (!target)
            return;
        const engine::Quaternion yaw = engine::Quaternion::Euler(0.0f, target->eulerAngles().y, 0.0f);
        transform()->SetPositionAndRotation(
            target->position() + yaw * engine::Vector3(0.0f, height, -distance),
            yaw * engine::Quaternion::Euler(angle, 0.0f, 0.0f));
    }
};

}  // namespace kits
