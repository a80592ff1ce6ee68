#pragma once

#include "platform/engine/Fwd.h"

namespace content {

/// The open world's street props east of the spawn point: a bin and a cone the player or a car can
/// knock over (they stand up again 7 s later), a street lamp that lights when the player arrives, the
/// pond's running surface and a scrolling arrow sign on the north pavement.
void BuildOpenWorldProps(engine::GameObject* world);

}  // namespace content
