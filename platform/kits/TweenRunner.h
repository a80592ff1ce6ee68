#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Fwd.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace kits {

/// How a looping tween starts its next loop: again from the start, or back the way it came.
enum class LoopType { Restart, Yoyo };

/// Shape of a tween's progress within one loop.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine };

/// The tweening package's list of running tweens, advanced once per frame before the scripts'
/// Start and Update (so a tween made in a frame first moves on the next). Game code makes
/// tweens through `Tween` and holds them as `Tweener`s; this class is their shared store.
/// Main thread only.
class TweenRunner {
public:
    /// One animated property: captures its start value once, then applies a progress.
    struct Track {
        virtual ~Track() = default;
        /// Reads the property's current value as the tween's start.
        virtual void Begin() = 0;
        /// Writes start + (end - start) * k.
        virtual void Apply(float k) = 0;
    };

    struct Entry {
        std::uint64_t id = 0;
        engine::Ref<engine::Object> target;
        std::unique_ptr<Track> track;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::Linear;
        bool unscaled = false;
        bool started = false;
        bool dead = false;
        std::function<void()> onComplete;
    };

    /// Registers a tween of `track` on `target` (not null) over `duration` game seconds; returns its id.
    static std::uint64_t Add(engine::Object* target, float duration, std::unique_ptr<Track> track);
    /// The live tween with this id, or null once it finished, was killed or lost its target.
    /// Do not keep the pointer past the current call.
    [[nodiscard]] static Entry* Find(std::uint64_t id);
    /// Ends one tween; with `complete` its property jumps to where the tween would end.
    /// No completion callback runs. False when it was not running.
    static bool KillById(std::uint64_t id, bool complete);
    /// Ends every tween whose target is `target`; returns how many.
    static int Kill(const engine::Object* target, bool complete);
    /// Ends every tween; returns how many.
    static int KillAll();
    /// Running tweens, all or on one target.
    [[nodiscard]] static int Count();
    [[nodiscard]] static int CountOf(const engine::Object* target);

    /// Advances every tween by this frame's game time (or real time for unscaled ones).
    /// Called by the frame loop; tests need not call it.
    static void Step();
    /// Forgets every tween (runtime reset).
    static void Reset();
};

}  // namespace kits
