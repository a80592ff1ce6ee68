#pragma once

#include "platform/engine/Component.h"
#include "platform/kits/LoopPath.h"

namespace kits {

/// One lane of the road network: a loop through its child transforms in child order, driven in
/// that order. Main thread only.
class TrafficLane : public engine::Component {
public:
    /// The lane's route from the children's world positions (empty with fewer than two children).
    [[nodiscard]] LoopPath Path() const;
    /// Traffic may be placed on the lane: its object is active in the hierarchy and the traffic
    /// system above it (when there is one) has been initialised.
    [[nodiscard]] bool isOpen() const;
};

}  // namespace kits
