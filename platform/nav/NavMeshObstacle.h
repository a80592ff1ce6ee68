#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace engine {

/// A box that agents walk around. With `carving` on, its footprint is cut out of the walkable
/// surface (the mesh is rebuilt when a carving obstacle appears, moves or goes). Main thread only.
class NavMeshObstacle : public Behaviour {
public:
    /// Centre and size of the box in the object's space (metres); the box is axis-aligned.
    Vector3 center{};
    Vector3 size{1.0f, 1.0f, 1.0f};
    bool carving = true;
};

}  // namespace engine
