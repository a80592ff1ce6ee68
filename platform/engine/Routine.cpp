/*
 * Ties coroutines to the scheduler: an await becomes a RoutineWait on the waiting routine's
 * promise, which the scheduler reads to decide when to resume it. A Routine owns its frame until
 * Release hands it over, so its destructor frees only a frame that was never handed on.
 */
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineState.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives the current exception its type back for the catch clauses. Once logged,
        // the routine goes on to its final suspend and counts as done.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in a routine: ") + e.what());
    } catch (...) {
        Debug::LogError("Exception in a routine");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& routines = EngineState::Get().routines;
    RoutineScheduler::RoutineState* current = routines.Find(parent.promise().id);
    // Returning false resumes the parent at once, so awaiting an empty Routine is a no-op.
    if (!current || !handle_)
        return false;
    std::uint64_t childId = routines.Start(current->owner, Release(), current->id);
    RoutineScheduler::RoutineState* child = routines.Find(childId);
    if (!child || child->done)
        return false;  // finished within its first run: carry on
    parent.promise().wait = WaitRoutine{childId};
    return true;
}

RoutineAwaiter NextFrame() {
    return {WaitNextFrame{}};
}

RoutineAwaiter WaitForSeconds(float seconds) {
    // The deadline is fixed when this is called, not when the result is awaited: at game time 10
    // with 2.5 seconds it is 12.5.
    return {WaitGameSeconds{EngineState::Get().clock.time() + seconds}};
}

RoutineAwaiter WaitForSecondsRealtime(float seconds) {
    return {WaitRealSeconds{EngineState::Get().clock.realtime() + seconds}};
}

RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitCondition{std::move(condition)}};
}

RoutineAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitCondition{[c = std::move(condition)] { return !c(); }}};
}

RoutineAwaiter WaitFor(RoutineHandle routine) {
    return {WaitRoutine{routine.id}};
}

}  // namespace engine
