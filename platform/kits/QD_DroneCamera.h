#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The second drone-flight package's follow camera: keeps `distV` from the drone it follows.
class QD_DroneCamera : public engine::MonoBehaviour {
public:
    /// Offset from the followed drone, in metres (zero: on the drone).
    engine::Vector3 distV{0.0f, 2.0f, -6.0f};
};

}  // namespace kits
