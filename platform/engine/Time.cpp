/*
 * Reads the engine's clock for game code; SetTimeScale is the one call that changes it. During a
 * fixed step deltaTime and time switch to the fixed values, so the same code can run in either
 * kind of update, while unscaled and realtime values do not switch.
 */
#include "platform/engine/Time.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/MainThread.h"

namespace engine {

namespace {
const EngineClock& S() {
    return EngineState::Get().clock;
}
}  // namespace

float Time::deltaTime() {
    return S().inFixedStep() ? EngineClock::kFixedDelta : S().deltaTime();
}
float Time::unscaledDeltaTime() {
    return S().unscaledDeltaTime();
}
float Time::time() {
    // Narrowing to float costs precision as time grows: near 100000 seconds, neighbouring floats
    // are about 0.008 apart. timeAsDouble avoids this.
    return static_cast<float>(S().inFixedStep() ? S().fixedTime() : S().time());
}
double Time::timeAsDouble() {
    return S().inFixedStep() ? S().fixedTime() : S().time();
}
float Time::unscaledTime() {
    return static_cast<float>(S().unscaledTime());
}
double Time::unscaledTimeAsDouble() {
    return S().unscaledTime();
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(S().realtime());
}
double Time::realtimeSinceStartupAsDouble() {
    return S().realtime();
}
float Time::fixedDeltaTime() {
    return EngineClock::kFixedDelta;
}
float Time::fixedTime() {
    return static_cast<float>(S().fixedTime());
}
float Time::timeScale() {
    return S().timeScale();
}
void Time::SetTimeScale(float scale) {
    AssertMainThread("Time.timeScale");
    EngineState::Get().clock.SetTimeScale(scale < 0 ? 0 : scale);
}
int Time::frameCount() {
    return S().frameCount();
}

}  // namespace engine
