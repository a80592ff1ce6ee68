#pragma once

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/kits/LoopPath.h"

namespace kits {

/// A pedestrian of the pedestrian system: walks its pavement loop at `walkSpeed` in the fixed
/// step, in either direction, until told to stop or its Health (when it has one) runs out.
/// Main thread only.
class Pedestrian : public engine::MonoBehaviour {
public:
    /// Metres per second.
    float walkSpeed = 1.3f;

    /// Puts the pedestrian `distanceAlong` metres along `path`, facing its way, and walks on.
    /// A null or empty path is ignored.
    void Walk(std::shared_ptr<const LoopPath> path, float distanceAlong, bool reverse);
    void StopWalking() { path_.reset(); }
    /// Has a path and is alive (it may still be disabled or inactive).
    [[nodiscard]] bool walking() const;
    /// Current speed in metres per second: walkSpeed while walking and enabled, else 0.
    [[nodiscard]] float speed() const;
    [[nodiscard]] float distanceAlong() const { return distance_; }

    void FixedUpdate() override;

private:
    [[nodiscard]] bool alive() const;
    void Place();

    std::shared_ptr<const LoopPath> path_;
    float distance_ = 0.0f;
    bool reverse_ = false;
};

}  // namespace kits
