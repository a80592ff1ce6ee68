#include "platform/kits/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace kits {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Vector3;

namespace {

constexpr int kSlideIterations = 3;
constexpr float kTiny = 1e-5f;
/// How fast the character slides off a slope too steep to stand on (m/s).
constexpr float kSlideSpeed = 2.0f;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// From `feet`, the part of the move to `to` that runs along an obstacle whose surface faces
// `normal` (on the ground the character stands on).
Vector3 AlongObstacle(const Vector3& feet, const Vector3& to, const Vector3& normal) {
    Vector3 delta = Flat(to - feet);
    Vector3 away = Flat(normal);
    if (away.sqrMagnitude() < kTiny)
        return feet;
    away = away.normalized();
    const float into = Vector3::Dot(delta, away);
    if (into < 0.0f)
        delta = delta - away * into;
    return feet + delta * 0.9f;  // a little short, so the next sweep does not start on the edge
}

}  // namespace

bool CharacterMotor::Walkable(const Vector3& normal) const {
    return normal.y >= std::cos(settings_.slopeLimit * engine::Mathf::Deg2Rad) - 1e-4f;
}

CharacterMotor::Hit CharacterMotor::Sweep(const Vector3& feet, const Vector3& direction,
                                          float distance) const {
    Hit best;
    const float r = shape_.radius;
    const float bottom = settings_.skinWidth + r;
    const float top = std::max(bottom, shape_.height - r);
    // Spheres no farther apart than the radius, so the column deviates from the capsule by a few
    // centimetres at most. Casting up needs only the top sphere, casting down only the bottom one.
    int count = std::max(2, static_cast<int>(std::ceil((top - bottom) / r)) + 1);
    int first = 0;
    if (direction.y > 0.9f)
        first = count - 1;
    else if (direction.y < -0.9f)
        count = 1;
    for (int i = first; i < count; ++i) {
        const float y = count == 1 ? bottom : bottom + (top - bottom) * static_cast<float>(i) / (count - 1);
        engine::RaycastHit hit;
        if (!Physics::SphereCast(feet + Vector3{0.0f, y, 0.0f}, r, direction, hit, distance,
                                 settings_.layerMask, QueryTriggerInteraction::Ignore))
            continue;
        if (ignores && ignores(hit.collider))
            continue;
        if (!best.found || hit.distance < best.distance)
            best = {true, hit.distance, hit.normal, hit.point, hit.collider};
    }
    return best;
}

Vector3 CharacterMotor::ClearOfOverlaps(const Vector3& feet, Vector3 move) const {
    // Something that moved into the capsule (a car driving up) is not seen by the sweeps, which
    // start inside it: keep the capsule from going further into it.
    const float r = shape_.radius;
    for (float y : {settings_.skinWidth + r, shape_.height * 0.5f, shape_.height - r}) {
        const Vector3 centre = feet + Vector3{0.0f, y, 0.0f};
        for (engine::Collider* c :
             Physics::OverlapSphere(centre, r, settings_.layerMask, QueryTriggerInteraction::Ignore)) {
            if (ignores && ignores(c))
                continue;
            const engine::Bounds b = c->bounds();
            if (b.max().y <= feet.y + settings_.stepHeight)
                continue;  // the ground or a kerb underfoot
            Vector3 away = Flat(centre - b.center);
            if (away.sqrMagnitude() < kTiny)
                continue;
            away = away.normalized();
            const float into = Vector3::Dot(move, away);
            if (into < 0.0f)
                move = move - away * into;
        }
    }
    return move;
}

void CharacterMotor::Push(const Hit& hit, const Vector3& direction) const {
    engine::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    if (!body || body->isKinematic() || body->mass() > settings_.maxPushMass)
        return;
    body->AddForceAtPosition(Flat(direction).normalized() * settings_.pushForce, hit.point);
}

bool CharacterMotor::GroundUnder(const Vector3& feet, float above, float below, float& groundY) const {
    for (const auto& hit : Physics::RaycastAll(feet + Vector3::up() * above, Vector3::down(), above + below,
                                               settings_.layerMask, QueryTriggerInteraction::Ignore)) {
        if (!hit.collider || (ignores && ignores(hit.collider)))
            continue;
        groundY = hit.point.y;
        return true;
    }
    return false;
}

