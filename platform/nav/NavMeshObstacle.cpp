#include "platform/nav/NavMeshObstacle.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kTurnThresholdDeg = 5.0f;

Vector3 Abs(const Vector3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

}  // namespace

void NavMeshObstacle::WorldBox(Vector3& lo, Vector3& hi) const {
    const Transform* t = transform();
    const Vector3 c = t->TransformPoint(center);
    const Vector3 h = Abs(size) * 0.5f;
    // The bounds of the turned box: each local half axis adds its reach along every world axis.
    const Vector3 half = Abs(t->TransformVector({h.x, 0, 0})) + Abs(t->TransformVector({0, h.y, 0})) +
                         Abs(t->TransformVector({0, 0, h.z}));
    lo = c - half;
    hi = c + half;
}

void NavMeshObstacle::OnEnable() {
    primed_ = false;
    resting_ = false;
    still_ = 0.0f;
}

bool NavMeshObstacle::Rolling() const {
    const Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || body->isKinematic())
        return false;
    const Vector3 v = body->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z) * carvingTimeToStationary > carvingMoveThreshold;
}

bool NavMeshObstacle::CarvedBox(Vector3& lo, Vector3& hi) {
    if (!carving)
        return false;
    if (!carveOnlyStationary) {
        WorldBox(lo, hi);
        return true;
    }
    // Something placed where it stands (a parked car at load) carves at once; only motion clears it.
    // One switched on while it still rolls (a car just left) waits until it has stopped.
    if (!primed_) {
        primed_ = true;
        resting_ = !Rolling();
        still_ = 0.0f;
        anchor_ = transform()->position();
        anchorRotation_ = transform()->rotation();
        if (resting_)
            WorldBox(restLo_, restHi_);
    }
    if (!resting_)
        return false;
    lo = restLo_;
    hi = restHi_;
    return true;
}

void NavMeshObstacle::Update() {
    if (!carving || !carveOnlyStationary)
        return;
    Vector3 lo, hi;
    CarvedBox(lo, hi);  // primes on the first frame
    const Vector3 at = transform()->position();
    const Quaternion turn = transform()->rotation();
    const float dx = at.x - anchor_.x, dz = at.z - anchor_.z;
    // Across the ground only: a body settling on its springs is not a car driving away.
    const bool moved = std::sqrt(dx * dx + dz * dz) > carvingMoveThreshold ||
                       Quaternion::Angle(turn, anchorRotation_) > kTurnThresholdDeg;
    if (moved) {
        anchor_ = at;
        anchorRotation_ = turn;
        still_ = 0.0f;
        resting_ = false;
        return;
    }
    still_ += Time::deltaTime();
    if (!resting_ && still_ >= carvingTimeToStationary) {
        resting_ = true;
        WorldBox(restLo_, restHi_);
    }
}

}  // namespace engine
