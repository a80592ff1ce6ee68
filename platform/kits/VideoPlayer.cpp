/*
 * Runs a clip as a clock that Update advances by the frame's time until it reaches the clip's
 * length.
 */
#include "platform/kits/VideoPlayer.h"
#include "platform/engine/Time.h"

namespace kits {

void VideoPlayer::Play() {
    if (clip.empty())
        return;
    playing_ = true;
    time_ = 0.0f;
}

void VideoPlayer::SetClip(const VideoClip& video) {
    Stop();
    clip = video.name;
    clipLength = video.length;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void VideoPlayer::Update() {
    if (!playing_)
        return;
    time_ += engine::Time::deltaTime();
    // time_ keeps its last value, which can overshoot clipLength.
    if (time_ >= clipLength)
        playing_ = false;
}

}  // namespace kits
