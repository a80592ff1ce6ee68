#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

/// The character's on-foot parts: swim particles, the skateboard under his feet, the guns and
/// the equip ability.
void AddOnFootParts(engine::GameObject& character);
/// The open world's on-foot pieces: stamina and the sprint button, the weapon icon, the power
/// panel and the power rigs with their effects, the skateboard, the water and the underwater effect.
void BuildOpenWorldOnFoot(game::MGameController& gc, engine::GameObject* world, engine::GameObject* hud);
/// Registers the sounds of the above.
void RegisterOnFootContent();

}  // namespace content
