#pragma once

#include "platform/engine/Engine.h"

namespace kits {

/// The drone-flight package's follow camera, switched on while the player flies (jetpack, helicopter).
class DroneFollowCamera : public engine::MonoBehaviour {
public:
    /// What the camera follows; empty until a drive source hands it a flyer.
    engine::Ref<engine::Transform> target;
};

}  // namespace kits
