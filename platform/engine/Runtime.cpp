/*
 * Drives the engine from outside: calls go to the shared EngineState, which runs frames and holds
 * the clock, hooks, objects and scenes. Advance splits a span of time into Step calls. Pause,
 * focus and quit are broadcast to the active behaviours, and pause and focus also change the
 * clock's state, in an order that decides what the callbacks see.
 */
#include "platform/engine/Runtime.h"

#include <cmath>

#include "platform/engine/EngineState.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

namespace engine {

void SetMainThreadToCurrent();

namespace {
// Callbacks may create, disable or destroy behaviours, so the walk uses a snapshot of weak handles
// and tests each one again just before its call. Behaviours created meanwhile are not visited.
template <class Fn>
void ForActiveBehaviours(Fn&& fn) {
    auto& st = EngineState::Get();
    const auto& behaviours = st.objects.behaviours();
    std::vector<Ref<MonoBehaviour>> snapshot(behaviours.begin(), behaviours.end());
    for (auto& ref : snapshot) {
        MonoBehaviour* mb = ref.Get();
        if (mb && mb->isActiveAndEnabled() && !mb->IsPendingDestroy())
            fn(mb);
    }
}
}  // namespace

void Runtime::Reset() {
    SetMainThreadToCurrent();
    EngineState::Get().ResetState();
}

void Runtime::ResetAll() {
    // Objects go first, while the scenes and templates they came from are still registered.
    Reset();
    EngineState::Get().scenes.Clear();
    Resources::Clear();
    LayerMask::ResetNames();
}

void Runtime::Step(float realSeconds) {
    AssertMainThread("Runtime.Step");
    EngineState::Get().RunFrame(realSeconds);
}

void Runtime::Advance(float realSeconds, float frameSeconds) {
    if (frameSeconds <= 0)
        frameSeconds = 1.0f / 60.0f;
    // Count whole frames first so float drift never adds or drops a frame.
    double total = realSeconds;
    // For 0.625 s in frames of 0.25 s this gives 2 whole frames and a rest of 0.125 s, run as a
    // shorter last frame. For 0.3f in frames of 0.1f it gives 3, and the float leftover of about
    // 7e-9 s is too small to become a frame.
    long frames = static_cast<long>(std::floor(total / frameSeconds + 1e-6));
    double rest = total - static_cast<double>(frames) * frameSeconds;
    for (long i = 0; i < frames; ++i)
        Step(frameSeconds);
    if (rest > 1e-6)
        Step(static_cast<float>(rest));
}

void Runtime::SetApplicationPaused(bool paused) {
    auto& clock = EngineState::Get().clock;
    if (clock.paused() == paused)
        return;
    // The pause callback runs before the app stops, the resume callback after it is back.
    if (!paused)
        clock.SetPaused(false);
    // During a pause broadcast applicationPaused() still reads false, as the clock is only stopped
    // afterwards.
    ForActiveBehaviours([paused](MonoBehaviour* mb) { mb->OnApplicationPause(paused); });
    clock.SetPaused(paused);
}

bool Runtime::applicationPaused() {
    return EngineState::Get().clock.paused();
}

void Runtime::PassRealTime(float realSeconds) {
    // Zero and negative spans are ignored, so this call cannot move the clock backwards.
    if (realSeconds > 0)
        EngineState::Get().clock.PassRealTime(realSeconds);
}

void Runtime::SetApplicationFocus(bool focused) {
    auto& clock = EngineState::Get().clock;
    if (clock.focused() == focused)
        return;
    // Set before the broadcast in both directions, so callbacks already read the new value from
    // applicationFocused().
    clock.SetFocused(focused);
    ForActiveBehaviours([focused](MonoBehaviour* mb) { mb->OnApplicationFocus(focused); });
}

bool Runtime::applicationFocused() {
    return EngineState::Get().clock.focused();
}

bool Runtime::tearingDown() {
    return EngineState::Get().objects.tearingDown();
}

void Runtime::SendApplicationQuit() {
    ForActiveBehaviours([](MonoBehaviour* mb) { mb->OnApplicationQuit(); });
}

// Each Add call below passes on one more hook with no check for duplicates, so registering from
// code that runs repeatedly needs its own guard.
void Runtime::AddFixedStepHook(std::function<void()> hook) {
    EngineState::Get().hooks.AddFixedStep(std::move(hook));
}
void Runtime::AddFrameStartHook(std::function<void()> hook) {
    EngineState::Get().hooks.AddFrameStart(std::move(hook));
}
void Runtime::AddSystemEventHook(std::function<void()> hook) {
    EngineState::Get().hooks.AddSystemEvent(std::move(hook));
}
void Runtime::AddFrameEndHook(std::function<void()> hook) {
    EngineState::Get().hooks.AddFrameEnd(std::move(hook));
}
void Runtime::AddResetHook(std::function<void()> hook) {
    EngineState::Get().hooks.AddReset(std::move(hook));
}

}  // namespace engine
