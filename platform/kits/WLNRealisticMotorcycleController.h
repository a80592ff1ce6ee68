#pragma once

#include <functional>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace kits {

/// The motorcycle-physics kit's controller, as far as its riders use it: while enabled it drives
/// its body forward with the touch input's "Vertical" axis (up to `maxSpeed` km/h) and yaws it with
/// "Horizontal"; `speed` (km/h, along the nose) and `currentGear` (0 reverse or standing, 1 and up
/// forward) follow each step. `leftHandle` and `rightHandle` are where a rider's hands go. The
/// game's edits run through the hooks. Main thread only.
class WLNRealisticMotorcycleController : public engine::MonoBehaviour {
public:
    WLNRealisticMotorcycleController() = default;
    /// A copy (Instantiate) takes the settings, not the hooks.
    WLNRealisticMotorcycleController(const WLNRealisticMotorcycleController& other)
        : engine::MonoBehaviour(other),
          leftHandle(other.leftHandle),
          rightHandle(other.rightHandle),
          maxSpeed(other.maxSpeed),
          acceleration(other.acceleration),
          turnRate(other.turnRate) {}

    engine::Ref<engine::Transform> leftHandle;
    engine::Ref<engine::Transform> rightHandle;
    float maxSpeed = 120.0f;
    /// m/s² at full throttle.
    float acceleration = 6.0f;
    /// Degrees per second of yaw at full steer.
    float turnRate = 60.0f;

    float speed = 0.0f;
    int currentGear = 0;

    std::function<void(WLNRealisticMotorcycleController&)> onEnabled;
    std::function<void(WLNRealisticMotorcycleController&)> onDisabled;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    [[nodiscard]] engine::Rigidbody* rigid() const { return GetComponent<engine::Rigidbody>(); }
};

}  // namespace kits
