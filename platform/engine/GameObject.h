#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SendMessageOptions.h"

namespace engine {

class Transform;

/// A named object in a scene: a tag, a layer (0-31), an active-self flag, a Transform and
/// components attached by type. Create with GameObject::Create; the scene owns it.
class GameObject final : public Object {
public:
    /// Creates an active object at the root of the active scene (or under `parent`).
    /// Inside a scene or template builder, activation (Awake/OnEnable) waits until the builder is done.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    [[nodiscard]] const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int layer() const { return layer_; }
    /// Layers outside 0-31 are refused with a logged error.
    void SetLayer(int layer);
    /// Counts the layers set on any object so far (any thread), so a system that copies layers can
    /// tell its copies are still current.
    [[nodiscard]] static std::uint64_t layerChanges();
    /// Counts the components added to or removed from any object so far, so a system that keeps
    /// what it found on objects can tell it is still current. Main thread only.
    [[nodiscard]] static std::uint64_t componentChanges();

    [[nodiscard]] Transform* transform() const { return transform_; }
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs Awake (first time), OnEnable / OnDisable synchronously down the hierarchy.
    void SetActive(bool value);
    [[nodiscard]] Scene scene() const;

    /// Adds a component; when the object is active (and not inside a builder) its Awake and
    /// OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    /// This object first, then children depth-first; inactive objects only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object, then each ancestor.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the method registered under `method` on every MonoBehaviour of this object.
    void SendMessage(std::string_view method,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    /// Same, on this object and then each ancestor.
    void SendMessageUpwards(std::string_view method,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    /// Same, on this object and all its descendants.
    void BroadcastMessage(std::string_view method,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    /// An active object by name, or by path "root/child/grandchild"; nullptr when none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// Every live object of the loaded scenes, in creation order (do not keep past the frame).
    static std::vector<GameObject*> All();

private:
    friend class EngineState;
    friend class ObjectTable;
    static void CountComponentChange();
    friend class Transform;
    GameObject() = default;
    void AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner, unsigned callbacks);
    template <class T>
    static Component* CloneComponent(const Component& source, GameObject& target);
    /// Which per-frame callbacks T overrides, so the frame loop only visits those.
    template <class T>
    static constexpr unsigned CallbacksOf();
    // The hierarchy walks of the templates, out of line so this header need not include Transform.h.
    static const std::vector<Transform*>& ChildrenOf(const Transform* t);
    static const Transform* ParentOf(const Transform* t);
    static GameObject* ObjectOf(const Transform* t);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool awaitingActivation_ = false;  // created inside a builder that has not returned yet
    int sceneHandle_ = 0;
    std::size_t storeIndex_ = 0;  // slot in the engine's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// --- templates ---------------------------------------------------------------------

template <class T>
constexpr unsigned GameObject::CallbacksOf() {
    if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>)
            mask |= MonoBehaviour::kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>) {
            mask |= MonoBehaviour::kFixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (MonoBehaviour::*)()>) {
            mask |= MonoBehaviour::kLateUpdate;
        }
        using OnTrigger = void (MonoBehaviour::*)(Collider*);
        using OnCollision = void (MonoBehaviour::*)(const Collision&);
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>) {
            mask |= MonoBehaviour::kTriggerEnter;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>) {
            mask |= MonoBehaviour::kTriggerStay;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>) {
            mask |= MonoBehaviour::kTriggerExit;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>) {
            mask |= MonoBehaviour::kCollisionEnter;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>) {
            mask |= MonoBehaviour::kCollisionStay;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>) {
            mask |= MonoBehaviour::kCollisionExit;
        }
        return mask;
    } else {
        return 0;
    }
}

template <class T>
Component* GameObject::CloneComponent(const Component& source, GameObject& target) {
    if constexpr (std::is_copy_constructible_v<T>) {
        auto copy = std::make_unique<T>(static_cast<const T&>(source));
        T* raw = copy.get();
        raw->Component::type_ = &kComponentTypeOf<T>;
        target.AttachComponent(std::move(copy), &GameObject::CloneComponent<T>, CallbacksOf<T>());
        return raw;
    } else {
        (void)source;
        (void)target;
        return nullptr;
    }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->Component::type_ = &kComponentTypeOf<T>;
    AttachComponent(std::move(component), &GameObject::CloneComponent<T>, CallbacksOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->IsPendingDestroy())
            continue;
        if (auto* t = ComponentCast<T>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->IsPendingDestroy())
            continue;
        if (auto* t = ComponentCast<T>(c.get()))
            out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (auto* t = GetComponent<T>())
        return t;
    for (Transform* child : ChildrenOf(transform_)) {
        if (auto* t = ObjectOf(child)->GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_)
        return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (Transform* child : ChildrenOf(transform_)) {
        for (T* t : ObjectOf(child)->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = ParentOf(t)) {
        if (auto* found = ObjectOf(t)->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : GameObject::All()) {
        if (!includeInactive && !go->activeInHierarchy())
            continue;
        if (auto* t = go->GetComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : GameObject::All()) {
        if (!includeInactive && !go->activeInHierarchy())
            continue;
        for (T* t : go->GetComponents<T>())
            out.push_back(t);
    }
    return out;
}

/// Shows or hides `go`; does nothing when there is no object (an unset scene reference).
inline void SetActiveIfAny(GameObject* go, bool value) {
    if (go)
        go->SetActive(value);
}

}  // namespace engine
