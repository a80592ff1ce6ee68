/*
 * Advances a distance by speed each frame and asks the path for the matching position and
 * direction. StartFollowing resets that distance and places the object at once; Update then moves
 * it on until the end, a lost path or StopFollowing.
 */
#include "platform/kits/SplineFollower.h"

#include <cmath>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"

namespace kits {

void SplineFollower::StartFollowing() {
    distance_ = 0.0f;
    if (!path) {
        following_ = false;
        return;
    }
    path->Refresh();
    following_ = true;
    Place();
}

float SplineFollower::progress() const {
    if (!path)
        return 0.0f;
    const float total = path->length();
    // A path of zero length counts as fully travelled.
    return total > 0.0f ? std::fmin(1.0f, distance_ / total) : 1.0f;
}

void SplineFollower::Update() {
    if (!following_)
        return;
    // Place uses the path unchecked, so a path that has gone ends the run here.
    if (!path) {
        following_ = false;
        return;
    }
    const float total = path->length();
    distance_ += speed * engine::Time::deltaTime();
    if (distance_ >= total) {
        if (loop && total > 0.0f) {
            // Keeps the overshoot so the pace stays even: 20.3 on a path of 20 goes on from 0.3.
            distance_ = std::fmod(distance_, total);
        } else {
            distance_ = total;
            following_ = false;
        }
    }
    Place();
}

void SplineFollower::Place() {
    const engine::Vector3 at = path->PointAt(distance_);
    engine::Vector3 facing = lookAt ? lookAt->position() - at : path->DirectionAt(distance_);
    // Too short a vector gives no usable heading, so the old rotation stays.
    if (facing.sqrMagnitude() > 1e-8f)
        transform()->SetPositionAndRotation(at, engine::Quaternion::LookRotation(facing));
    else
        transform()->SetPosition(at);
}

}  // namespace kits
