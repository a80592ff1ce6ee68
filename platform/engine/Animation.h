#pragma once

#include "platform/engine/AnimationClip.h"
#include "platform/engine/MonoBehaviour.h"

namespace engine {

/// The engine's legacy animation component: plays one clip on its own transform in game time,
/// `speed` times as fast, while it is enabled on an active object (a disabled one holds its pose
/// and its time). `Once` stops at the last key and holds that pose; `Loop` starts over;
/// `ClampForever` keeps playing at the last pose. Main thread only.
class Animation : public MonoBehaviour {
public:
    AnimationClip clip;
    /// Plays the clip from its start when the component first starts.
    bool playAutomatically = true;
    float speed = 1.0f;

    void Start() override;
    void Update() override;

    /// Plays the clip from its start (the first pose is put at once). False without a clip.
    bool Play();
    /// Stops playing and rewinds to the start; the transform keeps the pose it has.
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    /// Seconds into the clip.
    [[nodiscard]] float time() const { return time_; }

private:
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
