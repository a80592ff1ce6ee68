/*
 * Matches pointer events to entries by type and invokes their callbacks in list order.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/engine/MainThread.h"

namespace engine {

EventTrigger::Entry& EventTrigger::Add(EventTriggerType type, ClickEvent::Callback listener) {
    // Built in place, since copying an entry would lose its listener.
    Entry& entry = triggers.emplace_back();
    entry.eventID = type;
    entry.callback.AddListener(std::move(listener));
    return entry;
}

bool EventTrigger::OnPointerDown() {
    return Raise(EventTriggerType::PointerDown);
}

bool EventTrigger::OnPointerUp() {
    return Raise(EventTriggerType::PointerUp);
}

bool EventTrigger::Raise(EventTriggerType type) {
    AssertMainThread("EventTrigger");
    if (!isActiveAndEnabled())
        return false;
    // By index over the count taken first: an entry may add entries while it runs.
    const std::size_t n = triggers.size();
    // With two entries, one added by the first waits for the next event; the size check covers
    // entries removed meanwhile.
    for (std::size_t i = 0; i < n && i < triggers.size(); ++i) {
        if (triggers[i].eventID == type)
            triggers[i].callback.Invoke();
    }
    // True even when no entry matched the type.
    return true;
}

}  // namespace engine
