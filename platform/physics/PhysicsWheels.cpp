// Wheels: each wheel collider casts a ray down its suspension, and a grounded wheel pushes its body
// up with the spring and damper and along the ground with motor, brake and sideways grip, scaled
// back onto the friction ellipse; an airborne wheel spins against its brake and damping. Runs
// before each step.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace engine {

namespace {

using Impl = PhysicsWorld::Impl;

// Impulse that stops the body's motion along `dir` at `point`, for the whole body.
btScalar StoppingImpulse(const btRigidBody* body, const btVector3& point, const btVector3& dir,
                         btScalar speed) {
    btVector3 r = point - body->getWorldTransform().getOrigin();
    btScalar denom = body->getInvMass() + dir.dot((body->getInvInertiaTensorWorld() * r.cross(dir)).cross(r));
    return denom > 0 ? -speed / denom : 0;
}

// Full sideways grip up to the curve's extremum, then what the curve gives at the slide speed.
float SideGrip(const WheelFrictionCurve& curve, float slide) {
    float s = std::fabs(slide);
    if (s <= curve.extremumSlip) {
        return std::max(curve.extremumValue * curve.stiffness, 0.0f);
    }
    return std::max(curve.Evaluate(s), 0.0f);
}

// A sleeping car no one drives, its wheels at rest: its rays would find what they found when it
// fell asleep and its wheels would not turn, so they are not cast. Driving it (or anything that
// wakes the body) brings them back.
bool WheelsAtRest(const BodyEntry* b) {
    if (b->rb->isKinematic() || b->body->isActive()) {
        return false;
    }
    for (const ColliderEntry* e : b->wheels) {
        const auto* w = static_cast<const WheelCollider*>(e->collider);
        if (w->isActiveAndEnabled() && (w->motorTorque() != 0.0f || w->rpm() != 0.0f)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A wheel of a parked kinematic car (placed by code, never woken): cast again only once the wheel
// moved, turned, is driven or spins, or a collider near it changed (WakeBodiesNear).
bool PhysicsWorld::Impl::WheelStillAtRest(const ColliderEntry* e, const WheelCollider& w, const Vector3& top,
                                          const Vector3& up, float reach) {
    return e->castAtRest && e->body && e->body->rb->isKinematic_ && w.motorTorque_ == 0.0f &&
           w.rpm_ == 0.0f && w.steerAngle_ == e->castSteer && reach == e->castReach &&
           Same(top, e->castTop) && Same(up, e->castUp);
}

void PhysicsWorld::Impl::UpdateWheels(float dt) {
    std::vector<WheelContact> contactsOfBody;
    for (auto& owned : bodies) {
        BodyEntry* b = owned.get();
        if (b->wheels.empty() || WheelsAtRest(b)) {
            continue;
        }
        float share = b->rb->mass_ / static_cast<float>(b->wheels.size());
        contactsOfBody.clear();
        int grounded = 0;
        for (ColliderEntry* e : b->wheels) {
            auto* w = static_cast<WheelCollider*>(e->collider);
            if (!w->isActiveAndEnabled()) {
                continue;
            }
            w->sprungMass_ = share;
            WheelContact& c = contactsOfBody.emplace_back();
            c.entry = e;
            c.wheel = w;
            CastWheel(e, *w, c);
            if (c.grounded) {
                ++grounded;
            }
            if (c.skipped) {
                contactsOfBody.pop_back();
            }
        }
        for (WheelContact& c : contactsOfBody) {
            float compression = c.wheel->compression_;
            DriveWheel(b, c, dt, std::max(grounded, 1));
            // At rest when nothing changed this step: the next cast from the same place is skipped.
            ColliderEntry* e = c.entry;
            e->castAtRest = b->rb->isKinematic_ && c.wheel->rpm_ == 0.0f && c.wheel->motorTorque_ == 0.0f &&
                            c.wheel->compression_ == compression;
        }
    }
}

void PhysicsWorld::Impl::CastWheel(ColliderEntry* e, WheelCollider& w, WheelContact& c) {
    Transform* wt = w.transform();
    float reach = w.suspensionDistance_ + std::max(w.radius_, kMinExtent);
    // Neither the wheel's transform (nor an ancestor) nor its centre was set since its ray was
    // placed: the ray would start where it did, without working it out again.
    std::uint32_t pose = wt->poseVersion();
    bool samePlace = pose == e->castPose && Same(w.center_, e->castCenter);
    if (samePlace && WheelStillAtRest(e, w, e->castTop, e->castUp, reach)) {
        c.skipped = true;
        c.grounded = w.grounded_;
        return;
    }
    Vector3 up = wt->rotation() * Vector3::up();
    Vector3 top = wt->TransformPoint(w.center_);
    e->castPose = pose;
    e->castCenter = w.center_;
    if (WheelStillAtRest(e, w, top, up, reach)) {
        c.skipped = true;
        c.grounded = w.grounded_;
        return;
    }
    e->castTop = top;
    e->castUp = up;
    e->castReach = reach;
    e->castSteer = w.steerAngle_;
    QueryFilter f;
    f.wheel = e;
    f.skipContaining = false;
    CastHit ground = ClosestRayHit(top, top - up * reach, f);
    if (!ground.collider) {
        return;
    }
    c.grounded = true;
    c.ground = ground;
    c.compression = std::clamp(reach - ground.fraction * reach, 0.0f, w.suspensionDistance_);
}

void PhysicsWorld::Impl::DriveWheel(BodyEntry* b, WheelContact& c, float dt, int groundedWheels) {
    constexpr float kTwoPi = 6.28318531f;
    WheelCollider& w = *c.wheel;
    btRigidBody* body = b->body.get();
    float radius = std::max(w.radius_, kMinExtent);
    float inertia = 0.5f * w.mass_ * radius * radius;
    float omega = w.rpm_ * kTwoPi / 60.0f;
    if (!c.grounded) {
        w.grounded_ = false;
        w.compression_ = 0.0f;
        w.ground_ = nullptr;
        // Free spin: motor against brake and damping.
        omega += (w.motorTorque_ - w.wheelDampingRate_ * omega) / inertia * dt;
        float brakeStep = w.brakeTorque_ / inertia * dt;
        omega = std::fabs(omega) <= brakeStep ? 0.0f : omega - std::copysign(brakeStep, omega);
    } else {
        Quaternion rotation = w.transform()->rotation();
        Vector3 up = rotation * Vector3::up();
        float speed = (c.compression - w.compression_) / dt;
        const JointSpring& spring = w.suspensionSpring_;
        float load = std::max(spring.spring * c.compression + spring.damper * speed, 0.0f);
        Vector3 normal = c.ground.normal;
        Vector3 contact = c.ground.point;

        Vector3 heading = rotation * Quaternion::AngleAxis(w.steerAngle_, Vector3::up()) * Vector3::forward();
        Vector3 forward = Vector3::ProjectOnPlane(heading, normal).normalized();
        if (forward.sqrMagnitude() == 0.0f) {
            forward = Vector3::Cross(rotation * Vector3::right(), normal).normalized();
        }
        Vector3 sideways = Vector3::Cross(normal, forward);
        Vector3 at = contact + up * w.forceAppPointDistance_;
        btVector3 relative = Bt(at) - body->getWorldTransform().getOrigin();
        Vector3 v = Ev(body->getVelocityInLocalPoint(relative));
        float rolling = Vector3::Dot(v, forward);
        float sliding = Vector3::Dot(v, sideways);
        auto share = static_cast<float>(groundedWheels);

        float drive = w.motorTorque_ / radius;
        float brake = w.brakeTorque_ / radius;
        if (brake > 0.0f) {
            float stop = std::fabs(StoppingImpulse(body, Bt(at), Bt(forward), rolling)) / share / dt;
            drive -= std::copysign(std::min(brake, stop), rolling);
        }
        float side = StoppingImpulse(body, Bt(at), Bt(sideways), sliding) / share / dt;
        float gripForward =
            load * std::max(w.forwardFriction_.extremumValue * w.forwardFriction_.stiffness, 0.0f);
        float gripSide = load * SideGrip(w.sidewaysFriction_, sliding);
        // Combined grip: scale both back onto the friction ellipse.
        float ex = gripForward > 0 ? drive / gripForward : (drive != 0 ? 1e9f : 0.0f);
        float ey = gripSide > 0 ? side / gripSide : (side != 0 ? 1e9f : 0.0f);
        float over = std::sqrt(ex * ex + ey * ey);
        if (over > 1.0f) {
            drive /= over;
            side /= over;
        }
        bool dynamic = !b->rb->isKinematic_;
        // A parked body may sleep; a driven one is woken.
        if (dynamic && w.motorTorque_ != 0.0f) {
            body->activate(true);
        }
        if (dynamic && body->isActive()) {
            body->applyForce(Bt(up * load), Bt(contact) - body->getWorldTransform().getOrigin());
            body->applyForce(Bt(forward * drive + sideways * side), relative);
        }
        omega = rolling / radius;
        w.grounded_ = true;
        w.compression_ = c.compression;
        w.ground_ = c.ground.collider->collider;
        WheelHit& hit = w.hit_;
        hit.point = contact;
        hit.normal = normal;
        hit.forwardDir = forward;
        hit.sidewaysDir = sideways;
        hit.force = load;
        hit.forwardSlip = 0.0f;
        hit.sidewaysSlip = sliding;
    }
    w.rpm_ = omega * 60.0f / kTwoPi;
    w.spinDegrees_ = std::fmod(w.spinDegrees_ + omega * dt * Mathf::Rad2Deg, 360.0f);
}

}  // namespace engine
