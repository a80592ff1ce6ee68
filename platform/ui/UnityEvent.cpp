/*
 * Stores and raises an argument-less event with two lists of listeners. Persistent bindings name
 * an operation on a target and travel with a copy; runtime listeners are plain callbacks known by
 * id and stay behind. Invoke works on copies of both lists, bindings first.
 */
#include "platform/ui/UnityEvent.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"

namespace engine {

UnityEvent& UnityEvent::operator=(const UnityEvent& other) {
    if (this != &other) {
        persistent_ = other.persistent_;
        // Assignment also drops the listeners this event had, while nextId_ keeps counting, so
        // their old ids are not handed out again.
        listeners_.clear();
    }
    return *this;
}

int UnityEvent::AddListener(std::function<void()> listener) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void UnityEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UnityEvent::RemoveAllListeners() {
    listeners_.clear();
}

void UnityEvent::Invoke() {
    AssertMainThread("UnityEvent.Invoke");
    // Without these copies, a listener that adds or removes another would invalidate the loops'
    // iterators.
    auto persistent = persistent_;
    auto listeners = listeners_;
    for (auto& p : persistent) {
        // Looked up just before each call, so a target destroyed by an earlier listener is
        // skipped.
        MonoBehaviour* target = p.target.Get();
        if (!target)
            continue;
        if (p.call) {
            p.call();
        } else if (!target->CallMethod(p.operation)) {
            Debug::LogError("UI binding: " + target->gameObject()->name() + " has no operation " +
                            p.operation);
        }
    }
    for (auto& l : listeners) {
        // Calling an empty std::function would throw.
        if (l.fn)
            l.fn();
    }
}

void UnityEvent::AddPersistentListener(MonoBehaviour* target, std::string operation) {
    // The null callback is what sends Invoke to CallMethod.
    persistent_.push_back({target, std::move(operation), nullptr});
}

void UnityEvent::AddPersistentListener(MonoBehaviour* target, std::string operation,
                                       std::function<void()> call) {
    persistent_.push_back({target, std::move(operation), std::move(call)});
}

std::vector<std::string> UnityEvent::boundOperations() const {
    std::vector<std::string> out;
    out.reserve(persistent_.size());
    for (auto& p : persistent_)
        out.push_back(p.operation);
    return out;
}

}  // namespace engine
