#pragma once

#include "platform/engine/Engine.h"

namespace kits {

/// The minimap package's camera marker, carried by each character: the renderer draws the map
/// around the object that holds it.
class MinimapCamera : public engine::MonoBehaviour {};

}  // namespace kits
