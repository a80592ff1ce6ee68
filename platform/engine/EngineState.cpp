#include "platform/engine/EngineState.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/StaticEvent.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-6;
constexpr std::size_t kPrefetchAhead = 8;

template <class Fn>
void Guarded(const char* where, Component* c, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        Debug::LogCurrentException(where, c->gameObject() ? c->gameObject()->name() : std::string("?"));
    }
}

}  // namespace

EngineState& EngineState::Get() {
    // Never destroyed: objects still alive at exit must not run into torn-down statics.
    static auto* state = new EngineState;
    return *state;
}

// --- objects -------------------------------------------------------------------------

GameObject* EngineState::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name_ = std::move(name);
    go->sceneHandle_ = parent ? parent->gameObject()->sceneHandle_ : activeScene.handle;
    go->storeIndex_ = objects.size();
    objects.push_back(std::move(owned));
    AttachComponent(go, std::make_unique<Transform>(), nullptr);
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    if (activationSuspended > 0) {
        go->awaitingActivation_ = true;
        awaitingActivation.push_back(go);
    } else {
        RefreshActive(go);
    }
    return go;
}

void EngineState::AttachComponent(GameObject* go, std::unique_ptr<Component> component,
                                  Component::Cloner cloner, unsigned callbacks) {
    Component* c = component.get();
    c->gameObject_ = go;
    c->cloner_ = cloner;
    go->components_.push_back(std::move(component));
    if (auto* t = dynamic_cast<Transform*>(c); t && !go->transform_)
        go->transform_ = t;
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) {
        behaviours.push_back(mb);
        if (callbacks & MonoBehaviour::kUpdate)
            updaters.push_back(mb);
        if (callbacks & MonoBehaviour::kFixedUpdate)
            fixedUpdaters.push_back(mb);
        if (callbacks & MonoBehaviour::kLateUpdate)
            lateUpdaters.push_back(mb);
    }
    if (go->activeInHierarchy_) {
        c->awoken_ = true;
        Guarded("Awake", c, [&] { c->Awake(); });
        if (go->activeInHierarchy_ && c->enabled_ && !c->IsPendingDestroy())
            EnableComponent(c);
    }
}

void EngineState::EnableComponent(Component* c) {
    if (c->enableCalled_)
        return;
    c->enableCalled_ = true;
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c); mb && !mb->started_)
        pendingStart.push_back(mb);
    Guarded("OnEnable", c, [&] { c->OnEnable(); });
}

void EngineState::DisableComponent(Component* c) {
    if (!c->enableCalled_)
        return;
    c->enableCalled_ = false;
    Guarded("OnDisable", c, [&] { c->OnDisable(); });
}

void EngineState::RefreshActive(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
    bool want = go->activeSelf_ && parentActive && !go->awaitingActivation_ && !tearingDown;
    if (want == go->activeInHierarchy_)
        return;
    go->activeInHierarchy_ = want;
    if (want) {
        // Components added by an Awake are woken by AddComponent itself.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->IsPendingDestroy())
                continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                Guarded("Awake", c, [&] { c->Awake(); });
            }
            if (!go->activeInHierarchy_)
                return;
            if (c->enabled_)
                EnableComponent(c);
            if (!go->activeInHierarchy_)
                return;
        }
    } else {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            DisableComponent(c);
            if (auto* mb = dynamic_cast<MonoBehaviour*>(c))
                StopRoutinesOf(mb);
        }
    }
    auto children = go->transform_->children_;
    for (Transform* child : children) {
        if (child->parent_ == go->transform_)
            RefreshActive(child->gameObject());
    }
}

void EngineState::ResumeActivation() {
    if (--activationSuspended > 0)
        return;
    auto waiting = std::move(awaitingActivation);
    awaitingActivation.clear();
    // Only the tops of the new subtrees are refreshed; activation walks down from them.
    std::vector<GameObject*> tops;
    for (auto& ref : waiting) {
        GameObject* go = ref.Get();
        if (!go)
            continue;
        Transform* parent = go->transform_->parent_;
        if (!parent || !parent->gameObject()->awaitingActivation_)
            tops.push_back(go);
    }
    for (auto& ref : waiting) {
        if (GameObject* go = ref.Get())
            go->awaitingActivation_ = false;
    }
    std::vector<Ref<GameObject>> topRefs(tops.begin(), tops.end());
    for (auto& ref : topRefs) {
        if (GameObject* go = ref.Get())
            RefreshActive(go);
    }
}

void EngineState::SetSceneOfSubtree(GameObject* go, int sceneHandle) {
    go->sceneHandle_ = sceneHandle;
    for (Transform* child : go->transform_->children_)
        SetSceneOfSubtree(child->gameObject(), sceneHandle);
}

