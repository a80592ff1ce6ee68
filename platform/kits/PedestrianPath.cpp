/*
 * Builds a fresh loop from the children's current positions on each call, so a loop taken earlier
 * does not follow later moves.
 */
#include "platform/kits/PedestrianPath.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

#include <vector>

namespace kits {

LoopPath PedestrianPath::Path() const {
    std::vector<engine::Vector3> points;
    for (engine::Transform* child : transform()->children())
        points.push_back(child->position());
    return LoopPath(std::move(points));
}

}  // namespace kits
