#pragma once

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

namespace game {

/// What the fairground rides and the flying horse do the same way: their cameras, the scene
/// controller's player camera, the entrance buttons and their analytics. Main thread only.
class RideParts {
public:
    /// Depth of a ride camera while it shows, and while it is hidden.
    static constexpr float kShownDepth = 5.0f;
    static constexpr float kHiddenDepth = -1.0f;
    /// Seconds after a ride before the on-foot controls come back.
    static constexpr float kControlsDelay = 0.5f;

    /// Shows or hides a ride camera at its depth.
    static void ShowRideCamera(engine::Camera* camera, bool value);
    /// Shows or hides the scene controller's on-foot camera.
    static void ShowPlayerCamera(bool value);
    /// An entrance: a "Player" collider coming in shows `button` unless the player is hidden
    /// (in a vehicle, on a ride, on the phone...); one going out hides it.
    static void Entrance(engine::Collider* other, engine::GameObject* button, bool entering);
    /// Sends an analytics event through the monetization layer, when there is one.
    static void Log(const std::string& event);
};

}  // namespace game
