/*
 * Maps a distance along a closed loop of straight pieces to a world position or direction. PointAt
 * and DirectionAt both rely on Locate, which wraps the distance by length() and walks the pieces
 * until it finds the one holding it.
 */
#include "platform/kits/RailTrack.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace kits {

float RailTrack::length() const {
    if (points.size() < 2)
        return 0.0f;
    float total = 0.0f;
    // The modulo joins the last point to the first: a square with sides of 10 gives 40, and two
    // points 10 apart give 20, out and back.
    for (std::size_t i = 0; i < points.size(); ++i)
        total += engine::Vector3::Distance(points[i], points[(i + 1) % points.size()]);
    return total;
}

void RailTrack::Locate(float distance, engine::Vector3& from, engine::Vector3& to, float& into) const {
    const engine::Transform* t = transform();
    const float total = length();
    // Also taken when all points coincide, which keeps fmod from dividing by zero.
    if (total <= 0.0f) {
        from = to = points.empty() ? t->position() : t->TransformPoint(points.front());
        into = 0.0f;
        return;
    }
    // fmod keeps the sign, so -5 on a loop of 40 stays -5 and becomes 35 below.
    float d = std::fmod(distance, total);
    if (d < 0.0f)
        d += total;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vector3& a = points[i];
        const engine::Vector3& b = points[(i + 1) % points.size()];
        const float piece = engine::Vector3::Distance(a, b);
        // The last piece takes whatever rounding leaves over. On the square, 25 loses 10 twice and
        // lands halfway along the third side.
        if (d <= piece || i + 1 == points.size()) {
            from = t->TransformPoint(a);
            to = t->TransformPoint(b);
            into = piece > 0.0f ? std::fmin(d, piece) / piece : 0.0f;
            return;
        }
        d -= piece;
    }
}

engine::Vector3 RailTrack::PointAt(float distance) const {
    engine::Vector3 from, to;
    float into = 0.0f;
    Locate(distance, from, to, into);
    return engine::Vector3::LerpUnclamped(from, to, into);
}

engine::Vector3 RailTrack::DirectionAt(float distance) const {
    engine::Vector3 from, to;
    float into = 0.0f;
    Locate(distance, from, to, into);
    const engine::Vector3 along = to - from;
    return along.magnitude() > 1e-5f ? along.normalized() : engine::Vector3::forward();
}

}  // namespace kits
