#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace kits {

/// The minimap package's camera marker, carried by each character: the renderer draws the map
/// around the object that holds it.
class MinimapCamera : public engine::MonoBehaviour {};

}  // namespace kits
