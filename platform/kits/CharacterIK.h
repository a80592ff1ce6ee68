#pragma once

#include "platform/engine/Behaviour.h"

namespace kits {

/// The character-controller package's own IK (look direction, feet on the ground). Headless it
/// places nothing; games switch it off while something else holds the limbs.
class CharacterIK : public engine::Behaviour {};

}  // namespace kits
