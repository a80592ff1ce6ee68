// The fixed step: sync, wheel forces, the velocities new contacts are measured with, Bullet's
// step, the write-back of every moving body's pose to its transform, then the contact diff and its
// callbacks, delivered after the step so handlers may change or destroy what they touch.

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <utility>

#include "platform/engine/MainThread.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void PhysicsWorld::Impl::Step() {
    if (!world) {
        return;
    }
    AssertMainThread("Physics step");
    using Clock = std::chrono::steady_clock;
    Clock::time_point hookStart, bulletStart, bulletEnd;
    if (timing) {
        hookStart = Clock::now();
    }
    float dt = Time::fixedDeltaTime();
    // The kept list, unless a step is already delivering from it.
    std::vector<Event> events;
    events.swap(stepEvents);
    events.clear();
    std::uint64_t callsAtCollect = 0;
    {
        OpScope op(*this);
        SyncAll();
        ApplyMoveTargets();
        UpdateWheels(dt);
        for (auto& owned : bodies) {
            BodyEntry* b = owned.get();
            btRigidBody* body = b->body.get();
            b->preLinear = Ev(body->getLinearVelocity());
            b->preAngular = Ev(body->getAngularVelocity());
            b->preCom = Ev(body->getWorldTransform().getOrigin());
            b->wasActive = body->isActive();
        }
        if (timing) {
            bulletStart = Clock::now();
        }
        world->stepSimulation(dt, 0);
        if (timing) {
            bulletEnd = Clock::now();
        }
        WriteBack();
        FinishKinematicMoves();
        CollectContacts(events);
        callsAtCollect = scriptCalls;
    }
    for (const Event& ev : events) {
        if (ev.quiet && scriptCalls == callsAtCollect) {
            continue;
        }
        Deliver(ev);
    }
    stepEvents.swap(events);
    if (timing) {
        times.hookSeconds += std::chrono::duration<double>(Clock::now() - hookStart).count();
        times.bulletSeconds += std::chrono::duration<double>(bulletEnd - bulletStart).count();
        ++times.steps;
    }
}

void PhysicsWorld::SetStepTiming(bool on) {
    impl_->timing = on;
    impl_->times = {};
}

PhysicsWorld::StepTimes PhysicsWorld::stepTimes() const {
    return impl_->times;
}

// Bodies given a target with MovePosition/MoveRotation reach it in this step. A kinematic body's
// Bullet pose is set to the target while its interpolation pose stays where it was, so the step
// derives its velocity from the move and the solver pushes what it meets; a dynamic body is placed
// at the target with its velocity kept, like a teleport at the step.
void PhysicsWorld::Impl::ApplyMoveTargets() {
    kinematicMoves.clear();
    if (moving.empty()) {
        return;
    }
    auto list = std::move(moving);
    moving.clear();
    for (BodyEntry* b : list) {
        b->moving = false;
        Transform* t = b->transform;
        Vector3 position = b->movePosition.value_or(t->position());
        Quaternion rotation = b->moveRotation.value_or(t->rotation());
        b->movePosition.reset();
        b->moveRotation.reset();
        if (!b->rb->isKinematic_) {
            t->SetPositionAndRotation(position, rotation);
            TeleportBody(b, t->position(), t->rotation());
            continue;
        }
        btRigidBody* body = b->body.get();
        btTransform frame = Pose(position, rotation);
        frame.setOrigin(frame.getOrigin() + frame.getBasis() * Bt(b->com));
        body->setWorldTransform(frame);
        world->updateSingleAabb(body);
        kinematicMoves.push_back(b);
    }
}

// After the step: the swept kinematic bodies' transforms (and riding triggers) join them.
void PhysicsWorld::Impl::FinishKinematicMoves() {
    for (BodyEntry* b : kinematicMoves) {
        const btTransform& frame = b->body->getWorldTransform();
        const btMatrix3x3& basis = frame.getBasis();
        Transform* t = b->transform;
        t->SetPositionAndRotation(Ev(frame.getOrigin() - basis * Bt(b->com)), Eq(frame.getRotation()));
        if (!t->parent()) {
            b->lastPosition = t->localPosition();
            b->lastRotation = t->localRotation();
        } else {
            b->lastPosition = t->position();
            b->lastRotation = t->rotation();
        }
        b->lastBasis = StoreBasis(basis);
        PlaceTriggers(b);
    }
    kinematicMoves.clear();
}

void PhysicsWorld::Impl::DropMoveTarget(BodyEntry* b) {
    if (b->moving) {
        b->moving = false;
        std::erase(moving, b);
    }
    std::erase(kinematicMoves, b);
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& owned : bodies) {
        BodyEntry* b = owned.get();
        btRigidBody* body = b->body.get();
        if (b->rb->isKinematic_ || (!b->wasActive && !body->isActive())) {
            continue;
        }
        const btTransform& frame = body->getWorldTransform();
        const btMatrix3x3& basis = frame.getBasis();
        Vector3 position = Ev(frame.getOrigin() - basis * Bt(b->com));
        // Unturned bodies (falling, sliding) skip the rotation's conversion.
        bool turned = !(basis == Bt(b->lastBasis));
        Transform* t = b->transform;
        // What the transform holds afterwards is what the next sync compares against.
        if (!t->parent()) {
            t->SetLocalPosition(position);
            b->lastPosition = t->localPosition();
            if (turned) {
                t->SetLocalRotation(Eq(frame.getRotation()));
                b->lastRotation = t->localRotation();
            }
        } else {
            if (turned) {
                t->SetPositionAndRotation(position, Eq(frame.getRotation()));
            } else {
                t->SetPosition(position);
            }
            b->lastPosition = t->position();
            b->lastRotation = t->rotation();
        }
        b->lastBasis = StoreBasis(basis);
        PlaceTriggers(b);
    }
}

}  // namespace engine
