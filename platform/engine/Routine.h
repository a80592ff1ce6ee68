#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

class MonoBehaviour;
class RoutineScheduler;

/// What a suspended routine waits for.
struct WaitNextFrame {};
struct WaitGameSeconds {
    double until = 0;
};
struct WaitRealSeconds {
    double until = 0;
};
struct WaitCondition {
    std::function<bool()> ready;
};
struct WaitRoutine {
    std::uint64_t id = 0;
};
using RoutineWait =
    std::variant<std::monostate, WaitNextFrame, WaitGameSeconds, WaitRealSeconds, WaitCondition, WaitRoutine>;

/// A timed routine: a C++20 coroutine started on a MonoBehaviour with StartCoroutine.
///
///     Routine Blink() {
///         co_await WaitForSeconds(1.0f);         // game time: stands still while time scale is 0
///         co_await WaitForSecondsRealtime(2.0f); // real time
///         co_await NextFrame();
///         co_await WaitUntil([this] { return ready; });
///         co_await Other();                      // runs Other to its end first
///     }
///
/// The routine runs synchronously up to its first wait inside StartCoroutine. A routine that
/// was never started is destroyed with this object.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::uint64_t id = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Releases the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a Routine inside another runs it as a nested routine of the same owner.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_{};
};

/// Handle to a started routine, for StopCoroutine. Empty when the start was refused.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Awaitable that records a wait on the running routine.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

/// Resume on the next frame's routine pass.
RoutineAwaiter NextFrame();
/// Resume once this many seconds of game time have passed (scaled; frozen at time scale 0).
RoutineAwaiter WaitForSeconds(float seconds);
/// Resume once this many seconds of real time have passed (also while paused or in background).
RoutineAwaiter WaitForSecondsRealtime(float seconds);
/// Resume on the first routine pass where the condition holds (checked once per frame).
RoutineAwaiter WaitUntil(std::function<bool()> condition);
RoutineAwaiter WaitWhile(std::function<bool()> condition);
/// Resume once another started routine has finished or been stopped.
RoutineAwaiter WaitFor(RoutineHandle routine);

}  // namespace engine
