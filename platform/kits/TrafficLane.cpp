/*
 * Builds a lane's loop from its child transforms and decides whether the lane may take traffic
 * now.
 */
#include "platform/kits/TrafficLane.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TrafficSystem.h"

namespace kits {

LoopPath TrafficLane::Path() const {
    std::vector<engine::Vector3> points;
    for (engine::Transform* child : transform()->children())
        points.push_back(child->position());
    return LoopPath(std::move(points));
}

bool TrafficLane::isOpen() const {
    if (!gameObject()->activeInHierarchy())
        return false;
    // Without a TrafficSystem among its parents a lane has nothing to wait for, so being active is
    // enough.
    const TrafficSystem* system = GetComponentInParent<TrafficSystem>();
    return !system || system->initialized();
}

}  // namespace kits
