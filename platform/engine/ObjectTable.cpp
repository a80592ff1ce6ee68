/*
 * Owns the game objects and drives their life: creation, activation, destruction and the lists of
 * scripts. RefreshActive works out whether an object is active, wakes or disables its components
 * and walks down to its children. Destroy requests are only marked and queued; FlushDestroyQueue
 * later runs the callbacks and frees the memory. Callbacks may create, move or destroy objects, so
 * the loops around them use indexes, copies or Refs, and freed entries stay as null gaps until
 * CloseListGaps and CompactObjects run after the destruction loops.
 */
#include "platform/engine/ObjectTable.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineClock.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine {

GameObject* ObjectTable::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name_ = std::move(name);
    go->sceneHandle_ =
        parent ? parent->gameObject()->sceneHandle_ : EngineState::Get().scenes.activeScene().handle;
    // DestroyObjectNow finds the owning slot by this index, so it must match the position in
    // objects_.
    go->storeIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    auto transform = std::make_unique<Transform>();
    transform->type_ = &kComponentTypeOf<Transform>;
    AttachComponent(go, std::move(transform), nullptr);
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    if (activationSuspended_ > 0) {
        // Held back until ResumeActivation; the flag makes RefreshActive treat the object as
        // inactive.
        go->awaitingActivation_ = true;
        awaitingActivation_.push_back(go);
    } else {
        RefreshActive(go);
    }
    return go;
}

void ObjectTable::AttachComponent(GameObject* go, std::unique_ptr<Component> component,
                                  Component::Cloner cloner, unsigned callbacks) {
    Component* c = component.get();
    c->gameObject_ = go;
    c->cloner_ = cloner;
    go->components_.push_back(std::move(component));
    if (auto* t = ComponentCast<Transform>(c); t && !go->transform_)
        go->transform_ = t;
    if (auto* mb = ComponentCast<MonoBehaviour>(c)) {
        mb->overrides_ = callbacks;
        auto list = [mb](std::vector<MonoBehaviour*>& to, int which) {
            // The slot numbers 0 to 3 must follow the order of the lists array in ForgetBehaviour
            // and CloseListGaps.
            mb->listed_[which] = to.size();
            to.push_back(mb);
        };
        list(behaviours_, 0);
        if (callbacks & MonoBehaviour::kUpdate)
            list(updaters_, 1);
        if (callbacks & MonoBehaviour::kFixedUpdate)
            list(fixedUpdaters_, 2);
        if (callbacks & MonoBehaviour::kLateUpdate)
            list(lateUpdaters_, 3);
    }
    GameObject::CountComponentChange();
    // On an active object the component wakes now; otherwise RefreshActive wakes it when the
    // object becomes active. The flag is set before the call so that an activation change inside
    // Awake doesn't wake it twice.
    if (go->activeInHierarchy_) {
        c->awoken_ = true;
        Guarded("Awake", c, [&] { c->Awake(); });
        // Awake may have deactivated the object, disabled the component or destroyed it, so all
        // three are checked again.
        if (go->activeInHierarchy_ && c->enabled_ && !c->IsPendingDestroy())
            EnableComponent(c);
    }
}

void ObjectTable::EnableComponent(Component* c) {
    if (c->enableCalled_)
        return;
    // Pairs each OnEnable with one OnDisable; set before the callback, so a nested call returns
    // early.
    c->enableCalled_ = true;
    if (auto* mb = ComponentCast<MonoBehaviour>(c); mb && !mb->started_)
        pendingStart_.push_back(mb);
    Guarded("OnEnable", c, [&] { c->OnEnable(); });
}

void ObjectTable::DisableComponent(Component* c) {
    if (!c->enableCalled_)
        return;
    c->enableCalled_ = false;
    Guarded("OnDisable", c, [&] { c->OnDisable(); });
}

