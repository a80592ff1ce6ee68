#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace kits {

/// The NPC combat AI package's events, bound in the scene by operation name (persistent bindings
/// of UiEvent, copied with the template): `attackEvent` is raised every frame the character attacks
/// (the game paces its own shots), `deathEvent` once when it dies. Main thread only.
class JaspenAIEventsManager : public engine::MonoBehaviour {
public:
    engine::UiEvent<> attackEvent;
    engine::UiEvent<> deathEvent;
};

}  // namespace kits
