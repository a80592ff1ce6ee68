#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/kits/SplinePath.h"

namespace kits {

/// Moves its object along a SplinePath at a steady speed in game time, facing the way it goes (or
/// a target, when one is set). It stops at the end of the path unless it loops. Main thread only.
class SplineFollower : public engine::MonoBehaviour {
public:
    /// The path to follow; a change takes effect at the next StartFollowing.
    engine::Ref<SplinePath> path;
    /// Metres per second of game time along the path.
    float speed = 6.0f;
    /// Start again from the beginning at the end instead of stopping there.
    bool loop = false;
    /// When set, the object faces this transform instead of the way it goes.
    engine::Ref<engine::Transform> lookAt;

    /// Puts the object at the start of `path` and follows it from there (a path read afresh, so
    /// points moved since count). Nothing without a path.
    void StartFollowing();
    /// Stops where it is.
    void StopFollowing() { following_ = false; }
    [[nodiscard]] bool isFollowing() const { return following_; }
    /// Metres travelled along the path since the start.
    [[nodiscard]] float distance() const { return distance_; }
    /// Share of the path travelled, 0 to 1 (0 without a path).
    [[nodiscard]] float progress() const;

    void Update() override;

private:
    void Place();

    bool following_ = false;
    float distance_ = 0.0f;
};

}  // namespace kits
