#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {

namespace ui_event_detail {
/// Checks that a UI event is raised on the main thread.
void CheckMainThread();
/// Calls `operation` on `target` through its registered methods; logs an error when it has none.
void CallByName(MonoBehaviour* target, const std::string& operation);
}  // namespace ui_event_detail

/// A UI event: a button's click (ClickEvent, no argument) or a control's new value (ValueEvent<T>:
/// a slider's value, a toggle's state, an input field's text). Two kinds of listener:
/// - persistent bindings, as set up in the scene editor: an operation name on a target script, called
///   through the target's registered methods while the target exists; they survive
///   RemoveAllListeners and are copied when the owning component is cloned;
/// - runtime listeners added from code, removable by id or all at once, not copied.
/// Invoke runs a snapshot: persistent bindings first (in binding order), then runtime listeners
/// (in order added), so listeners may add or remove listeners while it runs; one removed during
/// the run still runs this time. Main thread only.
template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    UiEvent() = default;
    /// Copies the persistent bindings only (runtime listeners belong to the code that added them).
    UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            persistent_ = other.persistent_;
            listeners_.clear();
        }
        return *this;
    }

    /// Adds a runtime listener; returns its id (never 0) for RemoveListener.
    int AddListener(Callback listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    /// Removes the runtime listener with that id; unknown ids are ignored.
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    /// Removes every runtime listener; persistent bindings stay.
    void RemoveAllListeners() { listeners_.clear(); }

    /// Calls the persistent bindings, then the runtime listeners, with `args`.
    void Invoke(Args... args) {
        ui_event_detail::CheckMainThread();
        auto persistent = persistent_;
        auto listeners = listeners_;
        for (auto& p : persistent) {
            MonoBehaviour* target = p.target.Get();
            if (!target)
                continue;
            if (p.call)
                p.call(args...);
            else
                ui_event_detail::CallByName(target, p.operation);
        }
        for (auto& l : listeners) {
            if (l.fn)
                l.fn(args...);
        }
    }

    /// Binds the argument-less operation `operation` of `target` (called with
    /// target->CallMethod(operation); a value event's value is not passed, the operation reads it from
    /// the control). Skipped once the target is destroyed; an unregistered operation logs an error.
    void AddPersistentListener(MonoBehaviour* target, std::string operation) {
        persistent_.push_back({target, std::move(operation), nullptr});
    }
    /// Binds an operation that takes an editor-set argument or the event's value: `call` runs (while
    /// `target` exists) in place of CallMethod, e.g. [panel] { panel->qualitysetting(2); } or
    /// [dialog](float v) { dialog->ChangeVolume(v); }. `operation` names the binding.
    void AddPersistentListener(MonoBehaviour* target, std::string operation, Callback call) {
        persistent_.push_back({target, std::move(operation), std::move(call)});
    }
    /// Removes every persistent binding (content rebuilding a control; the game never does this).
    void RemoveAllPersistentListeners() { persistent_.clear(); }

    /// Operation names of the persistent bindings, in binding order (also those whose target is gone).
    [[nodiscard]] std::vector<std::string> boundOperations() const {
        std::vector<std::string> out;
        out.reserve(persistent_.size());
        for (auto& p : persistent_)
            out.push_back(p.operation);
        return out;
    }
    /// Number of runtime listeners.
    [[nodiscard]] int listenerCount() const { return static_cast<int>(listeners_.size()); }
    /// Number of persistent bindings.
    [[nodiscard]] int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }

private:
    struct Persistent {
        Ref<MonoBehaviour> target;
        std::string operation;
        Callback call;  // empty: CallMethod(operation)
    };
    struct Listener {
        int id;
        Callback fn;
    };
    std::vector<Persistent> persistent_;
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

/// A button's click.
using ClickEvent = UiEvent<>;
/// A control's new value.
template <class T>
using ValueEvent = UiEvent<T>;

}  // namespace engine
