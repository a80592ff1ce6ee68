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
/// the end binding runs (once per play), then the stopped event. Main thread only.
class PlayableDirector : public engine::MonoBehaviour {
public:
    PlayableDirector() = default;
    /// A copy (Instantiate) takes the timeline, not the stopped listeners (they belong to their owners).
    PlayableDirector(const PlayableDirector& other)
        : engine::MonoBehaviour(other),
          duration(other.duration),
          playOnAwake(other.playOnAwake),
          signals_(other.signals_),
          onEnd_(other.onEnd_) {}
    PlayableDirector& operator=(const PlayableDirector&) = delete;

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

    /// Runs `listener` each time a play stops: at the end of the timeline (after the end binding)
    /// or by Stop. Hiding the director's object stops it without the event. Keyed by `owner`.
    void AddStoppedListener(const void* owner, std::function<void()> listener) {
        stopped_.push_back({owner, std::move(listener)});
    }
    /// Removes every stopped listener `owner` added.
    void RemoveStoppedListener(const void* owner);

    /// Plays from the start.
    void Play();
    /// Stops a play (the stopped event follows); does nothing when not playing.
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    /// Seconds into the current play.
    [[nodiscard]] float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override { playing_ = false; }
    void Update() override;

private:
    void RaiseStopped();

    struct Signal {
        float time;
        std::function<void()> fire;
    };
    std::vector<Signal> signals_;
    std::function<void()> onEnd_;
    struct Stopped {
        const void* owner;
        std::function<void()> listener;
    };
    std::vector<Stopped> stopped_;
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace kits
