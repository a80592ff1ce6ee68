#pragma once

#include "platform/nav/NavMeshHit.h"

namespace engine {

/// Queries on the navigation mesh of the loaded scenes (every enabled NavMeshSurface on an active
/// object). Main thread only.
class NavMesh {
public:
    /// Area mask of every area.
    static constexpr int AllAreas = -1;
    /// The mesh point nearest to `sourcePosition` on an area in `areaMask`, if it lies within
    /// `maxDistance` metres: true and `hit` filled; otherwise false and `hit` reset.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
};

}  // namespace engine
