#pragma once

#include <functional>

namespace engine {

/// The frame loop and the injected clock. Nothing advances unless the runner or a test steps it.
///
/// Order inside one frame (Step):
///   1. Start, for every enabled component on an active object that has not started yet
///      (components created during a frame start on the next one, before their first Update);
///   2. fixed steps: as many 0.02 s steps of game time as the accumulated scaled time allows;
///      each runs FixedUpdate, then the physics step and its trigger/collision callbacks;
///   3. Update;
///   4. routines whose wait is over (next frame, game seconds, real seconds, condition, routine);
///   5. delayed calls (Invoke) that are due;
///   6. LateUpdate;
///   7. end of frame: delayed destroys that are due, then every pending Destroy in call order
///      (OnDisable if enabled, then OnDestroy), then a pending scene load.
/// Lists are walked as snapshots: what is created during a phase first runs in the next frame.
///
/// Activation: Awake runs once, when an object is first active in the hierarchy (also for a
/// disabled component), then OnEnable if enabled. SetActive, enabled and AddComponent run
/// OnEnable/OnDisable synchronously. Inside a scene or template builder, activation of the
/// new objects waits until the builder returns, so builders can wire fields before Awake.
class Runtime {
public:
    /// Tears everything down (scenes, objects, routines, delayed calls, registered scenes and
    /// templates stay registered), resets the clock and time scale to 1, clears static events
    /// and runs every registered reset hook. Makes the calling thread the main thread.
    static void Reset();
    /// Also forgets the registered scenes, templates, layer names and the before-scene hooks.
    static void ResetAll();

    /// Runs one frame of `realSeconds` (game time advances by realSeconds × time scale).
    /// Ignored while the application is paused (in the background).
    static void Step(float realSeconds);
    /// Runs frames of `frameSeconds` until `realSeconds` have passed (the last frame may be shorter).
    static void Advance(float realSeconds, float frameSeconds = 1.0f / 60.0f);

    /// Sends the application to the background (true) or back (false): OnApplicationPause on
    /// every active MonoBehaviour. While paused no frames run.
    static void SetApplicationPaused(bool paused);
    [[nodiscard]] static bool applicationPaused();
    /// Lets real time pass without frames (use while paused: the device sleeps, clocks move).
    static void PassRealTime(float realSeconds);
    /// Gives or takes focus: OnApplicationFocus on every active MonoBehaviour.
    static void SetApplicationFocus(bool focused);
    [[nodiscard]] static bool applicationFocused();
    /// OnApplicationQuit on every active MonoBehaviour (the runner calls it on quit).
    static void SendApplicationQuit();
    /// True while Reset is destroying every object (their OnDisable/OnDestroy run then): systems
    /// that call back into other objects (physics exits) stay quiet during it.
    [[nodiscard]] static bool tearingDown();

    /// Platform systems hook into the frame: called after FixedUpdate in each fixed step
    /// (physics), at the start of each frame (before Start), and at the end of each frame.
    /// Hooks persist across Reset; register once (e.g. from a function-local static).
    static void AddFixedStepHook(std::function<void()> hook);
    static void AddFrameStartHook(std::function<void()> hook);
    static void AddFrameEndHook(std::function<void()> hook);
    /// Called at the top of every Step, also while the application is paused: stand-ins of the
    /// OS deliver lifecycle changes here (an ad's screen leaving brings the app back).
    static void AddSystemEventHook(std::function<void()> hook);
    /// Called by Reset after the objects are gone; for statics of the platform and the game.
    static void AddResetHook(std::function<void()> hook);
};

/// Registers a reset hook at static initialisation, for statics a game class declares:
///     static inline engine::ResetHook resetStatics{[] { isActive = false; }};
struct ResetHook {
    explicit ResetHook(std::function<void()> hook) { Runtime::AddResetHook(std::move(hook)); }
};

}  // namespace engine
