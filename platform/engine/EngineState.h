#pragma once

// Internal to platform/engine: the one runtime state behind the static engine API.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace engine {

class StaticEvent;

class EngineState {
public:
    static EngineState& Get();

    // --- clock ---
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0, fixedAccum = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    int frameCount = 0;
    bool inFixedStep = false;
    bool paused = false, focused = true;
    static constexpr float kFixedDelta = 0.02f;

    // --- objects ---
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order; null slots until compaction
    std::vector<MonoBehaviour*> behaviours;            // creation order
    // Those that override each per-frame callback, creation order.
    std::vector<MonoBehaviour*> updaters, fixedUpdaters, lateUpdaters;
    std::vector<Ref<MonoBehaviour>> pendingStart;
    std::vector<Ref<Object>> destroyQueue;
    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    int activationSuspended = 0;
    std::vector<Ref<GameObject>> awaitingActivation;
    bool tearingDown = false;

    // --- scenes ---
    struct SceneEntry {
        std::string name;
        std::function<void()> builder;
    };
    std::vector<SceneEntry> sceneList;
    Scene activeScene;
    int nextSceneHandle = 1;
    int pendingLoad = -1;
    bool beforeFirstSceneRan = false;
    std::vector<std::function<void()>> beforeFirstSceneHooks;
    struct SceneChangedListener {
        const void* owner;
        std::function<void(const Scene&, const Scene&)> fn;
    };
    struct SceneLoadedListener {
        const void* owner;
        std::function<void(const Scene&)> fn;
    };
    std::vector<SceneChangedListener> sceneChangedListeners;
    std::vector<SceneLoadedListener> sceneLoadedListeners;
    static constexpr int kDontDestroyOnLoadScene = -1;

    // --- routines ---
    struct RoutineState {
        std::uint64_t id = 0;
        Routine::Handle handle{};
        MonoBehaviour* owner = nullptr;
        std::uint64_t parentId = 0;  // routine that awaits this one as a nested routine
        int waitFrame = 0;
        bool running = false, stopped = false, done = false;
    };
    std::vector<std::unique_ptr<RoutineState>> routines;
    std::vector<RoutineState*> routineStack;  // routines being resumed, innermost last
    std::uint64_t nextRoutineId = 1;

    // --- delayed calls ---
    struct InvokeEntry {
        std::uint64_t id;
        MonoBehaviour* target;
        std::string method;
        double due;
        float period;  // <= 0: once
        int createdFrame;
    };
    std::vector<InvokeEntry> invokes;
    std::uint64_t nextInvokeId = 1;

    // --- hooks (persist across Reset) ---
    // Deques: a hook may register another while the list runs without moving the running one.
    std::deque<std::function<void()>> fixedStepHooks, frameStartHooks, frameEndHooks, systemEventHooks;
    std::vector<std::function<void()>> resetHooks;
    static void RunHooks(const std::deque<std::function<void()>>& hooks) {
        for (std::size_t i = 0, n = hooks.size(); i < n; ++i)
            hooks[i]();
    }
    std::vector<StaticEvent*> staticEvents;

    // --- operations ---
    static bool CloneComponent(const Component& source, GameObject& target) {
        return source.cloner_ && source.cloner_(source, target) != nullptr;
    }
    GameObject* CreateObject(std::string name, Transform* parent);
    void AttachComponent(GameObject* go, std::unique_ptr<Component> component, Component::Cloner cloner,
                         unsigned callbacks = 0);
    void ForgetBehaviours(const std::unordered_set<MonoBehaviour*>& dead);
    void RefreshActive(GameObject* go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void SuspendActivation() { ++activationSuspended; }
    void ResumeActivation();
    void SetSceneOfSubtree(GameObject* go, int sceneHandle);

    void QueueDestroy(Object* object);
    void MarkSubtreePending(GameObject* go);
    void FlushDestroyQueue();
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void CompactObjects();

    std::uint64_t StartRoutine(MonoBehaviour* owner, Routine::Handle handle, std::uint64_t parentId);
    void ResumeRoutine(RoutineState& r);
    void StopRoutine(std::uint64_t id);
    void StopRoutinesOf(MonoBehaviour* owner);
    RoutineState* FindRoutine(std::uint64_t id);
    void RunRoutinePass();
    bool RoutineReady(const RoutineState& r);

    void RunInvokePass();
    void CancelInvokesOf(MonoBehaviour* target);

    void RunFrame(float realSeconds);
    void RunStartPass();
    void LoadSceneNow(int buildIndex);
    void DestroyAllObjects();
    void ResetState();
};

}  // namespace engine
