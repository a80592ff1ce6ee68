#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace kits {

/// The character-controller package's start-location marker: a spot beside a vehicle where the
/// character stands before it plays the entering animation, and where it stands after leaving.
/// Its transform gives the position and the facing.
class AbilityStartLocation : public engine::MonoBehaviour {};

}  // namespace kits
