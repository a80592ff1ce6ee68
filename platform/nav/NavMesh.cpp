#include "platform/nav/NavMesh.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/nav/NavMeshSurface.h"

namespace engine {

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    AssertMainThread("NavMesh::SamplePosition");
    hit = NavMeshHit{};
    bool found = false;
    for (NavMeshSurface* surface : Object::FindObjectsOfType<NavMeshSurface>()) {
        if (!surface->enabled())
            continue;
        Vector3 nearest;
        int area = 0;
        if (!surface->Nearest(sourcePosition, areaMask, nearest, area))
            continue;
        const float distance = Vector3::Distance(nearest, sourcePosition);
        if (distance > maxDistance || (found && distance >= hit.distance))
            continue;
        hit = NavMeshHit{.position = nearest, .distance = distance, .area = area, .hit = true};
        found = true;
    }
    return found;
}

}  // namespace engine
