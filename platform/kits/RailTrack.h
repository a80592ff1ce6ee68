#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The railroad package's track: a closed loop of rail through `points` (metres, in the track
/// object's local space, joined in order and back to the first). A locomotive runs along it.
class RailTrack : public engine::Component {
public:
    /// At least two points make a track; fewer give a track of length 0.
    std::vector<engine::Vector3> points;

    /// The loop's length in metres.
    [[nodiscard]] float length() const;
    /// The world point `distance` metres along the loop from its first point (wrapped both ways).
    [[nodiscard]] engine::Vector3 PointAt(float distance) const;
    /// The world direction of travel there (unit length; forward without a track).
    [[nodiscard]] engine::Vector3 DirectionAt(float distance) const;

private:
    /// The segment `distance` falls on and how far into it, in world space.
    void Locate(float distance, engine::Vector3& from, engine::Vector3& to, float& into) const;
};

}  // namespace kits
