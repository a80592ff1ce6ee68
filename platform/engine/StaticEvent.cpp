#include "platform/engine/StaticEvent.h"

#include "platform/engine/EngineState.h"

namespace engine {

StaticEvent::StaticEvent() {
    EngineState::Get().staticEvents.push_back(this);
}

StaticEvent::~StaticEvent() {
    std::erase(EngineState::Get().staticEvents, this);
}

}  // namespace engine