void EngineState::MarkSubtreePending(GameObject* go) {
    go->pendingDestroy_ = true;
    for (auto& c : go->components_)
        c->pendingDestroy_ = true;
    for (Transform* child : go->transform_->children_)
        MarkSubtreePending(child->gameObject());
}

void EngineState::QueueDestroy(Object* object) {
    if (!object || object->pendingDestroy_)
        return;
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError(
            "Destroying the transform component is not permitted. Destroy the GameObject instead.");
        return;
    }
    object->pendingDestroy_ = true;
    if (auto* go = dynamic_cast<GameObject*>(object))
        MarkSubtreePending(go);
    destroyQueue.push_back(object);
}

void EngineState::FlushDestroyQueue() {
    if (destroyQueue.empty())
        return;
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        Object* object = destroyQueue[i].Get();
        if (!object)
            continue;
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            DestroyObjectNow(go);
        } else if (auto* c = dynamic_cast<Component*>(object)) {
            DestroyComponentNow(c);
        }
    }
    destroyQueue.clear();
    CompactObjects();
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children())
        CollectSubtree(child->gameObject(), out);
}
}  // namespace

void EngineState::DestroyObjectNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) {
        g->pendingDestroy_ = true;
        for (auto& c : g->components_)
            c->pendingDestroy_ = true;
    }
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    // Disable first (OnDisable sees the object inactive), then OnDestroy, parent before children.
    for (GameObject* g : subtree)
        g->activeInHierarchy_ = false;
    for (auto& ref : refs) {
        GameObject* g = ref.Get();
        if (!g)
            continue;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            DisableComponent(c);
            if (auto* mb = dynamic_cast<MonoBehaviour*>(c))
                StopRoutinesOf(mb);
        }
    }
    for (auto& ref : refs) {
        GameObject* g = ref.Get();
        if (!g)
            continue;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_)
                Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
        }
    }
    // OnDestroy may have re-parented children away; only delete what is still below `go`.
    subtree.clear();
    if (!refs.front())
        return;
    CollectSubtree(go, subtree);
    if (Transform* parent = go->transform_->parent_)
        std::erase(parent->children_, go->transform_);
    go->transform_->parent_ = nullptr;
    std::unordered_set<MonoBehaviour*> dead;
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get())) {
                StopRoutinesOf(mb);
                CancelInvokesOf(mb);
                dead.insert(mb);
            }
        }
    }
    ForgetBehaviours(dead);
    // Children first, so no object outlives being reachable from its parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        objects[(*it)->storeIndex_].reset();
}

void EngineState::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    Ref<Component> ref(c);
    DisableComponent(c);
    if (c->awoken_ && ref)
        Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
    if (!ref)
        return;
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) {
        StopRoutinesOf(mb);
        CancelInvokesOf(mb);
        ForgetBehaviours({mb});
    }
    std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void EngineState::ForgetBehaviours(const std::unordered_set<MonoBehaviour*>& dead) {
    if (dead.empty())
        return;
    auto gone = [&](MonoBehaviour* b) { return dead.count(b) > 0; };
    std::erase_if(behaviours, gone);
    std::erase_if(updaters, gone);
    std::erase_if(fixedUpdaters, gone);
    std::erase_if(lateUpdaters, gone);
}

void EngineState::CompactObjects() {
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& p) { return !p; });
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i]->storeIndex_ = i;
}

// --- routines ------------------------------------------------------------------------

std::uint64_t EngineState::StartRoutine(MonoBehaviour* owner, Routine::Handle handle,
                                        std::uint64_t parentId) {
    auto state = std::make_unique<RoutineState>();
    state->id = nextRoutineId++;
    state->handle = handle;
    state->owner = owner;
    state->parentId = parentId;
    handle.promise().id = state->id;
    RoutineState* raw = state.get();
    routines.push_back(std::move(state));
    ResumeRoutine(*raw);
    return raw->id;
}

void EngineState::ResumeRoutine(RoutineState& r) {
    std::uint64_t id = r.id;
    r.running = true;
    r.handle.promise().wait = std::monostate{};
    routineStack.push_back(&r);
    r.handle.resume();
    routineStack.pop_back();
    // `r` stays valid: states are only erased at the end of a routine pass.
    r.running = false;
    r.waitFrame = frameCount;
    if (r.handle.done())
        r.done = true;
    if (r.done || r.stopped) {
        r.handle.destroy();
        r.handle = {};
        r.done = true;
        // A parent waiting on this nested routine carries on at once.
        for (std::size_t i = 0; i < routines.size(); ++i) {
            RoutineState& p = *routines[i];
            if (p.done || p.running)
                continue;
            auto* w = std::get_if<WaitRoutine>(&p.handle.promise().wait);
            if (w && w->id == id && p.owner->gameObject()->activeInHierarchy()) {
                ResumeRoutine(p);
                break;
            }
        }
    }
}