void ObjectTable::RefreshActive(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
    // Active needs all four: its own switch, an active parent, no held-back activation and no
    // teardown. If the result is unchanged the walk goes no further.
    bool want = go->activeSelf_ && parentActive && !go->awaitingActivation_ && !tearingDown_;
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
            // A callback switched the object off again, so the remaining components must not be
            // woken or enabled.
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
            if (auto* mb = ComponentCast<MonoBehaviour>(c))
                EngineState::Get().routines.StopAllOf(mb);
        }
    }
    // A copy, because callbacks may change the child list; a child that has moved to another
    // parent is then skipped.
    auto children = go->transform_->children_;
    for (Transform* child : children) {
        if (child->parent_ == go->transform_)
            RefreshActive(child->gameObject());
    }
}

void ObjectTable::ResumeActivation() {
    // Suspensions nest: with two open, the first resume leaves a count of 1 and does nothing more.
    if (--activationSuspended_ > 0)
        return;
    // Moved out, so a batch begun inside one of the Awakes below collects in a fresh list.
    auto waiting = std::move(awaitingActivation_);
    awaitingActivation_.clear();
    // Only the tops of the new subtrees are refreshed; activation walks down from them.
    std::vector<GameObject*> tops;
    for (auto& ref : waiting) {
        GameObject* go = ref.Get();
        if (!go)
            continue;
        Transform* parent = go->transform_->parent_;
        // Must be decided while the flags still stand: an object under a waiting parent is reached
        // through that parent.
        if (!parent || !parent->gameObject()->awaitingActivation_)
            tops.push_back(go);
    }
    // All flags go down before any refresh, or the walk from a top would stop at its still waiting
    // children.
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

void ObjectTable::SetSceneOfSubtree(GameObject* go, int sceneHandle) {
    go->sceneHandle_ = sceneHandle;
    for (Transform* child : go->transform_->children_)
        SetSceneOfSubtree(child->gameObject(), sceneHandle);
}

void ObjectTable::MarkSubtreePending(GameObject* go) {
    go->pendingDestroy_ = true;
    for (auto& c : go->components_)
        c->pendingDestroy_ = true;
    for (Transform* child : go->transform_->children_)
        MarkSubtreePending(child->gameObject());
}

void ObjectTable::QueueDestroy(Object* object) {
    // A second request is dropped, and so is one for a child of a queued object, which
    // MarkSubtreePending has marked already.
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
    destroyQueue_.push_back(object);
}

void ObjectTable::FlushDestroyQueue() {
    if (destroyQueue_.empty())
        return;
    // Indexed and with the size read each time: callbacks may queue more, and those go in this
    // same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* object = destroyQueue_[i].Get();
        if (!object)
            continue;
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            DestroyObjectNow(go);
        } else if (auto* c = dynamic_cast<Component*>(object)) {
            DestroyComponentNow(c);
        }
    }
    destroyQueue_.clear();
    CloseListGaps();
    CompactObjects();
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children())
        CollectSubtree(child->gameObject(), out);
}
}  // namespace

// Deletes a subtree in passes: mark all, make all inactive, disable, call OnDestroy, then free.
// Callbacks can delete objects in between, so the passes that run them go through Refs.
void ObjectTable::DestroyObjectNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // DestroyScene and DestroyAllObjects come here without MarkSubtreePending, so the marks are
    // set here as well.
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
            if (auto* mb = ComponentCast<MonoBehaviour>(c))
                EngineState::Get().routines.StopAllOf(mb);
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
    // The front Ref is go itself; if a callback already deleted it there is nothing left to free.
    if (!refs.front())
        return;
    CollectSubtree(go, subtree);
    // A surviving parent must not keep a pointer to the freed transform.
    if (Transform* parent = go->transform_->parent_)
        std::erase(parent->children_, go->transform_);
    go->transform_->Changed();
    go->transform_->parent_ = nullptr;
    // Comes after the last callbacks, so a call scheduled by OnDestroy is dropped too and no list
    // keeps a pointer to freed memory.
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            if (auto* mb = ComponentCast<MonoBehaviour>(c.get())) {
                EngineState::Get().routines.StopAllOf(mb);
                EngineState::Get().invokes.Cancel(mb);
                ForgetBehaviour(mb);
            }
        }
    }
    // Children first, so no object outlives being reachable from its parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        objects_[(*it)->storeIndex_].reset();
}

