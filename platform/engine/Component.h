#pragma once

#include <string>
#include <vector>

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
};

}  // namespace engine
