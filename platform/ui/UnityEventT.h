#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {

/// A UI event with one argument (a slider's value, a toggle's state, an input field's text).
/// Same rules as UnityEvent: persistent bindings (kept by RemoveAllListeners, copied with the
/// component) run first, then runtime listeners, over a snapshot. Main thread only.
template <class T>
class UnityEventT {
public:
    UnityEventT() = default;
    /// Copies the persistent bindings only.
    UnityEventT(const UnityEventT& other) : persistent_(other.persistent_) {}
    UnityEventT& operator=(const UnityEventT& other) {
        if (this != &other) {
            persistent_ = other.persistent_;
            listeners_.clear();
        }
        return *this;
    }

    /// Adds a runtime listener; returns its id (never 0) for RemoveListener.
    int AddListener(std::function<void(T)> listener) {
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

    /// Calls the persistent bindings, then the runtime listeners, with `value`.
    void Invoke(T value) {
        AssertMainThread("UnityEvent.Invoke");
        auto persistent = persistent_;
        auto listeners = listeners_;
        for (auto& p : persistent) {
            MonoBehaviour* target = p.target.Get();
            if (!target)
                continue;
            if (p.call) {
                p.call(value);
            } else if (!target->CallMethod(p.operation)) {
                Debug::LogError("UI binding: " + target->gameObject()->name() + " has no operation " +
                                p.operation);
            }
        }
        for (auto& l : listeners) {
            if (l.fn)
                l.fn(value);
        }
    }

    /// Binds an argument-less operation of `target` (the value is not passed; the operation reads
    /// it from the control). Skipped once the target is destroyed.
    void AddPersistentListener(MonoBehaviour* target, std::string operation) {
        persistent_.push_back({target, std::move(operation), nullptr});
    }
    /// Binds an operation that receives the value, e.g. [dialog](float v) { dialog->ChangeVolume(v); }.
    /// `call` runs only while `target` exists; `operation` names the binding.
    void AddPersistentListener(MonoBehaviour* target, std::string operation, std::function<void(T)> call) {
        persistent_.push_back({target, std::move(operation), std::move(call)});
    }
    void RemoveAllPersistentListeners() { persistent_.clear(); }

    /// Operation names of the persistent bindings, in binding order.
    [[nodiscard]] std::vector<std::string> boundOperations() const {
        std::vector<std::string> out;
        for (auto& p : persistent_)
            out.push_back(p.operation);
        return out;
    }
    /// Number of runtime listeners.
    [[nodiscard]] int listenerCount() const { return static_cast<int>(listeners_.size()); }
    [[nodiscard]] int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }

private:
    struct Persistent {
        Ref<MonoBehaviour> target;
        std::string operation;
        std::function<void(T)> call;
    };
    struct Listener {
        int id;
        std::function<void(T)> fn;
    };
    std::vector<Persistent> persistent_;
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
