#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"

namespace engine {

/// Walks its object toward a destination on the navigation mesh, in game time. The stand-in's
/// meshes are flat and open, so the path is the straight line to the destination; the object
/// turns to face where it walks. Main thread only.
class NavMeshAgent : public MonoBehaviour {
public:
    /// Walking speed in metres per second (game time).
    float speed = 3.5f;
    /// The agent stops this many metres short of its destination.
    float stoppingDistance = 0.0f;

    /// Starts walking to `target`. Refused (false, logged warning) while the agent is disabled or
    /// its object inactive.
    bool SetDestination(const Vector3& target);
    /// The destination of the current path; the agent's own position when it has none.
    [[nodiscard]] Vector3 destination() const;
    [[nodiscard]] bool hasPath() const { return hasPath_; }
    /// Metres left to the destination (0 without a path).
    [[nodiscard]] float remainingDistance() const;
    /// While stopped the agent keeps its path but does not move.
    [[nodiscard]] bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    /// Drops the path.
    void ResetPath() { hasPath_ = false; }
    /// Velocity of the last move (m/s).
    [[nodiscard]] Vector3 velocity() const { return velocity_; }

    void Update() override;
    void OnDisable() override;

private:
    Vector3 destination_{};
    Vector3 velocity_{};
    bool hasPath_ = false;
    bool isStopped_ = false;
};

}  // namespace engine
