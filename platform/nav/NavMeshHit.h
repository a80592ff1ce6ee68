#pragma once

#include "platform/engine/Vector3.h"

namespace engine {

/// Where a navigation-mesh query found the mesh.
struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;  ///< metres from the query point
    int area = 0;           ///< area index of the mesh part found (0 = walkable)
    bool hit = false;
};

}  // namespace engine
