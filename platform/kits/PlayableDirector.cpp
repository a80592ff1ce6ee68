#include "platform/kits/PlayableDirector.h"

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
    }
}

}  // namespace kits
