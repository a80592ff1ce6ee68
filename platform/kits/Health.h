#pragma once

#include "platform/engine/Engine.h"

namespace kits {

/// The character-controller package's health component, as small as the open world needs it so
/// far: the character's health and shield in hit points.
class Health : public engine::MonoBehaviour {
public:
    float health = 100.0f;
    float shield = 0.0f;
};

}  // namespace kits
