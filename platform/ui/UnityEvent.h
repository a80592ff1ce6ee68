#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {

/// An argument-less UI event (a button's click). Two kinds of listener:
/// - persistent bindings, as set up in the editor: an operation name on a target script, called
///   through the target's registered methods while the target exists; they survive
///   RemoveAllListeners and are copied when the owning component is cloned;
/// - runtime listeners added from code, removable by id or all at once, not copied.
/// Invoke runs a snapshot: persistent bindings first (in binding order), then runtime listeners
/// (in order added), so listeners may add or remove listeners while it runs; one removed during
/// the run still runs this time. Main thread only.
class UnityEvent {
public:
    UnityEvent() = default;
    /// Copies the persistent bindings only (runtime listeners belong to the original's code).
    UnityEvent(const UnityEvent& other) : persistent_(other.persistent_) {}
    UnityEvent& operator=(const UnityEvent& other);

    /// Adds a runtime listener; returns its id (never 0) for RemoveListener.
    int AddListener(std::function<void()> listener);
    /// Removes the runtime listener with that id; unknown ids are ignored.
    void RemoveListener(int id);
    /// Removes every runtime listener; persistent bindings stay.
    void RemoveAllListeners();
    /// Calls the persistent bindings, then the runtime listeners.
    void Invoke();

    /// Binds `operation` of `target` (called with target->CallMethod(operation)). The call is
    /// skipped once the target is destroyed; an operation the target never registered logs an error.
    void AddPersistentListener(MonoBehaviour* target, std::string operation);
    /// Binds an operation that takes an editor-set argument: `call` runs (while `target` exists)
    /// in place of CallMethod, e.g. [panel] { panel->qualitysetting(2); }. `operation` names it.
    void AddPersistentListener(MonoBehaviour* target, std::string operation, std::function<void()> call);
    /// Removes every persistent binding (content rebuilding a button; the game never does this).
    void RemoveAllPersistentListeners() { persistent_.clear(); }

    /// Operation names of the persistent bindings, in binding order (also those whose target is gone).
    [[nodiscard]] std::vector<std::string> boundOperations() const;
    /// Number of runtime listeners.
    [[nodiscard]] int listenerCount() const { return static_cast<int>(listeners_.size()); }
    /// Number of persistent bindings.
    [[nodiscard]] int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }

private:
    struct Persistent {
        Ref<MonoBehaviour> target;
        std::string operation;
        std::function<void()> call;  // empty: CallMethod(operation)
    };
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Persistent> persistent_;
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
