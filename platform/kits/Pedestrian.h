#pragma once

#include <memory>

#include "platform/engine/CachedComponent.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/kits/LoopPath.h"

namespace engine {
class Rigidbody;
}

namespace kits {

class Health;

/// A pedestrian of the pedestrian system: walks its pavement loop at `walkSpeed` in the fixed
/// step, in either direction, until told to stop or its Health (when it has one) runs out.
///
/// Its body (a Rigidbody on its object, when it has one) is dynamic and kept upright while it
/// walks, so a car that hits it loses a little speed instead of stopping dead. When its health runs
/// out it falls: the object moves to `downLayer` (which the content keeps out of the vehicles' and
/// walkers' way), gravity takes the body and it topples and lies on the ground. The pedestrian
/// system brings it back (Revive) after a while. Main thread only.
class Pedestrian : public engine::MonoBehaviour {
public:
    /// Metres per second.
    float walkSpeed = 1.3f;
    /// Layer of a fallen pedestrian; -1 keeps its layer.
    int downLayer = -1;

    /// Puts the pedestrian `distanceAlong` metres along `path`, facing its way, and walks on.
    /// A null or empty path is ignored.
    void Walk(std::shared_ptr<const LoopPath> path, float distanceAlong, bool reverse);
    void StopWalking() { path_.reset(); }
    /// Has a path and is alive (it may still be disabled or inactive).
    [[nodiscard]] bool walking() const;
    /// Current speed in metres per second: walkSpeed while walking and enabled, else 0.
    [[nodiscard]] float speed() const;
    [[nodiscard]] float distanceAlong() const { return distance_; }
    /// Fallen: its health ran out and it lies where it fell.
    [[nodiscard]] bool isDown() const { return down_; }
    /// Seconds of game time since it fell (0 while up).
    [[nodiscard]] float downTime() const { return downTime_; }
    /// Stands a fallen pedestrian up again, healed, with its layer and upright body back; it walks
    /// again once given a path (Walk).
    void Revive();

    void FixedUpdate() override;

private:
    [[nodiscard]] bool alive() const;
    void Place();
    void Fall();
    void HoldBody(bool upright);

    std::shared_ptr<const LoopPath> path_;
    float distance_ = 0.0f;
    bool reverse_ = false;
    bool down_ = false;
    float downTime_ = 0.0f;
    int upLayer_ = 0;
    engine::CachedComponent<Health> health_;
    engine::CachedComponent<engine::Rigidbody> body_;
};

}  // namespace kits
