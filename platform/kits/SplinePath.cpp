/*
 * Turns child positions into a smooth curve that can be read by distance. Refresh copies the
 * points and Sample lays down a table of curve points with the running length at each; length,
 * PointAt and DirectionAt read that table, filling it first if nothing has been read yet. Between
 * samples the curve is treated as straight.
 */
#include "platform/kits/SplinePath.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace kits {

namespace {

// Four control points make three segments, hence 3 * 24 + 1 = 73 samples.
constexpr int kSamplesPerSegment = 24;

/// Uniform Catmull-Rom between p1 and p2 at t in [0, 1].
engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                           const engine::Vector3& p3, float t) {
    // At t = 0 the sum comes to p1 and at t = 1 to p2, so neighbouring segments meet exactly at
    // the control points.
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

void SplinePath::Refresh() {
    // Set even when there are no children, so an empty path is not read again on each query.
    read_ = true;
    points_.clear();
    engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i)
        points_.push_back(self->GetChild(i)->position());
    Sample();
}

void SplinePath::EnsureRead() {
    if (!read_)
        Refresh();
}

// Keeps samples_ and along_ the same length, with along_ never decreasing; the binary search in
// PointAt depends on both.
void SplinePath::Sample() {
    samples_.clear();
    along_.clear();
    const std::size_t n = points_.size();
    if (n < 2) {
        if (n == 1) {
            samples_.push_back(points_.front());
            along_.push_back(0.0f);
        }
        return;
    }
    // The ends are mirrored, so the curve leaves the first point and reaches the last one heading
    // along the first and last legs.
    auto at = [this, n](std::ptrdiff_t i) {
        // The index is signed because the first segment asks for point -1. With points at 0 and
        // 10, the mirrored one lies at -10.
        if (i < 0)
            return points_[0] * 2.0f - points_[1];
        if (i >= static_cast<std::ptrdiff_t>(n))
            return points_[n - 1] * 2.0f - points_[n - 2];
        return points_[static_cast<std::size_t>(i)];
    };
    samples_.push_back(points_.front());
    along_.push_back(0.0f);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        // Starts at 1 because t = 0 is the previous segment's last sample, already stored.
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const float t = static_cast<float>(k) / kSamplesPerSegment;
            const engine::Vector3 p = CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), t);
            // Must come before the push below, while samples_.back() is still the previous point.
            along_.push_back(along_.back() + engine::Vector3::Distance(samples_.back(), p));
            samples_.push_back(p);
        }
    }
}

float SplinePath::length() {
    EnsureRead();
    return along_.empty() ? 0.0f : along_.back();
}

engine::Vector3 SplinePath::PointAt(float distance) {
    EnsureRead();
    if (samples_.empty())
        return transform()->position();
    if (samples_.size() == 1 || distance <= 0.0f)
        return samples_.front();
    if (distance >= along_.back())
        return samples_.back();
    // The early returns leave a distance above 0 and below the last entry, so i is at least 1 and
    // in range. With lengths 0, 2, 5 and distance 3, i is 2 and t is 1/3.
    const auto it = std::upper_bound(along_.begin(), along_.end(), distance);
    const auto i = static_cast<std::size_t>(it - along_.begin());
    const float span = along_[i] - along_[i - 1];
    const float t = span > 0.0f ? (distance - along_[i - 1]) / span : 0.0f;
    return engine::Vector3::LerpUnclamped(samples_[i - 1], samples_[i], t);
}

engine::Vector3 SplinePath::DirectionAt(float distance) {
    EnsureRead();
    if (samples_.size() < 2)
        return engine::Vector3::zero();
    const float total = along_.back();
    // The direction comes from a chord of up to half a metre ending at the distance asked for.
    // Near the start it slides forward: on a path of 10, distance 0 uses 0 to 0.5. Halving a short
    // total keeps the clamp's bounds in order.
    const float step = std::min(0.5f, total / 2.0f);
    const float from = std::clamp(distance - step, 0.0f, total - step);
    return (PointAt(from + step) - PointAt(from)).normalized();
}

const std::vector<engine::Vector3>& SplinePath::points() {
    EnsureRead();
    return points_;
}

}  // namespace kits
