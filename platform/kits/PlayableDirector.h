#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"

namespace kits {

/// A cut-scene timeline. Headless: nothing is drawn; enabling the director plays it from the
/// start in game time, each signal fires once when the clock passes its time, and at `duration`
/// the end binding runs (once per play). Main thread only.
class PlayableDirector : public engine::MonoBehaviour {
public:
    /// Length of the timeline in seconds.
    float duration = 5.0f;
    /// Play from the start each time the director is enabled.
    bool playOnAwake = true;

    /// Adds a signal fired at `time` seconds into the timeline.
    void AddSignal(float time, std::function<void()> signal) {
        signals_.push_back({time, std::move(signal)});
    }
    /// What runs when the timeline reaches its end.
    void SetEndBinding(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }

    /// Plays from the start.
    void Play();
    void Stop() { playing_ = false; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    /// Seconds into the current play.
    [[nodiscard]] float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    struct Signal {
        float time;
        std::function<void()> fire;
    };
    std::vector<Signal> signals_;
    std::function<void()> onEnd_;
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace kits
