#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// A patrol route: the children of this object, in child order, filled when the group starts.
class WaypointGroup : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> wayPoints;
    /// Editor drawing only; nothing in the running game reads it.
    bool drawWaypoints = true;

    void Start() override;

    /// Refills `wayPoints` from the children.
    void Collect();
    /// The first waypoint, or null when the route is empty.
    [[nodiscard]] engine::Transform* First() const;
    /// Index of `point` in the route, -1 when it is not on it.
    [[nodiscard]] int IndexOf(const engine::Transform* point) const;
    /// The waypoint after number `n`: a closed route loops, an open one turns back at either end
    /// (flipping `countBackwards`). Null when the route is empty.
    [[nodiscard]] engine::Transform* Next(int n, bool closePath, bool& countBackwards) const;
};

}  // namespace game
