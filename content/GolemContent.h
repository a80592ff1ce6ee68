#pragma once

#include "platform/engine/Fwd.h"

namespace content {

/// The giant golem, "GiantGolem" (tag "Golem"), roaming the open world from the south-west:
/// 1000 hit points in its health and attribute components, a stomping foot, an attack clip whose
/// stomp lands 1.2 s into each 2 s loop, and its health bar `HealthBarFiller` above it.
void BuildOpenWorldGolem(engine::GameObject* world);

}  // namespace content
