/*
 * Plays one clip on the component's own transform. Play rewinds and applies the first pose, then
 * Update advances the time by scaled game time, lets the wrap mode adjust it and samples the clip.
 */
#include "platform/engine/Animation.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

void Animation::Start() {
    if (playAutomatically)
        Play();
}

bool Animation::Play() {
    if (clip.empty())
        return false;
    playing_ = true;
    time_ = 0.0f;
    clip.Sample(0.0f, *transform());
    return true;
}

void Animation::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void Animation::Update() {
    if (!playing_)
        return;
    time_ += Time::deltaTime() * speed;
    const float length = clip.length();
    switch (clip.wrapMode) {
        case WrapMode::Once:
            if (time_ >= length) {
                // Time is pinned to the end before the Sample below, so the last pose is applied
                // even when a frame overshoots it.
                time_ = length;
                playing_ = false;
            }
            break;
        case WrapMode::Loop:
            if (length > 0.0f) {
                time_ = std::fmod(time_, length);
                // fmod keeps the sign of its input, so with a negative speed -0.25 in a 2 second
                // clip becomes 1.75.
                if (time_ < 0.0f)
                    time_ += length;
            }
            break;
        case WrapMode::ClampForever:
            break;
    }
    clip.Sample(time_, *transform());
}

}  // namespace engine
