#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"

namespace kits {

/// The character-controller package's event bus on one character: named, argument-less events
/// (the animator's events such as "OnAnimatorEnteredVehicle" arrive here). Handlers are keyed by
/// an owner so a component can remove its own. Main thread only.
class CharacterEventBus : public engine::MonoBehaviour {
public:
    /// Adds `handler` for `eventName`; `owner` identifies it for Unregister (may be null).
    void Register(std::string_view eventName, const void* owner, std::function<void()> handler);
    /// Removes every handler `owner` added for `eventName`.
    void Unregister(std::string_view eventName, const void* owner);
    /// Runs a snapshot of the handlers of `eventName` in registration order, so handlers may
    /// register or unregister while it runs.
    void Execute(std::string_view eventName);

private:
    struct Entry {
        std::string eventName;
        const void* owner;
        std::function<void()> handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace kits
