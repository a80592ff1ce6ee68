/*
 * Finds the closest point on a surface's flat rectangles by clamping the query point into each
 * rectangle allowed by the mask and keeping the smallest squared distance.
 */
#include "platform/nav/NavMeshSurface.h"
#include "platform/engine/Vector3.h"

#include <algorithm>

namespace engine {

bool NavMeshSurface::Nearest(const Vector3& point, int areaMask, Vector3& nearest, int& area) const {
    bool found = false;
    float best = 0.0f;
    for (const NavMeshRect& r : rects) {
        if (r.area < 0 || r.area > 31 || (areaMask & (1 << r.area)) == 0)
            continue;
        // A rectangle's corners may be given in either order; std::clamp needs low before high.
        const Vector3 candidate{std::clamp(point.x, std::min(r.minX, r.maxX), std::max(r.minX, r.maxX)),
                                r.height,
                                std::clamp(point.z, std::min(r.minZ, r.maxZ), std::max(r.minZ, r.maxZ))};
        const float d = (candidate - point).sqrMagnitude();
        // On a tie the earlier rectangle stays.
        if (!found || d < best) {
            found = true;
            best = d;
            nearest = candidate;
            area = r.area;
        }
    }
    return found;
}

}  // namespace engine
