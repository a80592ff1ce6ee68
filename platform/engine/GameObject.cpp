/*
 * Forwards creation, activation and component attachment to the shared object table, and works out
 * messages and lookups here. The message senders share one helper that calls a method on a single
 * object; they differ in which objects they pass to it, and report a missing receiver once, after
 * all of them were tried. Lookups scan the table's slots in order, stepping over empty slots and
 * objects pending destruction.
 */
#include "platform/engine/GameObject.h"

#include <atomic>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SendMessageOptions.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> gLayerChanges{0};
std::uint64_t gComponentChanges = 0;

bool SendTo(GameObject* go, std::string_view method) {
    bool any = false;
    // Snapshot: a receiver may add or destroy components.
    std::vector<Ref<MonoBehaviour>> receivers;
    for (auto& c : go->components()) {
        if (auto* mb = ComponentCast<MonoBehaviour>(c.get()); mb && mb->HasMethod(method))
            receivers.push_back(mb);
    }
    for (auto& r : receivers) {
        // The call stands before `|| any`, so an earlier success cannot short-circuit it and every
        // receiver still gets the message. A Ref that no longer resolves is skipped.
        if (MonoBehaviour* mb = r.Get())
            any = mb->CallMethod(method) || any;
    }
    return any;
}

void ReportNoReceiver(std::string_view method, SendMessageOptions options) {
    if (options == SendMessageOptions::RequireReceiver) {
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
    }
}

void Broadcast(GameObject* go, std::string_view method, bool& any) {
    any = SendTo(go, method) || any;
    // A copy of the child list, so a receiver that adds or detaches children does not invalidate
    // the loop.
    auto children = go->transform()->children();
    for (Transform* child : children)
        Broadcast(child->gameObject(), method, any);
}

}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent) {
    AssertMainThread("GameObject.Create");
    return EngineState::Get().objects.CreateObject(std::move(name), parent);
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError(
            "A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    layer_ = layer;
    // Counts every accepted set, even one that repeats the current layer, so a changed count means
    // a copy may be stale.
    gLayerChanges.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t GameObject::layerChanges() {
    return gLayerChanges.load(std::memory_order_relaxed);
}

std::uint64_t GameObject::componentChanges() {
    return gComponentChanges;
}

void GameObject::CountComponentChange() {
    ++gComponentChanges;
}

void GameObject::SetActive(bool value) {
    AssertMainThread("GameObject.SetActive");
    if (activeSelf_ == value)
        return;
    activeSelf_ = value;
    // An object pending destruction records the flag but gets no refresh, so this call triggers no
    // activation change on it.
    if (!pendingDestroy_)
        EngineState::Get().objects.RefreshActive(this);
}

// An object that belongs to neither the persistent scene nor the active one gets a default Scene.
Scene GameObject::scene() const {
    auto& st = EngineState::Get();
    if (sceneHandle_ == SceneRegistry::kDontDestroyOnLoadScene) {
        return Scene{SceneRegistry::kDontDestroyOnLoadScene, "DontDestroyOnLoad", -1};
    }
    if (sceneHandle_ == st.scenes.activeScene().handle)
        return st.scenes.activeScene();
    return Scene{};
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner,
                                 unsigned callbacks) {
    AssertMainThread("AddComponent");
    EngineState::Get().objects.AttachComponent(this, std::move(component), cloner, callbacks);
}

void GameObject::SendMessage(std::string_view method, SendMessageOptions options) {
    if (!SendTo(this, method))
        ReportNoReceiver(method, options);
}

void GameObject::SendMessageUpwards(std::string_view method, SendMessageOptions options) {
    bool any = false;
    std::vector<Ref<GameObject>> chain;
    // The whole chain is collected before the first call, so a receiver that reparents something
    // does not change which ancestors are asked.
    for (Transform* t = transform_; t; t = t->parent())
        chain.push_back(t->gameObject());
    for (auto& ref : chain) {
        if (GameObject* go = ref.Get())
            any = SendTo(go, method) || any;
    }
    if (!any)
        ReportNoReceiver(method, options);
}

void GameObject::BroadcastMessage(std::string_view method, SendMessageOptions options) {
    bool any = false;
    Broadcast(this, method, any);
    if (!any)
        ReportNoReceiver(method, options);
}

// Splits the argument at its first slash after an optional leading one: "/a/b/c" gives the first
// name "a" and the rest "b/c", while "a" leaves the rest empty.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    std::string_view first = nameOrPath;
    std::string_view rest;
    bool rooted = false;
    if (!first.empty() && first.front() == '/') {
        rooted = true;
        first.remove_prefix(1);
    }
    auto slash = first.find('/');
    if (slash != std::string_view::npos) {
        rest = first.substr(slash + 1);
        first = first.substr(0, slash);
    }
    for (auto& slot : EngineState::Get().objects.slots()) {
        GameObject* go = slot.get();
        if (!go || go->pendingDestroy_ || go->name_ != first)
            continue;
        // A leading slash or a path ties the first name to a root object; a bare name matches at
        // any depth.
        if ((rooted || !rest.empty()) && go->transform_->parent())
            continue;
        if (rest.empty()) {
            if (go->activeInHierarchy_)
                return go;
            // An inactive match does not end the search, since a later object of the same name may
            // be active.
            continue;
        }
        Transform* t = go->transform_->Find(rest);
        // Only the final object's active state is tested; if it is missing or inactive, the next
        // root with the same first name is tried.
        if (t && t->gameObject()->activeInHierarchy_)
            return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& slot : EngineState::Get().objects.slots()) {
        GameObject* go = slot.get();
        if (go && !go->pendingDestroy_ && go->activeInHierarchy_ && go->tag_ == tag)
            return go;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& slot : EngineState::Get().objects.slots()) {
        GameObject* go = slot.get();
        if (go && !go->pendingDestroy_ && go->activeInHierarchy_ && go->tag_ == tag)
            out.push_back(go);
    }
    return out;
}

// Inactive objects are included, unlike in the tag lookups, so callers filter them themselves.
std::vector<GameObject*> GameObject::All() {
    std::vector<GameObject*> out;
    for (auto& slot : EngineState::Get().objects.slots()) {
        if (slot && !slot->pendingDestroy_)
            out.push_back(slot.get());
    }
    return out;
}

const std::vector<Transform*>& GameObject::ChildrenOf(const Transform* t) {
    return t->children();
}
const Transform* GameObject::ParentOf(const Transform* t) {
    return t->parent();
}
GameObject* GameObject::ObjectOf(const Transform* t) {
    return t->gameObject();
}

}  // namespace engine
