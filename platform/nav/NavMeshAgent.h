#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"
#include "platform/nav/CrowdSlot.h"

namespace engine {

/// Walks its object along a path on the navigation mesh, in game time, among the other agents of
/// the crowd (they steer round each other). It turns to face where it walks. An agent whose
/// object is off the mesh does not move; in a scene with no walkable surface at all it walks
/// straight to its destination. Main thread only.
class NavMeshAgent : public MonoBehaviour {
public:
    /// Top walking speed in metres per second (game time).
    float speed = 3.5f;
    /// The agent stops this many metres short of its destination.
    float stoppingDistance = 0.0f;
    /// Metres; others keep this far from its centre (at most 3).
    float radius = 0.5f;
    float height = 2.0f;
    /// Metres per second squared to speed up or brake.
    float acceleration = 8.0f;
    /// Degrees per second it turns to face where it walks.
    float angularSpeed = 120.0f;
    /// 0 (most important) to 99: a lower number gives way less to others.
    int avoidancePriority = 50;

    /// Starts walking to the mesh point nearest `target`. Refused (false, logged warning) while the
    /// agent is disabled, its object inactive or off the mesh, or no mesh point is near `target`.
    bool SetDestination(const Vector3& target);
    /// The destination of the current path; the agent's own position when it has none.
    [[nodiscard]] Vector3 destination() const;
    [[nodiscard]] bool hasPath() const { return hasPath_; }
    /// Metres left along the path to the destination (0 without a path).
    [[nodiscard]] float remainingDistance() const;
    /// While stopped the agent keeps its path but does not move.
    [[nodiscard]] bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);
    /// Drops the path.
    void ResetPath();
    /// Velocity of the last move (m/s).
    [[nodiscard]] Vector3 velocity() const { return velocity_; }
    /// True while the agent stands on the navigation mesh.
    [[nodiscard]] bool isOnNavMesh() const;
    /// Moves the agent to the mesh point nearest `position` at once; false if there is none.
    bool Warp(const Vector3& position);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Place();
    void Leave();
    void Request();
    void WalkStraight();
    void PushParams();

    CrowdSlot slot_;
    Vector3 destination_{};
    Vector3 velocity_{};
    Vector3 written_{};
    bool hasPath_ = false;
    bool isStopped_ = false;
    bool arrived_ = false;
};

}  // namespace engine
