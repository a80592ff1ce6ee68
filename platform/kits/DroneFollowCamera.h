#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace kits {

/// The drone-flight package's follow camera, switched on while the player flies (jetpack, helicopter).
class DroneFollowCamera : public engine::MonoBehaviour {
public:
    /// What the camera follows; empty until a drive source hands it a flyer.
    engine::Ref<engine::Transform> target;
    /// Metres above and behind the target, and the look-down angle in degrees.
    float height = 3.0f;
    float distance = 8.0f;
    float angle = 15.0f;
};

}  // namespace kits