EngineState::RoutineState* EngineState::FindRoutine(std::uint64_t id) {
    for (auto& r : routines) {
        if (r->id == id)
            return r.get();
    }
    return nullptr;
}

void EngineState::StopRoutine(std::uint64_t id) {
    RoutineState* r = FindRoutine(id);
    if (!r || r->done)
        return;
    if (r->running) {
        r->stopped = true;
        return;
    }
    r->handle.destroy();
    r->handle = {};
    r->done = true;
    r->stopped = true;
    // Nested routines die with the routine that awaits them.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i]->parentId == id)
            StopRoutine(routines[i]->id);
    }
}

void EngineState::StopRoutinesOf(MonoBehaviour* owner) {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i]->owner == owner && !routines[i]->done)
            StopRoutine(routines[i]->id);
    }
}

bool EngineState::RoutineReady(const RoutineState& r) {
    if (frameCount <= r.waitFrame)
        return false;
    const RoutineWait& wait = r.handle.promise().wait;
    if (std::holds_alternative<std::monostate>(wait) || std::holds_alternative<WaitNextFrame>(wait))
        return true;
    if (auto* g = std::get_if<WaitGameSeconds>(&wait))
        return time + kTimeEpsilon >= g->until;
    if (auto* rs = std::get_if<WaitRealSeconds>(&wait))
        return realtime + kTimeEpsilon >= rs->until;
    if (auto* c = std::get_if<WaitCondition>(&wait))
        return !c->ready || c->ready();
    if (auto* w = std::get_if<WaitRoutine>(&wait)) {
        const RoutineState* child = FindRoutine(w->id);
        return !child || child->done;
    }
    return true;
}

void EngineState::RunRoutinePass() {
    std::size_t count = routines.size();
    for (std::size_t i = 0; i < count && i < routines.size(); ++i) {
        RoutineState& r = *routines[i];
        if (r.done || r.running)
            continue;
        bool ready = false;
        try {
            ready = RoutineReady(r);
        } catch (...) {
            Debug::LogCurrentException("WaitUntil", r.owner->gameObject()->name());
            StopRoutine(r.id);
            continue;
        }
        if (ready && !r.done)
            ResumeRoutine(r);
    }
    std::erase_if(routines, [](const std::unique_ptr<RoutineState>& r) { return r->done && !r->running; });
}

// --- delayed calls -----------------------------------------------------------------

void EngineState::RunInvokePass() {
    std::vector<std::pair<double, std::uint64_t>> due;
    for (auto& e : invokes) {
        if (e.createdFrame < frameCount && e.due <= time + kTimeEpsilon)
            due.emplace_back(e.due, e.id);
    }
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it = std::find_if(invokes.begin(), invokes.end(),
                               [id = id](const InvokeEntry& e) { return e.id == id; });
        if (it == invokes.end())
            continue;  // cancelled by an earlier call
        MonoBehaviour* target = it->target;
        std::string method = it->method;
        if (it->period > 0) {
            it->due += it->period;
            it->createdFrame = frameCount;
        } else {
            invokes.erase(it);
        }
        bool found = false;
        Guarded("Invoke", target, [&] { found = target->CallMethod(method); });
        if (!found)
            Debug::LogError("Trying to Invoke method: " + target->name() + "." + method +
                            " couldn't be called.");
    }
}

void EngineState::CancelInvokesOf(MonoBehaviour* target) {
    std::erase_if(invokes, [target](const InvokeEntry& e) { return e.target == target; });
}

// --- frame ---------------------------------------------------------------------------

void EngineState::RunStartPass() {
    auto pending = std::move(pendingStart);
    pendingStart.clear();
    for (auto& ref : pending) {
        MonoBehaviour* mb = ref.Get();
        if (!mb || mb->started_ || mb->IsPendingDestroy() || !mb->enableCalled_)
            continue;
        mb->started_ = true;
        Guarded("Start", mb, [&] { mb->Start(); });
    }
}

