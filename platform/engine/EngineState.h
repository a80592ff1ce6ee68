#pragma once

// Internal to platform/engine: the one runtime state behind the static engine API. It composes
// the parts, each with its own state, and runs the frame and scene loads across them.

#include <exception>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineClock.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InvokeScheduler.h"
#include "platform/engine/ObjectTable.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneRegistry.h"

namespace engine {

/// Runs `fn`, a callback of `c`; an exception it throws is logged with the callback and object name.
template <class Fn>
void Guarded(const char* where, Component* c, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        Debug::LogCurrentException(where, c->gameObject() ? c->gameObject()->name() : std::string("?"));
    }
}

class EngineState {
public:
    /// The one state; never destroyed, so objects still alive at exit never meet torn-down parts.
    static EngineState& Get();

    EngineClock clock;
    ObjectTable objects;
    SceneRegistry scenes;
    RoutineScheduler routines;
    InvokeScheduler invokes;
    FrameHooks hooks;

    /// One frame of `realSeconds`: Start, fixed steps, Update, routines, delayed calls, LateUpdate,
    /// end of frame (destroys, frame-end hooks, a pending load). Nothing while paused.
    void RunFrame(float realSeconds);
    /// Unloads the active scene and builds the one at `buildIndex` (an error when out of the build).
    void LoadSceneNow(int buildIndex);
    /// Back to a fresh runtime: no objects, routines, delayed calls or listeners, clock at 0.
    void ResetState();

private:
    void RunStartPass();
};

}  // namespace engine
