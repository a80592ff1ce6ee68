#pragma once

#include <array>

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Gives the camera on its object short cull distances for the layers of small props and
/// details; every other layer keeps the far plane.
class LayerCull : public engine::MonoBehaviour {
public:
    void Start() override;

    /// The distances set on the camera, indexed by layer (0 = far plane).
    [[nodiscard]] static std::array<float, 32> Distances();
};

}  // namespace game
