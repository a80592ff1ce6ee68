#pragma once

#include "platform/engine/Component.h"

namespace engine {

/// A particle effect. Headless: no particles are drawn; the component keeps whether it plays,
/// which is what the game switches. An effect on an inactive object does not play. Main thread only.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    /// A copy (Instantiate) starts stopped unless the original plays on awake.
    ParticleSystem(const ParticleSystem& other) : Component(other), playOnAwake(other.playOnAwake) {}

    /// Starts playing when its object first wakes.
    bool playOnAwake = false;

    void Awake() override {
        if (playOnAwake)
            playing_ = true;
    }
    void OnDisable() override { playing_ = false; }

    /// Starts emitting (nothing while its object is inactive).
    void Play();
    /// Stops emitting.
    void Stop() { playing_ = false; }
    /// Emitting now.
    [[nodiscard]] bool isPlaying() const { return playing_; }
    /// Times Play started the effect.
    [[nodiscard]] int playCount() const { return plays_; }

private:
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine
