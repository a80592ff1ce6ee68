#pragma once

#include <string>
#include <vector>

#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Prefab;
struct Quaternion;
struct Vector3;

/// Base of every engine object (game objects and components). Owned by the engine; code
/// keeps `Ref<T>` handles, which read as empty once the object is destroyed.
class Object {
public:
    Object();
    /// A copy is a new object with its own identity (used when cloning components).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    [[nodiscard]] virtual const std::string& name() const = 0;
    [[nodiscard]] int GetInstanceID() const { return static_cast<int>(handle_.serial); }
    [[nodiscard]] ObjectRegistry::Handle refHandle() const { return handle_; }
    /// True between Destroy (with no delay left) and the end of the frame.
    [[nodiscard]] bool IsPendingDestroy() const { return pendingDestroy_; }

    /// Destroys a game object (with its children and components) or one component at the end
    /// of the frame, or once `delayGameSeconds` of game time have passed. Null is ignored.
    static void Destroy(Object* object, float delayGameSeconds = 0.0f);
    /// Keeps a root game object (or a component's object) alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

    /// Builds a copy of a template named "<name>(Clone)"; nullptr for an empty template.
    static GameObject* Instantiate(const Prefab& prefab);
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent);
    static GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    /// Clones a live object with its children and copyable components. References held by the
    /// clone's components still name what the original's named.
    static GameObject* Instantiate(GameObject* original);
    static GameObject* Instantiate(GameObject* original, Transform* parent);
    static GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

    /// First component of type T on any object of the loaded scenes (active ones unless asked).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    friend class EngineState;
    friend class ObjectTable;
    bool pendingDestroy_ = false;

private:
    ObjectRegistry::Handle handle_;
};

}  // namespace engine
