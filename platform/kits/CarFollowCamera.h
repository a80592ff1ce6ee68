#pragma once

#include "platform/engine/Engine.h"

namespace kits {

/// The car-physics package's follow camera, switched on while the player drives a car or the tank.
class CarFollowCamera : public engine::MonoBehaviour {
public:
    /// What the camera follows; empty until a drive source hands it a vehicle.
    engine::Ref<engine::Transform> target;
};

}  // namespace kits