void ObjectTable::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    Ref<Component> ref(c);
    DisableComponent(c);
    if (c->awoken_ && ref)
        Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
    if (!ref)
        return;
    // The erase below frees the component, so its routines, delayed calls and list entries go
    // first.
    if (auto* mb = ComponentCast<MonoBehaviour>(c)) {
        EngineState::Get().routines.StopAllOf(mb);
        EngineState::Get().invokes.Cancel(mb);
        ForgetBehaviour(mb);
    }
    std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    GameObject::CountComponentChange();
}

void ObjectTable::ForgetBehaviour(MonoBehaviour* mb) {
    std::vector<MonoBehaviour*>* lists[] = {&behaviours_, &updaters_, &fixedUpdaters_, &lateUpdaters_};
    for (int i = 0; i < 4; ++i) {
        std::size_t& at = mb->listed_[i];
        // The entry becomes null instead of being erased, so the listed_ values of other scripts
        // stay right until CloseListGaps.
        if (at != MonoBehaviour::kNotListed && at < lists[i]->size() && (*lists[i])[at] == mb) {
            (*lists[i])[at] = nullptr;
            ++listGaps_;
        }
        at = MonoBehaviour::kNotListed;
    }
}

void ObjectTable::CloseListGaps() {
    if (listGaps_ == 0)
        return;
    std::vector<MonoBehaviour*>* lists[] = {&behaviours_, &updaters_, &fixedUpdaters_, &lateUpdaters_};
    for (int i = 0; i < 4; ++i) {
        std::vector<MonoBehaviour*>& list = *lists[i];
        std::erase(list, nullptr);
        // Erasing shifts entries: with [a, null, b], b moves from 2 to 1 and its listed_ must
        // follow.
        for (std::size_t k = 0; k < list.size(); ++k)
            list[k]->listed_[i] = k;
    }
    listGaps_ = 0;
}

void ObjectTable::CompactObjects() {
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->storeIndex_ = i;
}

std::vector<Ref<MonoBehaviour>> ObjectTable::TakePendingStart() {
    auto pending = std::move(pendingStart_);
    // Scripts enabled while the caller works through this batch go into the emptied queue for the
    // next one.
    pendingStart_.clear();
    return pending;
}

void ObjectTable::QueueDueDestroys(double now) {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        // The tolerance lets a due time missed by clock rounding count as reached.
        if (delayedDestroys_[i].due <= now + EngineClock::kTimeEpsilon) {
            Object* o = delayedDestroys_[i].object.Get();
            // The next entry slides into i, so i stays: with due times 5, 9, 6 and now 7, the
            // first and third go.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            QueueDestroy(o);
        } else {
            ++i;
        }
    }
}

void ObjectTable::DestroyScene(int sceneHandle) {
    // Roots are gathered first because destroying runs callbacks that may add to objects_.
    // Children go with their root. Unlike Destroy, this takes effect at once.
    std::vector<Ref<GameObject>> roots;
    for (auto& slot : objects_) {
        if (slot && slot->sceneHandle_ == sceneHandle && !slot->transform_->parent_)
            roots.push_back(slot.get());
    }
    for (auto& r : roots) {
        if (GameObject* go = r.Get()) {
            go->pendingDestroy_ = true;
            DestroyObjectNow(go);
        }
    }
    CloseListGaps();
    CompactObjects();
}

void ObjectTable::DestroyAllObjects() {
    // Keeps RefreshActive from activating anything that OnDestroy callbacks create meanwhile.
    tearingDown_ = true;
    std::vector<Ref<GameObject>> roots;
    for (auto& slot : objects_) {
        if (slot && !slot->transform_->parent_)
            roots.push_back(slot.get());
    }
    for (auto& r : roots) {
        if (GameObject* go = r.Get())
            DestroyObjectNow(go);
    }
    // Also frees any objects that callbacks created during the loop.
    objects_.clear();
    behaviours_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    lateUpdaters_.clear();
    listGaps_ = 0;
    tearingDown_ = false;
}

void ObjectTable::Reset() {
    DestroyAllObjects();
    // Cleared after the destruction, whose callbacks may still have queued entries.
    pendingStart_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    awaitingActivation_.clear();
    activationSuspended_ = 0;
}

}  // namespace engine
