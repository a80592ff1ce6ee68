/*
 * Checks the thread, then passes each query to the shared NavWorld, repacking a found point as a
 * NavMeshHit.
 */
#include "platform/nav/NavMesh.h"

#include "platform/engine/MainThread.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"

namespace engine {

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    AssertMainThread("NavMesh::SamplePosition");
    // Cleared before the search, so a miss leaves nothing from an earlier call in a reused hit.
    hit = NavMeshHit{};
    Vector3 found;
    int area = 0;
    if (!NavWorld::Get().Nearest(sourcePosition, maxDistance, areaMask, found, area))
        return false;
    // The distance is measured in three dimensions, so a height difference to the mesh counts too.
    hit = NavMeshHit{
        .position = found, .distance = Vector3::Distance(found, sourcePosition), .area = area, .hit = true};
    return true;
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    AssertMainThread("NavMesh::CalculatePath");
    return NavWorld::Get().Path(sourcePosition, targetPosition, areaMask, path);
}

}  // namespace engine
