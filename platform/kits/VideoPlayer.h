#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/kits/VideoClip.h"

namespace kits {

/// A video player component. There is no picture: a clip is a name and a length, and playing
/// it only runs its clock (in game time) to the end. Main thread only.
class VideoPlayer : public engine::MonoBehaviour {
public:
    /// The clip's name; empty means no clip.
    std::string clip;
    /// The clip's length in seconds.
    float clipLength = 0.0f;

    /// Takes `video` as the clip (stopping what plays); an unset clip clears it.
    void SetClip(const VideoClip& video);
    /// No clip: Play does nothing until one is set.
    void ClearClip() { SetClip({}); }

    /// Plays the clip from the start; nothing happens without a clip.
    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    /// Seconds played of the current clip.
    [[nodiscard]] float time() const { return time_; }

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace kits
