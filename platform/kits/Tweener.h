#pragma once

#include <cstdint>
#include <functional>

#include "platform/kits/TweenRunner.h"

namespace kits {

/// Handle to one running tween, returned by the `Tween` factories. Settings chain
/// (`Tween::Fade(g, 0, 1).SetLoops(-1, LoopType::Yoyo)`) and may be changed until the tween
/// ends; once it has ended (finished, killed or its target destroyed) every call is a no-op.
/// An empty handle (from a factory given a null target) behaves the same. Main thread only.
class Tweener {
public:
    Tweener() = default;
    explicit Tweener(std::uint64_t id) : id_(id) {}

    /// Plays `loops` times (-1 or any negative: without end; 0 counts as 1). A yoyo loop runs
    /// to the target and the next one back; an even count therefore ends at the start value.
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tweener& SetEase(Ease ease);
    /// Waits `seconds` (game time, or real time when unscaled) before reading the start value.
    Tweener& SetDelay(float seconds);
    /// Runs on real time, so it moves while the time scale is 0; tweens use game time by default.
    Tweener& SetUnscaled(bool unscaled = true);
    /// Called once when the tween finishes on its own (not when killed).
    Tweener& OnComplete(std::function<void()> callback);

    /// Ends the tween; with `complete` the property first jumps to its end value.
    void Kill(bool complete = false);
    /// True while the tween runs (also during its delay).
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_ = 0;
};

}  // namespace kits
