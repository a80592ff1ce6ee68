#pragma once

#include <memory>

#include "platform/engine/CachedComponent.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/kits/LoopPath.h"

namespace engine {
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace kits {

class Health;

/// A pedestrian of the pedestrian system: walks its pavement loop at `walkSpeed`, in either
/// direction, until told to stop or its Health (when it has one) runs out.
///
/// With a NavMeshAgent on its object and the loop on the navigation mesh, the agent walks it: it
/// steers for a point a few metres on along its loop, so it goes round other walkers, the player and
/// what stands on the pavement and then rejoins its loop, and its progress along the loop is where
/// its body is. Without an agent or a mesh, or where its loop runs off the mesh, it is placed along
/// the loop each fixed step.
///
/// Its body (a Rigidbody on its object, when it has one) is dynamic and kept upright while it
/// walks, so a car that hits it loses a little speed instead of stopping dead. When its health runs
/// out it falls: the object moves to `downLayer` (which the content keeps out of the vehicles' and
/// walkers' way), gravity takes the body and it topples and lies on the ground. The pedestrian
/// system brings it back (Revive) after a while; it keeps its loop meanwhile and, revived, walks
/// back to it from where it lay. Main thread only.
class Pedestrian : public engine::MonoBehaviour {
public:
    /// Metres per second.
    float walkSpeed = 1.3f;
    /// Layer of a fallen pedestrian; -1 keeps its layer.
    int downLayer = -1;

    /// Puts the pedestrian `distanceAlong` metres along `path`, facing its way, and walks on.
    /// A null or empty path is ignored.
    void Walk(std::shared_ptr<const LoopPath> path, float distanceAlong, bool reverse);
    /// Drops the loop: it stands where it is.
    void StopWalking();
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
    /// back to its loop from where it lay (Walk puts it elsewhere).
    void Revive();
    /// Its agent walks it now (false while it is placed along its loop).
    [[nodiscard]] bool onNavMesh() const;

    void FixedUpdate() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool alive() const;
    void Place();
    bool Steer();
    void AgentOff();
    void Fall();
    void HoldBody(bool upright);

    std::shared_ptr<const LoopPath> path_;
    float distance_ = 0.0f;
    bool reverse_ = false;
    bool down_ = false;
    float downTime_ = 0.0f;
    int upLayer_ = 0;
    // The loop distance of the point its agent was last sent to; unset until it is sent.
    float targetAlong_ = 0.0f;
    bool targeted_ = false;
    // Off its loop (just revived): its progress is looked for along the whole loop once.
    bool rejoin_ = false;
    float retry_ = 0.0f;  // seconds until it looks for the mesh again while placed along its loop
    engine::CachedComponent<Health> health_;
    engine::CachedComponent<engine::NavMeshAgent> agent_;
    engine::CachedComponent<engine::Rigidbody> body_;
};

}  // namespace kits
