#pragma once

namespace kits {

/// What the car controls on the HUD hold right now (pedals, steering, handbrake, boost), read by
/// every car controller that the player controls. Values: throttle -1 (reverse) to 1, brake,
/// handbrake and boost 0 to 1, steer -1 (left) to 1 (right). Cleared by Runtime::Reset.
struct VKT_Inputs {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float handbrake = 0.0f;
    float boost = 0.0f;
};

/// The car-physics package's input manager. Main thread only.
class VKT_InputManager {
public:
    /// The inputs as the HUD holds them.
    [[nodiscard]] static VKT_Inputs& current();
    /// Holds throttle and steer (clamped to -1..1); brake, handbrake and boost are released.
    static void SetDriving(float throttle, float steer);
    /// Releases every control.
    static void Release() { current() = VKT_Inputs{}; }
};

}  // namespace kits
