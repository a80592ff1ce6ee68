#pragma once

// Internal to platform/engine: the timed routines started with MonoBehaviour::StartCoroutine.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class MonoBehaviour;

/// Owns the started routines and resumes each once its wait is over (once per frame at most, after
/// Update). A routine awaited by another is its nested child: the parent resumes as soon as the child
/// ends, and stopping the parent stops the child. Main thread only.
class RoutineScheduler {
public:
    struct RoutineState {
        std::uint64_t id = 0;
        Routine::Handle handle{};
        MonoBehaviour* owner = nullptr;
        std::uint64_t parentId = 0;  // routine that awaits this one as a nested routine
        int waitFrame = 0;
        bool running = false, stopped = false, done = false;
    };

    /// Takes the coroutine and runs it up to its first wait; returns its id.
    std::uint64_t Start(MonoBehaviour* owner, Routine::Handle handle, std::uint64_t parentId);
    /// Stops the routine (at its next suspension if it is running now) and its nested children.
    void Stop(std::uint64_t id);
    void StopAllOf(const MonoBehaviour* owner);
    /// The routine with that id, also a finished one until the end of the pass; nullptr when none.
    [[nodiscard]] RoutineState* Find(std::uint64_t id);
    /// Resumes every routine whose wait is over, then forgets the finished ones.
    void RunPass();
    /// Destroys every routine.
    void Reset();

private:
    void Resume(RoutineState& r);
    [[nodiscard]] bool Ready(const RoutineState& r);

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<RoutineState*> stack_;  // routines being resumed, innermost last
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
