/*
 * Runs a timeline: Update advances the clock and fires the clip triggers and signals whose times
 * were crossed since the last frame. Play rewinds and fires what is due at 0. Stop and reaching
 * `duration` both notify the stopped listeners, but only the latter runs the end binding.
 */
#include "platform/kits/PlayableDirector.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/kits/Animator.h"

namespace kits {

std::vector<PlayableBinding> PlayableDirector::outputs() const {
    std::vector<PlayableBinding> out;
    out.reserve(tracks_.size());
    for (const Track& t : tracks_)
        out.push_back({t.name});
    return out;
}

void PlayableDirector::SetGenericBinding(const PlayableBinding& output, Animator* animator) {
    for (Track& t : tracks_) {
        // The first track of that name takes the animator; an unknown name changes nothing.
        if (t.name == output.streamName) {
            t.bound = animator;
            return;
        }
    }
}

Animator* PlayableDirector::GetGenericBinding(const std::string& streamName) const {
    for (const Track& t : tracks_) {
        if (t.name == streamName)
            return t.bound.Get();
    }
    return nullptr;
}

void PlayableDirector::OnEnable() {
    if (playOnAwake)
        Play();
}

void PlayableDirector::Play() {
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    // What starts at 0 starts as the play starts.
    FireBetween(0.0f, 0.0f, true);
}

void PlayableDirector::FireBetween(float after, float upTo, bool fromStart) {
    // Open below and closed above, so consecutive frames share no moment: stepping from 0.9 to 1.1
    // and on to 1.3, a cue at 1.1 fires in the first step only.
    auto due = [&](float t) { return (fromStart ? t <= upTo : t > after && t <= upTo); };
    for (const Track& t : tracks_) {
        for (const auto& [start, trigger] : t.clips) {
            if (due(start) && t.bound)
                t.bound->SetTrigger(trigger);
        }
    }
    // Copies: a signal or the end binding may hide this director (and so stop it).
    const auto signals = signals_;
    for (const Signal& s : signals) {
        if (due(s.time) && s.fire)
            s.fire();
    }
}

void PlayableDirector::Stop() {
    if (!playing_)
        return;
    // Cleared before the listeners run, so one that calls Stop again returns at once.
    playing_ = false;
    paused_ = false;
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
    if (!playing_ || paused_)
        return;
    const float before = time_;
    time_ += engine::Time::deltaTime();
    FireBetween(before, time_, false);
    // A signal just fired may have stopped the play; testing `playing_` again keeps the listeners
    // from being told twice.
    if (playing_ && time_ >= duration) {
        playing_ = false;
        if (auto end = onEnd_)
            end();
        RaiseStopped();
    }
}

}  // namespace kits
