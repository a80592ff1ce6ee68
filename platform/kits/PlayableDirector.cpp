#include "platform/kits/PlayableDirector.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace kits {

void PlayableDirector::OnEnable() {
    if (playOnAwake)
        Play();
}

void PlayableDirector::Play() {
    playing_ = true;
    time_ = 0.0f;
    // Signals at 0 fire as the play starts.
    for (const Signal& s : signals_)
        if (s.time <= 0.0f && s.fire)
            s.fire();
}

void PlayableDirector::Stop() {
    if (!playing_)
        return;
    playing_ = false;
    RaiseStopped();
}

void PlayableDirector::RemoveStoppedListener(const void* owner) {
    std::erase_if(stopped_, [owner](const Stopped& s) { return s.owner == owner; });
}

void PlayableDirector::RaiseStopped() {
    // A snapshot: a listener may hide this object or remove itself.
    const auto listeners = stopped_;
    for (const Stopped& s : listeners)
        if (s.listener)
            s.listener();
}

void PlayableDirector::Update() {
    if (!playing_)
        return;
    const float before = time_;
    time_ += engine::Time::deltaTime();
    // Copies: a signal or the end binding may hide this director (and so stop it).
    const auto signals = signals_;
    for (const Signal& s : signals)
        if (s.time > before && s.time <= time_ && s.fire)
            s.fire();
    if (playing_ && time_ >= duration) {
        playing_ = false;
        if (auto end = onEnd_)
            end();
        RaiseStopped();
    }
}

}  // namespace kits
