#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace engine {

/// One flat walkable rectangle of a navigation surface, in world coordinates (metres).
struct NavMeshRect {
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
    float height = 0.0f;  ///< world y of the walkable floor
    int area = 0;         ///< area index (0 = walkable, masked by 1 << area)
};

/// The walkable surface of a scene, baked in the editor: flat rectangles the agents and the
/// queries of NavMesh use while the component is enabled on an active object. Main thread only.
class NavMeshSurface : public Behaviour {
public:
    std::vector<NavMeshRect> rects;

    /// The nearest point of the rectangles whose area is in `areaMask`; false when none is set.
    [[nodiscard]] bool Nearest(const Vector3& point, int areaMask, Vector3& nearest, int& area) const;
};

}  // namespace engine
