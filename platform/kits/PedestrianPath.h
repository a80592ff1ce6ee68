#pragma once

#include "platform/engine/Component.h"
#include "platform/kits/LoopPath.h"

namespace kits {

/// A pavement loop of the pedestrian system, through its child transforms in child order.
/// Main thread only.
class PedestrianPath : public engine::Component {
public:
    /// The loop from the children's world positions (empty with fewer than two children).
    [[nodiscard]] LoopPath Path() const;
};

}  // namespace kits
