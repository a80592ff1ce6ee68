/*
 * Keeps all handlers in one list, scanned by event name; registering the same handler twice makes
 * it run twice.
 */
#include "platform/kits/CharacterEventBus.h"

#include <algorithm>

namespace kits {

void CharacterEventBus::Register(std::string_view eventName, const void* owner,
                                 std::function<void()> handler) {
    entries_.push_back({std::string(eventName), owner, std::move(handler)});
}

void CharacterEventBus::Unregister(std::string_view eventName, const void* owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.eventName == eventName; });
}

void CharacterEventBus::Execute(std::string_view eventName) {
    // Copies keep the loop valid if entries_ changes; a handler removed during the run is still
    // called.
    std::vector<std::function<void()>> snapshot;
    for (const Entry& e : entries_) {
        if (e.eventName == eventName)
            snapshot.push_back(e.handler);
    }
    for (auto& handler : snapshot)
        handler();
}

}  // namespace kits
