#pragma once

#include <functional>

namespace game {

/// Delayed calls of the monetization layer, counted in game time or in unscaled time and run by
/// the facade's frame pump. Main thread only. All state is static.
class MethodInvoker {
public:
    using Action = std::function<void()>;

    /// One pending call: `delay` is the time left in seconds.
    struct DelayedActionData {
        DelayedActionData(Action action, float delay, bool ignoreTimeScale)
            : action(std::move(action)), delay(delay), ignoreTimeScale(ignoreTimeScale) {}
        /// Counts this frame's time off `delay`; true when the call is due.
        bool CountDown();

        Action action;
        float delay;
        bool ignoreTimeScale;
    };

    /// Runs `action` once `delay` seconds have passed: of unscaled time when `ignoreTimeScale`,
    /// else of game time (which stands still at time scale 0). A delay of 0 fires on the next pump.
    static void InvokeDelayed(Action action, float delay, bool ignoreTimeScale);
    /// Counts down every pending call and runs those that are due, each taken out of the list
    /// before it runs. Calls scheduled while this runs are first counted on the next pump. A call
    /// that throws is logged and dropped.
    static void ExecuteDelayedActions();
    /// Pending calls.
    [[nodiscard]] static int Count();
    static void Clear();
};

}  // namespace game
