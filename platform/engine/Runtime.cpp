#include "platform/engine/Runtime.h"

#include <cmath>

#include "platform/engine/EngineState.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Resources.h"

namespace engine {

void SetMainThreadToCurrent();

namespace {
template <class Fn>
void ForActiveBehaviours(Fn&& fn) {
    auto& st = EngineState::Get();
    std::vector<Ref<MonoBehaviour>> snapshot(st.behaviours.begin(), st.behaviours.end());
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
    Reset();
    auto& st = EngineState::Get();
    st.sceneList.clear();
    st.beforeFirstSceneHooks.clear();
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
    long frames = static_cast<long>(std::floor(total / frameSeconds + 1e-6));
    double rest = total - static_cast<double>(frames) * frameSeconds;
    for (long i = 0; i < frames; ++i)
        Step(frameSeconds);
    if (rest > 1e-6)
        Step(static_cast<float>(rest));
}

void Runtime::SetApplicationPaused(bool paused) {
    auto& st = EngineState::Get();
    if (st.paused == paused)
        return;
    // The pause callback runs before the app stops, the resume callback after it is back.
    if (!paused)
        st.paused = false;
    ForActiveBehaviours([paused](MonoBehaviour* mb) { mb->OnApplicationPause(paused); });
    st.paused = paused;
}

bool Runtime::applicationPaused() {
    return EngineState::Get().paused;
}

void Runtime::PassRealTime(float realSeconds) {
    if (realSeconds > 0)
        EngineState::Get().realtime += realSeconds;
}

void Runtime::SetApplicationFocus(bool focused) {
    auto& st = EngineState::Get();
    if (st.focused == focused)
        return;
    st.focused = focused;
    ForActiveBehaviours([focused](MonoBehaviour* mb) { mb->OnApplicationFocus(focused); });
}

bool Runtime::applicationFocused() {
    return EngineState::Get().focused;
}

bool Runtime::tearingDown() {
    return EngineState::Get().tearingDown;
}

void Runtime::SendApplicationQuit() {
    ForActiveBehaviours([](MonoBehaviour* mb) { mb->OnApplicationQuit(); });
}

void Runtime::AddFixedStepHook(std::function<void()> hook) {
    EngineState::Get().fixedStepHooks.push_back(std::move(hook));
}
void Runtime::AddFrameStartHook(std::function<void()> hook) {
    EngineState::Get().frameStartHooks.push_back(std::move(hook));
}
void Runtime::AddSystemEventHook(std::function<void()> hook) {
    EngineState::Get().systemEventHooks.push_back(std::move(hook));
}
void Runtime::AddFrameEndHook(std::function<void()> hook) {
    EngineState::Get().frameEndHooks.push_back(std::move(hook));
}
void Runtime::AddResetHook(std::function<void()> hook) {
    EngineState::Get().resetHooks.push_back(std::move(hook));
}

}  // namespace engine
