#pragma once

#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"

namespace engine {

/// A triangle mesh in the collider's local space. Without a body it collides as its triangles,
/// one-sided for casts: a triangle is hit from the side where its corners run clockwise. On a body
/// (kinematic or not), or with `convex` set, it collides as the convex hull of its vertices. A mesh
/// with no triangles takes no part in the world.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}

    /// Replaces the mesh. `triangles` holds three vertex indices per triangle; a triangle with an
    /// index out of range is dropped (logged once per call).
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    [[nodiscard]] const std::vector<Vector3>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }
    [[nodiscard]] bool convex() const { return convex_; }
    void SetConvex(bool convex);

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

}  // namespace engine
