/*
 * Owns the running tweens and advances them at the start of each frame through a hook registered
 * during static initialisation. Add appends an entry, Step moves its clock and applies the eased
 * progress, and Finish writes the resting value and runs the callback. Ending a tween only marks
 * it dead; Compact erases it, at once or, during a Step, after the walk.
 */
#include "platform/kits/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace kits {

namespace {

// A function-local static is built on first use, whatever the order of static initialisation.
// Entries are held by pointer so that a reference to one stays valid when a callback adds a tween
// and the vector grows.
std::vector<std::unique_ptr<TweenRunner::Entry>>& Entries() {
    static std::vector<std::unique_ptr<TweenRunner::Entry>> entries;
    return entries;
}

// Starts at 1, which leaves 0 for empty handles.
std::uint64_t nextId = 1;
// True while Step walks the list. Kills then leave dead entries in place, since erasing would
// shift the indices and free the entry in use.
bool stepping = false;

struct TweenHooks {
    TweenHooks() {
        engine::Runtime::AddFrameStartHook([] { TweenRunner::Step(); });
        engine::Runtime::AddResetHook([] { TweenRunner::Reset(); });
    }
};
// Registered at start-up: hooks must never be added while the frame loop runs its hook list.
const TweenHooks kHooks;

// Maps 0 to 0 and 1 to 1 for every shape. InOutQuad turns 0.25 into 0.125 and 0.75 into 0.875.
float Eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
    }
    return t;
}

// Where a finished tween rests: a yoyo with an even loop count ends back at its start.
float EndProgress(const TweenRunner::Entry& e) {
    // Two yoyo loops rest at 0, three at 1. An endless tween, with loops at -1, rests at 1 when it
    // is completed by a kill.
    if (e.loopType == LoopType::Yoyo && e.loops > 0 && e.loops % 2 == 0)
        return 0.0f;
    return 1.0f;
}

void Finish(TweenRunner::Entry& e, bool runCallback) {
    // A tween completed during its delay has no start value yet, and Apply needs one.
    if (!e.started) {
        e.track->Begin();
        e.started = true;
    }
    e.track->Apply(EndProgress(e));
    // Marked before the callback runs, so the callback sees this tween as ended and cannot kill it
    // again.
    e.dead = true;
    if (runCallback && e.onComplete) {
        auto callback = std::move(e.onComplete);
        // An exception that escaped would abandon Step halfway, with stepping still true.
        try {
            callback();
        } catch (...) {
            engine::Object* target = e.target.Get();
            engine::Debug::LogCurrentException("Tween.OnComplete", target ? target->name() : "(destroyed)");
        }
    }
}

void Compact() {
    std::erase_if(Entries(), [](const auto& e) { return e->dead; });
}

}  // namespace

std::uint64_t TweenRunner::Add(engine::Object* target, float duration, std::unique_ptr<Track> track) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->target = target;
    entry->track = std::move(track);
    // A negative, infinite or NaN duration becomes 0, which Step finishes as soon as the delay is
    // over.
    entry->duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    const std::uint64_t id = entry->id;
    Entries().push_back(std::move(entry));
    return id;
}

TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) {
    for (auto& e : Entries()) {
        // A dead entry may still be listed until Compact runs, so it is reported as gone.
        if (e->id == id)
            return e->dead || !e->target ? nullptr : e.get();
    }
    return nullptr;
}

bool TweenRunner::KillById(std::uint64_t id, bool complete) {
    Entry* e = Find(id);
    if (!e)
        return false;
    // Completing by a kill writes the end value but runs no callback.
    if (complete)
        Finish(*e, false);
    e->dead = true;
    if (!stepping)
        Compact();
    return true;
}

int TweenRunner::Kill(const engine::Object* target, bool complete) {
    if (!target)
        return 0;
    int killed = 0;
    // Indexed walk: a completed track may not add tweens, but stay safe if one does.
    for (std::size_t i = 0; i < Entries().size(); ++i) {
        Entry& e = *Entries()[i];
        if (e.dead || e.target.Get() != target)
            continue;
        if (complete)
            Finish(e, false);
        e.dead = true;
        ++killed;
    }
    if (!stepping)
        Compact();
    return killed;
}

// Properties stay at the value they have reached; no end value is applied.
int TweenRunner::KillAll() {
    int killed = 0;
    for (auto& e : Entries()) {
        if (!e->dead) {
            e->dead = true;
            ++killed;
        }
    }
    if (!stepping)
        Compact();
    return killed;
}

int TweenRunner::Count() {
    return static_cast<int>(std::count_if(Entries().begin(), Entries().end(),
                                          [](const auto& e) { return !e->dead && e->target; }));
}

int TweenRunner::CountOf(const engine::Object* target) {
    if (!target)
        return 0;
    return static_cast<int>(std::count_if(Entries().begin(), Entries().end(), [target](const auto& e) {
        return !e->dead && e->target.Get() == target;
    }));
}

void TweenRunner::Step() {
    stepping = true;
    const float scaled = engine::Time::deltaTime();
    const float unscaled = engine::Time::unscaledDeltaTime();
    // Tweens made by a completion callback wait for the next frame.
    const std::size_t n = Entries().size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *Entries()[i];
        if (e.dead)
            continue;
        if (!e.target) {
            e.dead = true;  // the target was destroyed: the tween dies quietly
            continue;
        }
        // The clock includes the delay, which is taken off below.
        e.elapsed += e.unscaled ? unscaled : scaled;
        if (e.elapsed < e.delay)
            continue;
        if (!e.started) {
            e.track->Begin();
            e.started = true;
        }
        const float run = e.elapsed - e.delay;
        // Handled apart because the division below needs a positive duration.
        if (e.duration <= 0.0f) {
            Finish(e, true);
            continue;
        }
        // Position counted in loops: with a duration of 1, a run of 1.25 seconds gives loop 1 and
        // fraction 0.25. Under Yoyo that odd loop runs backwards, at progress 0.75.
        const double loopPos = static_cast<double>(run) / e.duration;
        const auto loop = static_cast<long long>(std::floor(loopPos));
        // A single loop finishes when loop reaches 1; a negative count never does.
        if (e.loops >= 0 && loop >= e.loops) {
            Finish(e, true);
            continue;
        }
        const auto frac = static_cast<float>(loopPos - static_cast<double>(loop));
        const bool backwards = e.loopType == LoopType::Yoyo && loop % 2 == 1;
        // Easing comes after the reversal, so the way back retraces the same curve.
        e.track->Apply(Eased(e.ease, backwards ? 1.0f - frac : frac));
    }
    stepping = false;
    Compact();
}

void TweenRunner::Reset() {
    Entries().clear();
    nextId = 1;
    stepping = false;
}

}  // namespace kits
