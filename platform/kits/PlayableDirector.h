#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace kits {

class Animator;

/// One output of a timeline: the track it comes from, found by its stream name.
struct PlayableBinding {
    std::string streamName;
};

/// A cut-scene timeline. Headless: nothing is drawn; enabling the director plays it from the
/// start in game time, each signal fires once when the clock passes its time, and at `duration`
/// the end binding runs (once per play), then the stopped event. Animation tracks fire their clips'
/// triggers on the animator bound to them. Main thread only.
class PlayableDirector : public engine::MonoBehaviour {
public:
    PlayableDirector() = default;
    /// A copy (Instantiate) takes the timeline and its tracks, not the stopped listeners (they
    /// belong to their owners) nor the tracks' bindings.
    PlayableDirector(const PlayableDirector& other)
        : engine::MonoBehaviour(other),
          duration(other.duration),
          playOnAwake(other.playOnAwake),
          signals_(other.signals_),
          onEnd_(other.onEnd_) {
        for (const Track& t : other.tracks_)
            tracks_.push_back({t.name, t.clips, {}});
    }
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

    /// Adds an animation track named `name`: each clip is a start time (seconds into the timeline)
    /// and the animator trigger that starts it. Unbound, the track plays to nobody.
    void AddAnimationTrack(std::string name, std::vector<std::pair<float, std::string>> clips) {
        tracks_.push_back({std::move(name), std::move(clips), {}});
    }
    /// The timeline's outputs, one per track in the order added.
    [[nodiscard]] std::vector<PlayableBinding> outputs() const;
    /// Binds the track of `output` to `animator` (null unbinds it); an unknown stream name is ignored.
    void SetGenericBinding(const PlayableBinding& output, Animator* animator);
    /// The animator bound to the track named `streamName`, or null (also once it is destroyed).
    [[nodiscard]] Animator* GetGenericBinding(const std::string& streamName) const;

    /// Plays from the start.
    void Play();
    /// Stops a play (the stopped event follows); does nothing when not playing.
    void Stop();
    /// Holds the timeline where it is: no time passes, nothing fires, until Resume.
    void Pause() {
        if (playing_)
            paused_ = true;
    }
    /// Goes on from where Pause held it.
    void Resume() { paused_ = false; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isPaused() const { return paused_; }
    /// Seconds into the current play.
    [[nodiscard]] float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override {
        playing_ = false;
        paused_ = false;
    }
    void Update() override;

private:
    void RaiseStopped();
    void FireBetween(float after, float upTo, bool fromStart);

    struct Signal {
        float time;
        std::function<void()> fire;
    };
    struct Track {
        std::string name;
        std::vector<std::pair<float, std::string>> clips;
        engine::Ref<Animator> bound;
    };
    std::vector<Signal> signals_;
    std::vector<Track> tracks_;
    std::function<void()> onEnd_;
    struct Stopped {
        const void* owner;
        std::function<void()> listener;
    };
    std::vector<Stopped> stopped_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
};

}  // namespace kits
