#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class Transform;

/// Something attached to a game object. The lifecycle callbacks below are called by the
/// engine (order pinned in Runtime.h); components that can be switched off derive from
/// Behaviour.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] const std::string& name() const override;
    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Enabled flag as seen by the engine (always true for components that can't be switched off).
    [[nodiscard]] bool enabledFlag() const { return enabled_; }
    /// Awake has run.
    [[nodiscard]] bool awoken() const { return awoken_; }

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    bool enabled_ = true;

private:
    friend class EngineState;
    friend class ObjectTable;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    friend class MonoBehaviour;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;       // MonoBehaviour only; kept here beside the flags the frame loop reads
    using Cloner = Component* (*)(const Component& source, GameObject& target);
    Cloner cloner_ = nullptr;
    template <class T>
    friend T* ComponentCast(Component* c);
    ComponentType* type_ = nullptr;  // the concrete class, stamped when added
};

template <class T>
T* ComponentCast(Component* c) {
    if constexpr (!std::is_same_v<T, std::remove_cv_t<T>>) {
        return ComponentCast<std::remove_cv_t<T>>(c);
    } else if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        ComponentType* type = c->type_;
        if constexpr (requires { static_cast<T*>(c); }) {
            if (type == &kComponentTypeOf<T>) {
                return static_cast<T*>(c);
            }
        }
        if (!type) {
            return dynamic_cast<T*>(c);
        }
        std::uint32_t index = type->Index();
        if (index >= detail::kCachedTypes) {
            return dynamic_cast<T*>(c);
        }
        // Whether a class is a T, and where its T part sits, is the same for every object of the class.
        std::atomic<std::int32_t>& answer = detail::kCastAnswers<T>[index];
        std::int32_t known = answer.load(std::memory_order_relaxed);
        if (known == 0) {
            T* found = dynamic_cast<T*>(c);
            auto offset = found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(c) : 0;
            known = found ? static_cast<std::int32_t>(offset) * 2 + 1 : 2;
            answer.store(known, std::memory_order_relaxed);
            return found;
        }
        if (known == 2) {
            return nullptr;
        }
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (known - 1) / 2);
    }
}

}  // namespace engine