CharacterMotor::Result CharacterMotor::Move(const Vector3& feet, const Vector3& horizontal, float dt) {
    Result result;
    const float skin = settings_.skinWidth;
    Vector3 pos = feet;

    // 1. Up by a step (as far as the headroom allows), so kerbs pass under the sweep.
    float lift = 0.0f;
    if (grounded_) {
        const Hit up = Sweep(pos, Vector3::up(), settings_.stepHeight + skin);
        lift = up.found ? std::max(0.0f, up.distance - skin) : settings_.stepHeight;
        pos.y += lift;
    }

    // 2. Across, sliding along what is in the way.
    Vector3 move = Flat(horizontal) + slide_;
    slide_ = Vector3::zero();
    if (move.sqrMagnitude() > kTiny * kTiny)
        move = ClearOfOverlaps(pos, move);
    for (int i = 0; i < kSlideIterations && move.magnitude() > kTiny; ++i) {
        const float length = move.magnitude();
        const Vector3 unit = move / length;
        const Hit hit = Sweep(pos, unit, length + skin);
        if (!hit.found) {
            pos = pos + move;
            break;
        }
        const float travel = std::clamp(hit.distance - skin, 0.0f, length);
        pos = pos + unit * travel;
        Push(hit, unit);
        Vector3 rest = unit * (length - travel);
        // A walkable face within a step of the feet is a slope or a stair to go up; anything
        // higher (the edge of a car roof, a ledge) stops the character like a wall.
        if (Walkable(hit.normal) && hit.point.y <= feet.y + settings_.stepHeight + skin) {
            rest = rest - hit.normal * Vector3::Dot(rest, hit.normal);  // up a walkable slope
        } else {
            result.blocked = true;
            result.blocker = hit.collider;
            Vector3 wall = Flat(hit.normal);
            if (wall.sqrMagnitude() < kTiny)
                break;
            wall = wall.normalized();
            rest = Flat(rest);
            rest = rest - wall * Vector3::Dot(rest, wall);
        }
        move = rest;
    }

    // 3. Down onto the ground: back over the step, and a step further to follow the ground down;
    // in the air, as far as the fall goes this step.
    float drop = lift;
    if (grounded_) {
        drop += settings_.stepHeight;
        verticalSpeed_ = 0.0f;
    } else {
        verticalSpeed_ += Physics::gravity().y * dt;
        drop += std::max(0.0f, -verticalSpeed_ * dt);
    }
    const Hit down = Sweep(pos, Vector3::down(), drop + skin);
    if (down.found) {
        const float landing = pos.y - std::max(0.0f, down.distance - skin);
        bool walkable = Walkable(down.normal);
        if (!walkable) {
            // The sphere may rest on an edge whose normal leans; the ground under the middle decides.
            engine::RaycastHit ray;
            const Vector3 from = Vector3{pos.x, landing + settings_.stepHeight, pos.z};
            walkable = Physics::Raycast(from, Vector3::down(), ray, settings_.stepHeight * 2.0f,
                                        settings_.layerMask, QueryTriggerInteraction::Ignore) &&
                       !(ignores && ignores(ray.collider)) && Walkable(ray.normal);
        }
        // The rounded bottom rests on an edge before the feet are over it: a ledge higher than a
        // step is not stood on, however far it is climbed that way.
        const bool ledge = grounded_ && down.point.y > feet.y + settings_.stepHeight + skin;
        if (ledge) {
            pos = AlongObstacle(feet, pos, down.normal);
            result.blocked = true;
            result.blocker = down.collider;
        } else if (walkable) {
            pos.y = landing;
            grounded_ = true;
            verticalSpeed_ = 0.0f;
        } else if (grounded_ && landing > feet.y + 0.01f) {
            // Too steep to walk up: it stops the character like a wall.
            pos = AlongObstacle(feet, pos, down.normal);
            result.blocked = true;
            result.blocker = down.collider;
        } else {
            // On a slope too steep to stand on: slide off it.
            pos.y = landing;
            grounded_ = false;
            verticalSpeed_ = 0.0f;
            slide_ = Flat(down.normal).normalized() * (kSlideSpeed * dt);
        }
    } else if (grounded_) {
        pos.y -= lift;  // off an edge: the fall starts here
        grounded_ = false;
        verticalSpeed_ = 0.0f;
    } else {
        pos.y -= drop;
    }
    result.feet = pos;
    result.grounded = grounded_;
    return result;
}

}  // namespace kits
