#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// On the camera drone: at start it makes the drone's muzzle the hub's fire point, so launchers
/// enabled afterwards fire from the drone. Drone mode reads `firePoint` too. Main thread only.
class DroneSetup : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> firePoint;

    void Start() override;
};

}  // namespace game
