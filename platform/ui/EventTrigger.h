#pragma once

#include <deque>

#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// The pointer events an EventTrigger answers.
enum class EventTriggerType { PointerDown, PointerUp };

/// Calls its entries when a finger goes down on, or lifts from, its object (the UI element it sits
/// on). Only while the component is enabled on an active object: a hidden element hears nothing,
/// so a finger lifted after its element was hidden raises no pointer-up. Main thread only.
class EventTrigger : public MonoBehaviour {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        /// Runtime listeners are not copied with the component (as with every UiEvent).
        ClickEvent callback;
    };

    /// The entries, in the order they are called; code appends to it. A deque: growing it never
    /// copies an entry (a copied UiEvent drops its runtime listeners).
    std::deque<Entry> triggers;

    /// Adds an entry calling `listener` on `type`; returns the new entry.
    Entry& Add(EventTriggerType type, ClickEvent::Callback listener);

    /// A finger went down on the object: runs the PointerDown entries. False when not active and enabled.
    bool OnPointerDown();
    /// The finger lifted: runs the PointerUp entries. False when not active and enabled.
    bool OnPointerUp();

private:
    bool Raise(EventTriggerType type);
};

}  // namespace engine
