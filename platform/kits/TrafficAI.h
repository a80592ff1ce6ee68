#pragma once

#include <memory>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/kits/LoopPath.h"

namespace kits {

/// The traffic package's driver of one pooled vehicle: follows its lane at up to `maxSpeed` and
/// moves the vehicle (its kinematic body follows) in the fixed step. Each fixed step one forward
/// probe (sphere casts through the broadphase, following the lane for `probeLength` metres from
/// the front bumper) finds the nearest thing standing in the lane ahead: a parked car, a person, a
/// wall. The vehicle slows so that it stops `stopGap` metres short of it, and stays stopped while it
/// is there; it never drives into it. It also brakes while the spawner's pass reports something
/// close ahead. The probe runs on the main thread, so the traffic is the same with the spawner's
/// worker thread on or off. The spawner's car list holds these. Main thread only.
class TrafficAI : public engine::MonoBehaviour {
public:
    /// Cruising speed in metres per second.
    float maxSpeed = 8.0f;
    /// Speed gained per second while free (m/s²).
    float acceleration = 3.0f;
    /// Speed lost per second while blocked (m/s²).
    float braking = 9.0f;
    /// The vehicle faces the lane point this many metres ahead, which rounds the corners.
    float lookAhead = 3.0f;

    /// How far ahead of the front bumper the probe looks (m); at least the braking distance.
    float probeLength = 12.0f;
    /// Radius of the probe's sphere: half the vehicle's width and a little more (m).
    float probeRadius = 1.05f;
    /// From the vehicle's origin to its front bumper, along the lane (m).
    float frontOffset = 2.3f;
    /// Gap left to what stands ahead once stopped (m).
    float stopGap = 2.0f;
    /// Layers the probe brakes for (default: all but "Ignore Raycast").
    int probeLayers = ~(1 << 2);

    /// Puts the vehicle `distanceAlong` metres along `path` (lane `lane` of the spawner), facing
    /// along it, and drives on from there. A null or empty path is ignored.
    void SetRoute(int lane, std::shared_ptr<const LoopPath> path, float distanceAlong);
    /// Forgets the route: the vehicle no longer follows a lane until the spawner places it again.
    void ResetRoute();
    /// Stands the vehicle still at once (speed 0; a dynamic body also loses its velocity).
    void Stop();
    /// Set by the spawner's passes: something is close ahead in the lane.
    void SetBlocked(bool blocked) { blocked_ = blocked; }

    [[nodiscard]] bool hasRoute() const { return path_ != nullptr; }
    /// Lane index of the route, -1 without one.
    [[nodiscard]] int lane() const { return path_ ? lane_ : -1; }
    [[nodiscard]] float distanceAlong() const { return distance_; }
    /// Current speed in metres per second.
    [[nodiscard]] float speed() const { return speed_; }
    [[nodiscard]] bool blocked() const { return blocked_; }
    /// Free road ahead as the last probe saw it (m from the front bumper; probeLength when clear).
    [[nodiscard]] float clearAhead() const { return clearAhead_; }
    /// Runs the forward probe now: free road ahead, in metres from the front bumper.
    [[nodiscard]] float ProbeAhead() const;

    void FixedUpdate() override;

private:
    void Place();

    std::shared_ptr<const LoopPath> path_;
    int lane_ = -1;
    float distance_ = 0.0f;
    float speed_ = 0.0f;
    bool blocked_ = false;
    float clearAhead_ = 0.0f;
    mutable std::vector<engine::Collider*> touching_;  // the probe's overlap, kept between steps
};

}  // namespace kits
