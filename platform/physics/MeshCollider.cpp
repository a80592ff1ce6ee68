/*
 * Filters incoming triangle indices against the vertex list, stores the mesh and asks for a shape
 * rebuild.
 */
#include "platform/physics/MeshCollider.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Vector3.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    std::vector<int> kept;
    kept.reserve(triangles.size());
    int dropped = 0;
    auto valid = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < vertices.size(); };
    // Rounds down to whole triples: 8 indices give 8 - 2 = 6, so i + 2 stays in range and the last
    // two are left out.
    std::size_t whole = triangles.size() - triangles.size() % 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        if (valid(triangles[i]) && valid(triangles[i + 1]) && valid(triangles[i + 2])) {
            kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
        } else {
            ++dropped;
        }
    }
    if (dropped > 0 || whole != triangles.size()) {
        Debug::LogError("MeshCollider '" + name() + "': dropped " + std::to_string(dropped) +
                        " triangle(s) with an index out of range" +
                        (whole != triangles.size() ? " and a trailing partial triangle." : "."));
    }
    // Moved only after the loop, because `valid` reads vertices.size() through a reference.
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    // An unchanged flag returns early and spares the rebuild.
    if (convex_ == convex) {
        return;
    }
    convex_ = convex;
    ShapeChanged();
}

}  // namespace engine
