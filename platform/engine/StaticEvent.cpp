#include "platform/engine/StaticEvent.h"

#include "platform/engine/EngineState.h"

namespace engine {

// Registers the event's address with the engine's hooks from construction until destruction.
StaticEvent::StaticEvent() {
    EngineState::Get().hooks.AddStaticEvent(this);
}

StaticEvent::~StaticEvent() {
    EngineState::Get().hooks.RemoveStaticEvent(this);
}

}  // namespace engine
