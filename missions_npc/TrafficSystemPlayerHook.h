#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// The game's hook into the traffic and pedestrian package, beside the package's traffic or
/// pedestrian component on the system's root: one second after it starts, that component is
/// initialised around the open world's player (`MGameController.Instance.player`).
class TrafficSystemPlayerHook : public engine::MonoBehaviour {
public:
    TrafficSystemPlayerHook();

    void Start() override;
    /// Called by name 1 s after the start.
    void InitializeAroundPlayer();
};

}  // namespace game
