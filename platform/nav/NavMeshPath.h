#pragma once

#include <vector>

#include "platform/engine/Vector3.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

/// A path found on the navigation mesh: the corners to walk through, start and end included.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
