/*
 * Gives each engine object its identity and implements destroying, keeping and instantiating
 * objects. An object enters ObjectRegistry in its constructor and leaves it in its destructor. The
 * Instantiate overloads lead to BuildFromPrefab or CloneLive; both suspend activation, build the
 * complete tree, name and place it, then resume, so that Awake and OnEnable first run on a
 * finished object. Destroy only queues or schedules; the object table does the deleting.
 */
#include "platform/engine/Object.h"

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace engine {

namespace {

std::string TemplateObjectName(const std::string& templateName) {
    // "Enemies/Boss" becomes "Boss"; a name without a slash is used whole.
    auto slash = templateName.find_last_of('/');
    return slash == std::string::npos ? templateName : templateName.substr(slash + 1);
}

// Copies source and its descendants recursively, using local transforms so each child keeps its
// place under its copied parent. Callers suspend activation first; otherwise copies would wake
// before their components are in place.
GameObject* CloneTree(ObjectTable& st, const GameObject* source, Transform* parent) {
    GameObject* copy = st.CreateObject(source->name(), parent);
    copy->SetTag(source->tag());
    copy->SetLayer(source->layer());
    if (!source->activeSelf())
        copy->SetActive(false);
    Transform* t = copy->transform();
    t->SetLocalPosition(source->transform()->localPosition());
    t->SetLocalRotation(source->transform()->localRotation());
    t->SetLocalScale(source->transform()->localScale());
    for (auto& c : source->components()) {
        // CreateObject has already given the copy its own Transform, and a component about to be
        // destroyed is not carried over.
        if (ComponentCast<Transform>(c.get()) || c->IsPendingDestroy())
            continue;
        if (!ObjectTable::CloneComponent(*c, *copy)) {
            Debug::LogError("Instantiate: a component of '" + source->name() +
                            "' can't be copied and was left out.");
        }
    }
    for (Transform* child : source->transform()->children())
        CloneTree(st, child->gameObject(), t);
    return copy;
}

void PlaceClone(GameObject* go, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    // The parent is set first, so the given position and rotation are applied under the final
    // parent.
    if (parent)
        go->transform()->SetParent(parent, false);
    if (position)
        go->transform()->SetPosition(*position);
    if (rotation)
        go->transform()->SetRotation(*rotation);
}

GameObject* BuildFromPrefab(const Prefab& prefab, Transform* parent, const Vector3* position,
                            const Quaternion* rotation) {
    AssertMainThread("Instantiate");
    if (!prefab) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    auto& st = EngineState::Get().objects;
    // Every path from here must reach ResumeActivation, or later objects would never wake; that is
    // why an exception from the builder is caught and logged.
    st.SuspendActivation();
    GameObject* root = st.CreateObject(TemplateObjectName(prefab.name()), nullptr);
    Ref<GameObject> ref(root);
    try {
        (*prefab.builder())(*root);
    } catch (...) {
        Debug::LogError("Instantiate: the template '" + prefab.name() + "' failed to build.");
    }
    // If the root was deleted while the builder ran, the Ref is empty and nullptr is returned.
    if (ref) {
        root->SetName(root->name() + "(Clone)");
        PlaceClone(root, parent, position, rotation);
    }
    st.ResumeActivation();
    return ref.Get();
}

GameObject* CloneLive(GameObject* original, Transform* parent, const Vector3* position,
                      const Quaternion* rotation) {
    AssertMainThread("Instantiate");
    if (!original) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    auto& st = EngineState::Get().objects;
    st.SuspendActivation();
    GameObject* copy = CloneTree(st, original, nullptr);
    copy->SetName(original->name() + "(Clone)");
    // The copy has no parent yet and holds only local values, so it takes the original's world
    // pose: local x 1 under an unrotated, unscaled parent at x 10 becomes 11.
    if (!position) {
        copy->transform()->SetPosition(original->transform()->position());
        copy->transform()->SetRotation(original->transform()->rotation());
    }
    PlaceClone(copy, parent, position, rotation);
    // Waking runs script code, so the result is read through a Ref, which gives nullptr if the
    // copy did not survive.
    Ref<GameObject> ref(copy);
    st.ResumeActivation();
    return ref.Get();
}

}  // namespace

Object::Object() : handle_(ObjectRegistry::Register(this)) {}

// Takes a fresh handle and doesn't copy the pending-destroy flag, so a clone starts out alive.
Object::Object(const Object&) : handle_(ObjectRegistry::Register(this)) {}

Object::~Object() {
    // Runs after the derived destructors, so the handle resolves until they are done.
    ObjectRegistry::Unregister(handle_);
}

void Object::Destroy(Object* object, float delayGameSeconds) {
    AssertMainThread("Destroy");
    if (!object)
        return;
    auto& st = EngineState::Get();
    // The delay becomes an absolute game time; a zero or negative delay queues at once.
    if (delayGameSeconds > 0) {
        st.objects.DestroyAt(object, st.clock.time() + delayGameSeconds);
    } else {
        st.objects.QueueDestroy(object);
    }
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object))
            go = c->gameObject();
    }
    if (!go)
        return;
    if (go->transform()->parent()) {
        Debug::LogWarning(
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    // The whole subtree changes scene, so destroying the scene it came from passes it by.
    EngineState::Get().objects.SetSceneOfSubtree(go, SceneRegistry::kDontDestroyOnLoadScene);
}

// Null arguments tell the shared helper to leave the parent, position or rotation as built.
GameObject* Object::Instantiate(const Prefab& prefab) {
    return BuildFromPrefab(prefab, nullptr, nullptr, nullptr);
}
GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildFromPrefab(prefab, parent, nullptr, nullptr);
}
GameObject* Object::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return BuildFromPrefab(prefab, parent, &position, &rotation);
}
GameObject* Object::Instantiate(GameObject* original) {
    return CloneLive(original, nullptr, nullptr, nullptr);
}
GameObject* Object::Instantiate(GameObject* original, Transform* parent) {
    return CloneLive(original, parent, nullptr, nullptr);
}
GameObject* Object::Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return CloneLive(original, parent, &position, &rotation);
}

}  // namespace engine
