#pragma once

namespace engine {

/// The game's clock, as the frame loop sees it. Game time advances by real elapsed time
/// times the time scale; real (unscaled) time always advances, also while the application
/// is in the background. Nothing here reads the wall clock: the runtime is stepped by the
/// runner or by tests (see Runtime).
class Time {
public:
    /// Game seconds of the current frame (real delta × time scale); the fixed step inside FixedUpdate.
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    /// Game seconds since start-up (at the start of the current frame).
    [[nodiscard]] static float time();
    [[nodiscard]] static double timeAsDouble();
    /// Real seconds since start-up, frame-stamped like `time`.
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static double unscaledTimeAsDouble();
    /// Real seconds since start-up, including time passed in the background.
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static double realtimeSinceStartupAsDouble();
    /// Length of a fixed step in game seconds (0.02).
    [[nodiscard]] static float fixedDeltaTime();
    [[nodiscard]] static float fixedTime();
    /// Global time scale; survives scene loads. Negative values are clamped to 0. Main thread only.
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);
    /// Frames run since start-up.
    [[nodiscard]] static int frameCount();
};

}  // namespace engine
