#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

/// The story campaign in the open world: the call schedule and its call button, the buildings the
/// agents stand behind, and the nine levels, each a hidden root with its part-1 point (agent,
/// briefing, file and start button) and its part 2 (script, cut-scene, enemies on patrol routes,
/// targets, the truck and parking point, the hostage and rescue point, the medi-box).
void BuildOpenWorldStory(game::MGameController& gc, engine::GameObject* world);

}  // namespace content
