#pragma once

// Internal to platform/engine: the frame and fixed-step clock behind Time and Runtime.

namespace engine {

/// Game, unscaled, real and fixed time, the frame count, the time scale and the pause and focus
/// flags. Game time advances by real elapsed × time scale; fixed steps of kFixedDelta are taken
/// from the accumulated game time. Main thread only.
class EngineClock {
public:
    static constexpr float kFixedDelta = 0.02f;
    /// Slack for comparing due times against the clock (float frame lengths add up unevenly).
    static constexpr double kTimeEpsilon = 1e-6;

    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
    [[nodiscard]] double realtime() const { return realtime_; }
    [[nodiscard]] double fixedTime() const { return fixedTime_; }
    [[nodiscard]] float deltaTime() const { return deltaTime_; }
    [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    [[nodiscard]] float timeScale() const { return timeScale_; }
    [[nodiscard]] int frameCount() const { return frameCount_; }
    [[nodiscard]] bool inFixedStep() const { return inFixedStep_; }
    [[nodiscard]] bool paused() const { return paused_; }
    [[nodiscard]] bool focused() const { return focused_; }

    void SetTimeScale(float scale) { timeScale_ = scale; }
    void SetPaused(bool paused) { paused_ = paused; }
    void SetFocused(bool focused) { focused_ = focused; }
    /// Real time that passes outside frames (while the app is paused).
    void PassRealTime(double seconds) { realtime_ += seconds; }

    /// Starts a frame of `realSeconds` (negative counts as 0): the frame count and every clock advance.
    void BeginFrame(float realSeconds);
    /// Enters the next fixed step if the accumulated game time holds one (never at time scale 0).
    [[nodiscard]] bool BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }
    /// After the frame's fixed steps: what is left over waits for the next frame.
    void EndFixedSteps();
    /// Everything back to zero, time scale 1, not paused, focused.
    void Reset();

private:
    double time_ = 0, unscaledTime_ = 0, realtime_ = 0, fixedTime_ = 0, fixedAccum_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
    bool paused_ = false, focused_ = true;
};

}  // namespace engine
