#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/kits/RailTrack.h"

namespace kits {

/// The railroad package's locomotive with its control: it runs along `track` in game time, its
/// wagons following `wagonSpacing` metres apart behind it. With the engine on it pulls up to
/// `maxSpeed` at `acceleration`; with it off it brakes at `braking` to a stand where it is.
/// Only `ToggleEngine` switches the engine. Main thread only.
class Locomotive : public engine::MonoBehaviour {
public:
    engine::Ref<RailTrack> track;
    std::vector<engine::Ref<engine::Transform>> wagons;
    /// Metres per second at full steam.
    float maxSpeed = 8.0f;
    float acceleration = 1.0f;
    float braking = 2.0f;
    float wagonSpacing = 9.0f;
    /// Where the engine stands along the track (metres from its first point).
    float distance = 0.0f;
    /// The engine's state when the scene starts.
    bool engineOn = false;

    void Start() override;
    void Update() override;

    /// Switches the engine on when it is off, off when it is on.
    void ToggleEngine();
    [[nodiscard]] bool isEngineOn() const { return engineOn; }
    /// Metres per second along the track.
    [[nodiscard]] float speed() const { return speed_; }

private:
    /// Puts the locomotive and its wagons on the rails where `distance` says.
    void Place();

    float speed_ = 0.0f;
};

}  // namespace kits
