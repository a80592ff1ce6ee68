#pragma once

#include "platform/engine/Vector3.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace engine {

/// Queries on the navigation mesh of the loaded scenes: built from every enabled NavMeshSurface's
/// areas and the static colliders standing on them. Main thread only.
class NavMesh {
public:
    /// Area mask of every area.
    static constexpr int AllAreas = -1;
    /// The mesh point nearest to `sourcePosition` on an area in `areaMask`, if it lies within
    /// `maxDistance` metres: true and `hit` filled; otherwise false and `hit` reset.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    /// A path over areas in `areaMask` between the mesh points nearest `sourcePosition` and
    /// `targetPosition` (partial if the target cannot be reached). False, path invalid, when either
    /// end is off the mesh.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
};

}  // namespace engine
