/*
 * Builds a fixed table of 32 distances, six of them between 120 and 400, and hands it over once at
 * start; without a camera nothing happens.
 */
#include "flow/LayerCull.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace game {

std::array<float, 32> LayerCull::Distances() {
    std::array<float, 32> distances{};
    distances[20] = 120;
    distances[21] = 200;
    distances[26] = 400;
    distances[27] = 200;
    distances[28] = 120;
    distances[29] = 120;
    return distances;
}

void LayerCull::Start() {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->SetLayerCullDistances(Distances());
}

}  // namespace game
