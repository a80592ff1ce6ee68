#pragma once

#include "platform/engine/Behaviour.h"

namespace kits {

/// A terrain: holds the level-of-detail setting the game tunes by device memory.
class Terrain : public engine::Behaviour {
public:
    /// Height-map pixel error: how far (in screen pixels) the terrain may deviate from its
    /// height map before more detail is drawn; higher is cheaper.
    float heightmapPixelError = 5.0f;
};

}  // namespace kits
