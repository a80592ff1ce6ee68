#pragma once

// Internal to platform/engine: every live object and component, their activation and destruction.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {

class Object;
class Transform;

/// Owns the objects (in creation order) and keeps the lists the frame loop walks: every script, and
/// those with Update, FixedUpdate and LateUpdate. Runs Awake, OnEnable and OnDisable as objects
/// are created, shown and hidden (held back while a builder runs), queues Start, and destroys
/// objects and components at the end of the frame in the order Destroy was called. Main thread only.
class ObjectTable {
public:
    /// Object slots in creation order; a slot is null once its object is destroyed, until compaction.
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& slots() const { return objects_; }
    /// Scripts in creation order, and those overriding each per-frame callback. Do not keep. While
    /// objects are being destroyed (in OnDestroy) the lists may hold null entries.
    [[nodiscard]] const std::vector<MonoBehaviour*>& behaviours() const { return behaviours_; }
    [[nodiscard]] const std::vector<MonoBehaviour*>& updaters() const { return updaters_; }
    [[nodiscard]] const std::vector<MonoBehaviour*>& fixedUpdaters() const { return fixedUpdaters_; }
    [[nodiscard]] const std::vector<MonoBehaviour*>& lateUpdaters() const { return lateUpdaters_; }
    /// Scripts enabled since the last Start pass; the list is emptied.
    [[nodiscard]] std::vector<Ref<MonoBehaviour>> TakePendingStart();
    /// True while a reset destroys everything.
    [[nodiscard]] bool tearingDown() const { return tearingDown_; }

    /// A new object under `parent` (or a root of the active scene), active unless a builder runs.
    GameObject* CreateObject(std::string name, Transform* parent);
    /// Adds `component` to `go`; wakes and enables it at once when `go` is active. `callbacks` are
    /// the MonoBehaviour per-frame callbacks it overrides.
    void AttachComponent(GameObject* go, std::unique_ptr<Component> component, Component::Cloner cloner,
                         unsigned callbacks = 0);
    /// Copies `source` onto `target` with its registered cloner; false when it has none.
    static bool CloneComponent(const Component& source, GameObject& target) {
        return source.cloner_ && source.cloner_(source, target) != nullptr;
    }
    /// Brings `go` and its subtree in line with their parents' and their own active flags.
    void RefreshActive(GameObject* go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    /// While suspended (a scene or template builder runs), new objects wait to be activated.
    void SuspendActivation() { ++activationSuspended_; }
    void ResumeActivation();
    void SetSceneOfSubtree(GameObject* go, int sceneHandle);

    /// Destroys `object` at the end of the frame (its subtree reads as pending at once).
    void QueueDestroy(Object* object);
    /// Queues `object` for destruction once game time reaches `due`.
    void DestroyAt(Object* object, double due) { delayedDestroys_.push_back({Ref<Object>(object), due}); }
    /// Queues the delayed destructions due at game time `now`.
    void QueueDueDestroys(double now);
    void FlushDestroyQueue();
    void DestroyObjectNow(GameObject* go);
    /// Destroys every root of the scene `sceneHandle`, in creation order.
    void DestroyScene(int sceneHandle);
    /// Destroys everything (a reset) and empties the queues.
    void Reset();

private:
    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };
    void DestroyComponentNow(Component* c);
    void MarkSubtreePending(GameObject* go);
    // Takes a destroyed script off the frame lists in place (its entries become null); the lists
    // close up in one pass, in order, once the destruction in progress is done (CloseListGaps).
    void ForgetBehaviour(MonoBehaviour* mb);
    void CloseListGaps();
    void CompactObjects();
    void DestroyAllObjects();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<MonoBehaviour*> behaviours_;
    std::vector<MonoBehaviour*> updaters_, fixedUpdaters_, lateUpdaters_;
    std::size_t listGaps_ = 0;
    std::vector<Ref<MonoBehaviour>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    int activationSuspended_ = 0;
    std::vector<Ref<GameObject>> awaitingActivation_;
    bool tearingDown_ = false;
};

}  // namespace engine
