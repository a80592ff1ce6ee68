/*
 * Drives one engine frame from system events through script callbacks to destruction and scene
 * loading, and also loads scenes and resets the whole state. Work queued during a frame, such as
 * first Start calls, destroys and scene loads, is picked up at fixed points. The update loops call
 * only scripts that have started, are enabled and are not being destroyed.
 */
#include "platform/engine/EngineState.h"

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"

namespace engine {

namespace {
constexpr std::size_t kPrefetchAhead = 8;
}  // namespace

EngineState& EngineState::Get() {
    // Never destroyed: objects still alive at exit must not run into torn-down statics.
    static auto* state = new EngineState;
    return *state;
}

void EngineState::RunStartPass() {
    for (auto& ref : objects.TakePendingStart()) {
        MonoBehaviour* mb = ref.Get();
        // The script may have been destroyed, disabled or already started since it was queued, so
        // each condition is checked again.
        if (!mb || mb->started_ || mb->IsPendingDestroy() || !mb->enableCalled_)
            continue;
        // Set before the call, so a Start that throws is not run a second time.
        mb->started_ = true;
        Guarded("Start", mb, [&] { mb->Start(); });
    }
}

void EngineState::RunFrame(float realSeconds) {
    // The OS talks to a backgrounded app too (it may bring it back).
    hooks.RunSystemEvent();
    if (clock.paused())
        return;
    // A paused frame returns before this, so neither the frame count nor game time moves.
    clock.BeginFrame(realSeconds);

    hooks.RunFrameStart();
    // Runs ahead of both update loops, since they skip any script whose started flag is not set.
    RunStartPass();

    while (clock.BeginFixedStep()) {
        const auto& fixedUpdaters = objects.fixedUpdaters();
        // The count is fixed before the loop, so scripts appended by a callback wait for the next
        // pass. Entries are read by index because appending could invalidate iterators, and they
        // may be null.
        std::size_t n = fixedUpdaters.size();
        for (std::size_t i = 0; i < n; ++i) {
            MonoBehaviour* b = fixedUpdaters[i];
            if (b && b->started_ && b->enableCalled_ && !b->pendingDestroy_)
                Guarded("FixedUpdate", b, [&] { b->FixedUpdate(); });
        }
        hooks.RunFixedStep();
        clock.EndFixedStep();
    }
    clock.EndFixedSteps();

    const auto& updaters = objects.updaters();
    std::size_t n = updaters.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Scripts are scattered over the heap; fetching a few ahead hides most of the misses.
        if (i + kPrefetchAhead < n) {
            // Only the pointer is tested; the object itself is not read here.
            if (const char* ahead = reinterpret_cast<const char*>(updaters[i + kPrefetchAhead])) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
        }
        MonoBehaviour* b = updaters[i];
        if (b && b->started_ && b->enableCalled_ && !b->pendingDestroy_) {
            // One script's exception is logged and the loop goes on with the next.
            try {
                b->Update();
            } catch (...) {
                Debug::LogCurrentException("Update", b->gameObject()->name());
            }
        }
    }
    routines.RunPass();
    invokes.RunPass(clock.time(), clock.frameCount());
    const auto& lateUpdaters = objects.lateUpdaters();
    n = lateUpdaters.size();
    for (std::size_t i = 0; i < n; ++i) {
        MonoBehaviour* b = lateUpdaters[i];
        if (b && b->started_ && b->enableCalled_ && !b->pendingDestroy_)
            Guarded("LateUpdate", b, [&] { b->LateUpdate(); });
    }

    // End of frame.
    objects.QueueDueDestroys(clock.time());
    // Destruction comes after every update pass, so those passes see objects that are marked but
    // still present.
    objects.FlushDestroyQueue();
    hooks.RunFrameEnd();
    // Taken last, so the scene is not swapped while the passes above are running; a negative index
    // means no load is pending.
    int index = scenes.TakePendingLoad();
    if (index >= 0)
        LoadSceneNow(index);
}

void EngineState::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes.count()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
        return;
    }
    scenes.RunBeforeFirstSceneLoad();
    // Kept as a value because the load notification below still needs the old scene after another
    // one is opened.
    Scene old = scenes.activeScene();
    // Unload: every root of the old scene, in creation order.
    objects.DestroyScene(old.handle);
    SceneRegistry::Builder builder;
    Scene next = scenes.Open(buildIndex, builder);
    // Activation is held back while the builder runs and resumed even if it throws, so whatever
    // was built up to then still goes live.
    objects.SuspendActivation();
    try {
        if (builder)
            builder();
    } catch (...) {
        Debug::LogCurrentException("scene builder", next.name);
    }
    objects.ResumeActivation();
    scenes.NotifyLoaded(old, next);
}

void EngineState::ResetState() {
    objects.Reset();
    routines.Reset();
    invokes.Reset();
    clock.Reset();
    scenes.ResetSession();
    hooks.ClearStaticEvents();
    // A fixed seed makes the random sequence start from the same point after each reset.
    Random::InitState(0);
    // Runs last, so the registered reset hooks find the engine's own state already cleared.
    hooks.RunReset();
}

}  // namespace engine
