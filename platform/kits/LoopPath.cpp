/*
 * Turns a list of points into a closed loop addressed by one distance. The constructor tabulates
 * where each segment starts; PointAt and DirectionAt wrap their distance and find its segment in
 * that table by binary search. NearestDistance goes the other way, from a position to a distance,
 * comparing on the ground but answering in metres that include slopes. The table and the points
 * must stay in step, and the const queries only read them.
 */
#include "platform/kits/LoopPath.h"
#include "platform/engine/Vector3.h"

#include <algorithm>
#include <cmath>

namespace kits {

using engine::Vector3;

LoopPath::LoopPath(std::vector<Vector3> points) : points_(std::move(points)) {
    // Leaves `start_` empty and the length 0, so the queries must test empty() before they index
    // the table.
    if (points_.size() < 2)
        return;
    start_.reserve(points_.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        start_.push_back(total);
        // The modulo adds the closing segment: sides of 10, 10 and 5 give starts 0, 10, 20 and
        // length 25.
        total += Vector3::Distance(points_[i], points_[(i + 1) % points_.size()]);
    }
    length_ = total;
}

float LoopPath::Wrap(float distance) const {
    if (empty() || !std::isfinite(distance))
        return 0.0f;
    float d = std::fmod(distance, length_);
    // fmod keeps the sign, so on a loop of 40 a distance of -5 becomes 35. A tiny negative can
    // round up to the length itself, which the return turns into 0.
    if (d < 0.0f)
        d += length_;
    return d >= length_ ? 0.0f : d;
}

int LoopPath::SegmentAt(float wrapped) const {
    // Finds the first start beyond `wrapped` and steps back one: with starts 0, 10, 20 a distance
    // of 10 gives segment 1. Among equal starts the last wins, which passes over zero-length
    // segments.
    auto it = std::upper_bound(start_.begin(), start_.end(), wrapped);
    return static_cast<int>(it - start_.begin()) - 1;
}

Vector3 LoopPath::PointAt(float distance) const {
    if (empty())
        return points_.empty() ? Vector3::zero() : points_.front();
    const float d = Wrap(distance);
    const int i = std::max(0, SegmentAt(d));
    const Vector3& a = points_[i];
    const Vector3& b = points_[(i + 1) % points_.size()];
    const float segment = Vector3::Distance(a, b);
    return segment > 0.0f ? Vector3::LerpUnclamped(a, b, (d - start_[i]) / segment) : a;
}

Vector3 LoopPath::DirectionAt(float distance) const {
    if (empty())
        return Vector3::zero();
    const int i = std::max(0, SegmentAt(Wrap(distance)));
    return (points_[(i + 1) % points_.size()] - points_[i]).normalized();
}

float LoopPath::NearestDistance(const Vector3& point) const {
    if (empty())
        return 0.0f;
    float best = -1.0f;
    float bestAlong = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vector3 a{points_[i].x, 0.0f, points_[i].z};
        const Vector3& next = points_[(i + 1) % points_.size()];
        const Vector3 ab = Vector3{next.x, 0.0f, next.z} - a;
        const Vector3 p{point.x, 0.0f, point.z};
        const float sq = ab.sqrMagnitude();
        const float t = sq > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / sq, 0.0f, 1.0f) : 0.0f;
        const float d = (a + ab * t - p).sqrMagnitude();
        if (best < 0.0f || d < best) {
            best = d;
            // `t` comes from the ground projection, but it is the same fraction of the sloped
            // segment, so it scales the full length.
            bestAlong = start_[i] + t * Vector3::Distance(points_[i], next);
        }
    }
    return Wrap(bestAlong);
}

float LoopPath::NearestDistance(const Vector3& point, float around, float reach) const {
    // Written as a negation so that a NaN reach is caught as well as a negative one.
    if (empty() || !std::isfinite(around) || !(reach >= 0.0f))
        return Wrap(around);
    if (reach * 2.0f >= length_)
        return NearestDistance(point);
    const float centre = Wrap(around);
    const Vector3 p{point.x, 0.0f, point.z};
    float best = -1.0f;
    float bestAlong = centre;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vector3& next = points_[(i + 1) % points_.size()];
        const float segment = Vector3::Distance(points_[i], next);
        if (segment <= 0.0f)
            continue;
        const Vector3 a{points_[i].x, 0.0f, points_[i].z};
        const Vector3 ab = Vector3{next.x, 0.0f, next.z} - a;
        const float sq = ab.sqrMagnitude();
        // The window may wrap past point 0: look at the segment one loop back and on as well.
        for (float shift : {-length_, 0.0f, length_}) {
            // On a loop of 100 with centre 2 and reach 8 the window is -6 to 10. The segment from
            // 90 to 100, shifted by -100, covers -10 to 0 and is clipped to -6 to 0, so `t` may
            // run from 0.4 to 1.
            const float from = std::max(start_[i] + shift, centre - reach);
            const float to = std::min(start_[i] + segment + shift, centre + reach);
            if (from > to)
                continue;
            const float t0 = (from - start_[i] - shift) / segment, t1 = (to - start_[i] - shift) / segment;
            const float t = sq > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / sq, t0, t1) : t0;
            const float d = (a + ab * t - p).sqrMagnitude();
            if (best < 0.0f || d < best) {
                best = d;
                bestAlong = start_[i] + t * segment;
            }
        }
    }
    return Wrap(bestAlong);
}

float GroundDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace kits
