/*
 * Advances the clocks once per frame, then hands out fixed steps until BeginFixedStep returns
 * false, after which EndFixedSteps closes the round.
 */
#include "platform/engine/EngineClock.h"

namespace engine {

void EngineClock::BeginFrame(float realSeconds) {
    if (realSeconds < 0)
        realSeconds = 0;
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    realtime_ += realSeconds;
    // Assigned, not added, so time reported through PassRealTime shows up here at the next frame.
    unscaledTime_ = realtime_;
    time_ += deltaTime_;
    fixedAccum_ += deltaTime_;
}

bool EngineClock::BeginFixedStep() {
    if (!(fixedAccum_ + kTimeEpsilon >= kFixedDelta && timeScale_ > 0))
        return false;
    // A 0.05 s frame at scale 1 gives two steps and leaves 0.01; the epsilon can push the
    // remainder slightly below zero.
    fixedAccum_ -= kFixedDelta;
    fixedTime_ += kFixedDelta;
    inFixedStep_ = true;
    return true;
}

void EngineClock::EndFixedSteps() {
    if (fixedAccum_ < 0)
        fixedAccum_ = 0;
}

void EngineClock::Reset() {
    time_ = unscaledTime_ = realtime_ = fixedTime_ = fixedAccum_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
    paused_ = false;
    focused_ = true;
}

}  // namespace engine
