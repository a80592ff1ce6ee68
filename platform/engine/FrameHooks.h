#pragma once

// Internal to platform/engine: the hooks other platform folders plug into the frame with, and the
// static events that a reset clears.

#include <deque>
#include <functional>
#include <vector>

namespace engine {

class StaticEvent;

/// Fixed-step, frame-start, frame-end, system-event (before every frame, paused or not) and reset hooks, run
/// in registration order; they persist across Runtime::Reset. Also the live static events, cleared on reset.
/// Main thread only.
class FrameHooks {
public:
    using Hook = std::function<void()>;

    void AddFixedStep(Hook hook) { fixedStep_.push_back(std::move(hook)); }
    void AddFrameStart(Hook hook) { frameStart_.push_back(std::move(hook)); }
    void AddFrameEnd(Hook hook) { frameEnd_.push_back(std::move(hook)); }
    void AddSystemEvent(Hook hook) { systemEvent_.push_back(std::move(hook)); }
    void AddReset(Hook hook) { reset_.push_back(std::move(hook)); }

    void RunFixedStep() const { Run(fixedStep_); }
    void RunFrameStart() const { Run(frameStart_); }
    void RunFrameEnd() const { Run(frameEnd_); }
    void RunSystemEvent() const { Run(systemEvent_); }
    /// Runs a copy of the reset hooks (one may add another).
    void RunReset() const;

    void AddStaticEvent(StaticEvent* event) { staticEvents_.push_back(event); }
    void RemoveStaticEvent(StaticEvent* event);
    /// Takes every subscriber off every live static event.
    void ClearStaticEvents();

private:
    // A hook added while its list runs waits for the next run (the count is taken first).
    static void Run(const std::deque<Hook>& hooks) {
        for (std::size_t i = 0, n = hooks.size(); i < n; ++i)
            hooks[i]();
    }

    // Deques: a hook may register another while the list runs without moving the running one.
    std::deque<Hook> fixedStep_, frameStart_, frameEnd_, systemEvent_;
    std::vector<Hook> reset_;
    std::vector<StaticEvent*> staticEvents_;
};

}  // namespace engine
