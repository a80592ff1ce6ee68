#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace kits {

/// The motorcycle kit's follow camera, switched on while the player rides a motorbike.
class BikeFollowCamera : public engine::MonoBehaviour {
public:
    /// What the camera follows; empty until a drive source hands it a bike.
    engine::Ref<engine::Transform> target;
};

}  // namespace kits
