// The fixed step: sync, wheel forces, the velocities new contacts are measured with, Bullet's
// step, the write-back of every moving body's pose to its transform, then the contact diff and its
// callbacks, delivered after the step so handlers may change or destroy what they touch.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void PhysicsWorld::Impl::Step() {
    if (!world) {
        return;
    }
    AssertMainThread("Physics step");
    float dt = Time::fixedDeltaTime();
    std::vector<Event> events;
    {
        OpScope op(*this);
        SyncAll();
        UpdateWheels(dt);
        for (auto& owned : bodies) {
            BodyEntry* b = owned.get();
            btRigidBody* body = b->body.get();
            b->preLinear = Ev(body->getLinearVelocity());
            b->preAngular = Ev(body->getAngularVelocity());
            b->preCom = Ev(body->getWorldTransform().getOrigin());
            b->wasActive = body->isActive();
        }
        world->stepSimulation(dt, 0);
        WriteBack();
        CollectContacts(events);
    }
    for (const Event& ev : events) {
        Deliver(ev);
    }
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