void EngineState::RunFrame(float realSeconds) {
    // The OS talks to a backgrounded app too (it may bring it back).
    RunHooks(systemEventHooks);
    if (paused)
        return;
    if (realSeconds < 0)
        realSeconds = 0;
    ++frameCount;
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    realtime += realSeconds;
    unscaledTime = realtime;
    time += deltaTime;

    RunHooks(frameStartHooks);
    RunStartPass();

    fixedAccum += deltaTime;
    while (fixedAccum + kTimeEpsilon >= kFixedDelta && timeScale > 0) {
        fixedAccum -= kFixedDelta;
        fixedTime += kFixedDelta;
        inFixedStep = true;
        std::size_t n = fixedUpdaters.size();
        for (std::size_t i = 0; i < n; ++i) {
            MonoBehaviour* b = fixedUpdaters[i];
            if (b->started_ && b->enableCalled_ && !b->pendingDestroy_)
                Guarded("FixedUpdate", b, [&] { b->FixedUpdate(); });
        }
        RunHooks(fixedStepHooks);
        inFixedStep = false;
    }
    if (fixedAccum < 0)
        fixedAccum = 0;

    std::size_t n = updaters.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Scripts are scattered over the heap; fetching a few ahead hides most of the misses.
        if (i + kPrefetchAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(updaters[i + kPrefetchAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        MonoBehaviour* b = updaters[i];
        if (b->started_ && b->enableCalled_ && !b->pendingDestroy_) {
            try {
                b->Update();
            } catch (...) {
                Debug::LogCurrentException("Update", b->gameObject()->name());
            }
        }
    }
    RunRoutinePass();
    RunInvokePass();
    n = lateUpdaters.size();
    for (std::size_t i = 0; i < n; ++i) {
        MonoBehaviour* b = lateUpdaters[i];
        if (b->started_ && b->enableCalled_ && !b->pendingDestroy_)
            Guarded("LateUpdate", b, [&] { b->LateUpdate(); });
    }

    // End of frame.
    for (std::size_t i = 0; i < delayedDestroys.size();) {
        if (delayedDestroys[i].due <= time + kTimeEpsilon) {
            Object* o = delayedDestroys[i].object.Get();
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            QueueDestroy(o);
        } else {
            ++i;
        }
    }
    FlushDestroyQueue();
    RunHooks(frameEndHooks);
    if (pendingLoad >= 0) {
        int index = pendingLoad;
        pendingLoad = -1;
        LoadSceneNow(index);
    }
}

// --- scenes --------------------------------------------------------------------------

void EngineState::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
        return;
    }
    if (!beforeFirstSceneRan) {
        beforeFirstSceneRan = true;
        auto hooks = beforeFirstSceneHooks;
        for (auto& hook : hooks)
            hook();
    }
    Scene old = activeScene;
    // Unload: every root of the old scene, in creation order.
    std::vector<Ref<GameObject>> roots;
    for (auto& slot : objects) {
        if (slot && slot->sceneHandle_ == old.handle && !slot->transform_->parent_)
            roots.push_back(slot.get());
    }
    for (auto& r : roots) {
        if (GameObject* go = r.Get()) {
            go->pendingDestroy_ = true;
            DestroyObjectNow(go);
        }
    }
    CompactObjects();
    Scene next{nextSceneHandle++, sceneList[static_cast<std::size_t>(buildIndex)].name, buildIndex};
    activeScene = next;
    auto builder = sceneList[static_cast<std::size_t>(buildIndex)].builder;
    SuspendActivation();
    try {
        if (builder)
            builder();
    } catch (...) {
        Debug::LogCurrentException("scene builder", next.name);
    }
    ResumeActivation();
    auto loaded = sceneLoadedListeners;
    for (auto& l : loaded)
        l.fn(next);
    auto changed = sceneChangedListeners;
    for (auto& l : changed)
        l.fn(old, next);
}

void EngineState::DestroyAllObjects() {
    tearingDown = true;
    std::vector<Ref<GameObject>> roots;
    for (auto& slot : objects) {
        if (slot && !slot->transform_->parent_)
            roots.push_back(slot.get());
    }
    for (auto& r : roots) {
        if (GameObject* go = r.Get())
            DestroyObjectNow(go);
    }
    objects.clear();
    behaviours.clear();
    updaters.clear();
    fixedUpdaters.clear();
    lateUpdaters.clear();
    tearingDown = false;
}

void EngineState::ResetState() {
    DestroyAllObjects();
    for (auto& r : routines) {
        if (r->handle)
            r->handle.destroy();
    }
    routines.clear();
    routineStack.clear();
    invokes.clear();
    pendingStart.clear();
    destroyQueue.clear();
    delayedDestroys.clear();
    awaitingActivation.clear();
    activationSuspended = 0;
    time = unscaledTime = realtime = fixedTime = fixedAccum = 0;
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
    inFixedStep = false;
    paused = false;
    focused = true;
    pendingLoad = -1;
    beforeFirstSceneRan = false;
    sceneChangedListeners.clear();
    sceneLoadedListeners.clear();
    activeScene = Scene{nextSceneHandle++, "", -1};
    for (StaticEvent* e : staticEvents)
        e->Clear();
    Random::InitState(0);
    auto hooks = resetHooks;
    for (auto& hook : hooks)
        hook();
}

}  // namespace engine
