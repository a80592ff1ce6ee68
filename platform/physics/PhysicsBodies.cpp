// Rigid bodies: registration, the rebuild that turns a body's solid colliders into one shape (the
// collider's own, or a compound about the centre of mass), mass and inertia with rotation locks,
// drag as the game means it, continuous collision, sleep, teleports, and the calls of Rigidbody
// that read or push a body (velocities, forces, torques).

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Bullet scales velocity by (1 - damping)^dt each step; the game's drag scales it by (1 - drag × dt).
float DampingFor(float drag, float dt) {
    // The share of velocity left after one step, turned into Bullet's per-second damping. With
    // drag 2 and dt 0.02, keep is 0.96 and 0.96^50 is about 0.13, so the damping is about 0.87;
    // Bullet's 0.13^0.02 then gives 0.96 again.
    float keep = 1.0f - drag * dt;
    // Drag of 50 or more at dt 0.02 uses up the whole velocity in one step. Full damping says so
    // and keeps a negative base out of pow.
    if (keep <= 0.0f) {
        return 1.0f;
    }
    // Covers zero and negative drag, and also dt = 0, which would otherwise divide by zero below.
    if (keep >= 1.0f) {
        return 0.0f;
    }
    return 1.0f - std::pow(keep, 1.0f / dt);
}

}  // namespace

// Rebuilds at once, or queues the body while a batch is open so that several changes cost one
// rebuild. rebuildPending keeps a body from being queued twice, and a body being removed is left
// alone.
void PhysicsWorld::Impl::RequestRebuild(BodyEntry* b) {
    if (b->removing) {
        return;
    }
    if (batch > 0) {
        if (!b->rebuildPending) {
            b->rebuildPending = true;
            pendingRebuilds.push_back(b);
        }
        return;
    }
    RebuildBody(b);
}

void PhysicsWorld::Impl::RunPendingRebuilds() {
    while (!pendingRebuilds.empty()) {
        // The list is taken out before it is walked, so a request arriving meanwhile goes into the
        // emptied vector without disturbing the iteration; the outer loop then picks it up.
        auto list = std::move(pendingRebuilds);
        pendingRebuilds.clear();
        for (BodyEntry* b : list) {
            // The flag is cleared by RebuildBody, so a body already rebuilt by another route is
            // skipped.
            if (b->rebuildPending) {
                RebuildBody(b);
            }
        }
    }
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyEntry* b) {
    btRigidBody* body = b->body.get();
    Rigidbody& rb = *b->rb;
    // Set before addRigidBody, because Bullet hands the world's gravity to an added dynamic body
    // unless this flag is on.
    int flags = body->getFlags();
    if (rb.useGravity_ && !rb.isKinematic_) {
        body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    }
    world->addRigidBody(body);
    // Bullet turns this acceleration into a force using the body's mass, so the mass must be set
    // by now; RebuildBody runs ApplyMass first. The zero clears gravity left from before
    // useGravity_ was switched off.
    body->setGravity(rb.useGravity_ && !rb.isKinematic_ ? Bt(gravity) : btVector3(0, 0, 0));
    if (rb.isKinematic_) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A body that was kinematic still carries DISABLE_DEACTIVATION, which activate does not
        // override. Without the forced change it could never fall asleep.
        if (body->getActivationState() == DISABLE_DEACTIVATION) {
            body->forceActivationState(ACTIVE_TAG);
        }
        body->activate(true);
    }
    world->updateSingleAabb(body);
}

// Rebuilds the body's shape, mass, settings and pose from its colliders and transform.
void PhysicsWorld::Impl::RebuildBody(BodyEntry* b) {
    b->rebuildPending = false;
    b->poseSeen = false;
    if (b->removing) {
        return;
    }
    Rigidbody& rb = *b->rb;
    btRigidBody* body = b->body.get();
    Transform* t = rb.transform();
    Vector3 position = t->position();
    Quaternion rotation = t->rotation();

    std::vector<ColliderEntry*> shaped;
    for (ColliderEntry* e : b->solids) {
        // Indices from the previous compound are void now; solids that end up in a new compound
        // get theirs below.
        e->childIndex = -1;
        if (e->shape) {
            shaped.push_back(e);
        }
    }
    // The collider's shape can be used directly only when it is the sole shaped solid, sits on the
    // body's own object and no centre of mass was given. Its offset then goes into com, so no
    // child transform is needed.
    bool single = shaped.size() == 1 && shaped[0]->transform == t && !rb.hasCenterOfMass_;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    b->single = single ? shaped[0] : nullptr;
    if (single) {
        b->com = shaped[0]->local.origin;
        shape = shaped[0]->shape.get();
    } else {
        if (rb.hasCenterOfMass_) {
            b->com = rb.centerOfMass_;
        } else {
            // Without an explicit centre, the collider origins are averaged by volume. Volumes 1
            // at x = 0 and 3 at x = 4 give 12 / 4 = 3. A volume that is not positive counts as 1,
            // and a body without shapes gets its own origin.
            btVector3 sum(0, 0, 0);
            float weight = 0.0f;
            for (ColliderEntry* e : shaped) {
                float w = e->volume > 0 ? e->volume : 1.0f;
                sum += Bt(e->local.origin) * w;
                weight += w;
            }
            b->com = Ev(weight > 0 ? sum / weight : btVector3(0, 0, 0));
        }
        // The argument turns on Bullet's bounding-box tree over the children, used here from nine
        // shapes up.
        compound = std::make_unique<btCompoundShape>(shaped.size() > 8);
        for (ColliderEntry* e : shaped) {
            btTransform child = Bt(e->local);
            // Bullet takes the body's origin as its centre of mass, so children are stored
            // relative to com: a collider at x = 4 with com at x = 3 becomes a child at x = 1.
            child.setOrigin(child.getOrigin() - Bt(b->com));
            // Read before the child is added, so the count equals the slot it is about to take.
            e->childIndex = compound->getNumChildShapes();
            compound->addChildShape(child, e->shape.get());
        }
        shape = compound.get();
    }

    // Bullet chooses default collision filters when a body is added, depending on whether it is
    // dynamic. The body is therefore taken out before its flags and mass change, and
    // AddBodyToWorld puts it back.
    if (body->isInWorld()) {
        world->removeRigidBody(body);
    }
    body->setCollisionShape(shape);
    body->setUserIndex3(single ? shaped[0]->id : -1);
    // The old compound is freed here, after setCollisionShape has stopped the body pointing at it.
    // For a single collider this leaves null.
    b->compound = std::move(compound);

    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body->setCollisionFlags(flags);
    // Must follow the shape and compound assignments, since it reads both to work out the inertia.
    ApplyMass(b);
    float dt = Time::fixedDeltaTime();
    // The damping values fit the fixed step read just above, so they are worked out again on each
    // rebuild.
    body->setDamping(DampingFor(rb.drag_, dt), DampingFor(rb.angularDrag_, dt));
    int c = static_cast<int>(rb.constraints_);
    auto frozen = [c](RigidbodyConstraints f) { return (c & static_cast<int>(f)) != 0; };
    body->setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                    frozen(RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                    frozen(RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    ApplyCcd(b);

    btTransform frame = Pose(position, rotation);
    // Moves the frame from the object's origin to the centre of mass, with com turned into world
    // axes by the body's rotation.
    frame.setOrigin(frame.getOrigin() + frame.getBasis() * Bt(b->com));
    body->setWorldTransform(frame);
    // Bullet derives kinematic velocity from the interpolation pose, so an old one left here would
    // make the placement look like motion.
    body->setInterpolationWorldTransform(frame);
    b->lastPosition = position;
    b->lastRotation = rotation;
    b->lastBasis = StoreBasis(frame.getBasis());
    b->lastScale = t->lossyScale();
    AddBodyToWorld(b);
    // Comes after AddBodyToWorld, whose activate call would undo the sleep. The request is used
    // up, so a later rebuild does not put the body to sleep again.
    if (rb.sleepRequested_) {
        rb.sleepRequested_ = false;
        SleepBody(b);
    }
    PlaceTriggers(b);
}

// Mass and inertia; rotation locks about the body's own axes zero its inverse inertia there.
void PhysicsWorld::Impl::ApplyMass(BodyEntry* b) {
    Rigidbody& rb = *b->rb;
    btRigidBody* body = b->body.get();
    if (rb.isKinematic_) {
        // Mass zero makes Bullet treat the body as immovable by forces and contacts.
        body->setMassProps(0, btVector3(0, 0, 0));
        body->updateInertiaTensor();
        return;
    }
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = body->getCollisionShape();
    // A compound without children has no extent to compute an inertia from, so the zero vector is
    // kept for the fallback below.
    bool empty = !shape || (b->compound && b->compound->getNumChildShapes() == 0);
    if (!empty) {
        shape->calculateLocalInertia(rb.mass_, inertia);
    }
    for (int i = 0; i < 3; ++i) {
        // Written as !(x > 0) so that NaN is caught too. One unusable axis replaces all three with
        // mass / 6, the inertia of a solid 1 m cube: a mass of 12 gives 2 on each axis.
        if (!(inertia[i] > 0) || !std::isfinite(inertia[i])) {
            inertia = btVector3(1, 1, 1) * (rb.mass_ / 6.0f);
        }
    }
    body->setMassProps(rb.mass_, inertia);
    int c = static_cast<int>(rb.constraints_);
    int rot = c & static_cast<int>(RigidbodyConstraints::FreezeRotation);
    body->setFlags(body->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // With all three axes locked the orientation does not matter, so Bullet's world-space angular
    // factor is enough.
    if (rot == static_cast<int>(RigidbodyConstraints::FreezeRotation)) {
        body->setAngularFactor(0);
    } else {
        body->setAngularFactor(1);
        if (rot != 0) {
            // A partial lock follows the body's own axes, which the world-space factor cannot
            // express. Zero inverse inertia means no torque can turn the body about that axis.
            // This must follow setMassProps, which would overwrite the values.
            btVector3 inv = body->getInvInertiaDiagLocal();
            if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationX)) {
                inv.setX(0);
            }
            if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationY)) {
                inv.setY(0);
            }
            if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationZ)) {
                inv.setZ(0);
            }
            body->setInvInertiaDiagLocal(inv);
            // The implicit gyroscopic term needs a full inertia tensor.
            body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        }
    }
    // The world-space tensor is derived from the local diagonal, so it is refreshed after the
    // edits above.
    body->updateInertiaTensor();
    // Zero inverse inertia only prevents changes in spin; rotation already present about a newly
    // locked axis has to be taken out here.
    body->setAngularVelocity(LockAngular(b, body->getAngularVelocity()));
}

// Removes the parts of an angular velocity about frozen axes.
btVector3 PhysicsWorld::Impl::LockAngular(const BodyEntry* b, const btVector3& w) {
    int c = static_cast<int>(b->rb->constraints_);
    if ((c & static_cast<int>(RigidbodyConstraints::FreezeRotation)) == 0) {
        return w;
    }
    if ((c & static_cast<int>(RigidbodyConstraints::FreezeRotation)) ==
        static_cast<int>(RigidbodyConstraints::FreezeRotation)) {
        return btVector3(0, 0, 0);
    }
    const btMatrix3x3& basis = b->body->getWorldTransform().getBasis();
    // The transpose of a rotation is its inverse, so this expresses the spin in body axes. With X
    // frozen and the body turned 90 degrees about y, a world spin of (0, 0, 5) becomes (-5, 0, 0)
    // here, is zeroed and comes back as no spin.
    btVector3 local = basis.transpose() * w;
    if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationX)) {
        local.setX(0);
    }
    if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationY)) {
        local.setY(0);
    }
    if (c & static_cast<int>(RigidbodyConstraints::FreezeRotationZ)) {
        local.setZ(0);
    }
    return basis * local;
}

// Multiplies axis by axis with the 0 or 1 factors set in RebuildBody. Position locks are along
// world axes, so no change of basis is needed, unlike in LockAngular.
btVector3 PhysicsWorld::Impl::LockLinear(const BodyEntry* b, const btVector3& v) {
    return v * b->body->getLinearFactor();
}

void PhysicsWorld::Impl::ApplyCcd(BodyEntry* b) {
    btRigidBody* body = b->body.get();
    if (b->rb->collisionDetectionMode_ == CollisionDetectionMode::Discrete || b->rb->isKinematic_ ||
        !body->getCollisionShape()) {
        // A zero threshold switches Bullet's continuous collision off for this body.
        body->setCcdMotionThreshold(0);
        body->setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 lo, hi;
    body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    // The thinnest side decides how far the body may move before it could skip through something.
    // A 2 x 1 x 0.5 shape gets a threshold of 0.25 and a swept radius of 0.2. The 0.01 floor keeps
    // a flat shape from getting a zero threshold, which would disable the feature.
    btScalar smallest = std::max<btScalar>(std::min({size.x(), size.y(), size.z()}), 0.01f);
    body->setCcdMotionThreshold(smallest * 0.5f);
    body->setCcdSweptSphereRadius(smallest * 0.4f);
}

// Stops the body and marks it asleep at once instead of waiting for Bullet's own timer. Kinematic
// bodies are skipped, as they are kept permanently active.
void PhysicsWorld::Impl::SleepBody(BodyEntry* b) {
    if (b->rb->isKinematic_) {
        return;
    }
    btRigidBody* body = b->body.get();
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(ISLAND_SLEEPING);
}

// Triggers riding on a body follow its pose.
void PhysicsWorld::Impl::PlaceTriggers(BodyEntry* b) {
    if (b->triggers.empty()) {
        return;
    }
    btTransform frame = BodyTransformFrame(b);
    for (ColliderEntry* e : b->triggers) {
        if (!e->object) {
            continue;
        }
        // The local pose is applied without taking com off, unlike for compound children, so
        // `frame` has to be the object's pose and not Bullet's centre-of-mass frame.
        e->object->setWorldTransform(frame * Bt(e->local));
        world->updateSingleAabb(e->object.get());
    }
}

// Moves a body without a rebuild: shape, mass and velocities are kept, and only the poses, the
// broadphase box and the attached triggers are updated.
void PhysicsWorld::Impl::TeleportBody(BodyEntry* b, const Vector3& position, const Quaternion& rotation) {
    btRigidBody* body = b->body.get();
    btTransform frame = Pose(position, rotation);
    frame.setOrigin(frame.getOrigin() + frame.getBasis() * Bt(b->com));
    body->setWorldTransform(frame);
    body->setInterpolationWorldTransform(frame);
    if (!b->rb->isKinematic_) {
        // A sleeping body is not simulated, so without this it would hang at its new place even
        // with nothing beneath it.
        body->activate(true);
    }
    world->updateSingleAabb(body);
    // These keep the object's own position, not the centre-of-mass origin that was given to
    // Bullet.
    b->lastPosition = position;
    b->lastRotation = rotation;
    b->lastBasis = StoreBasis(frame.getBasis());
    PlaceTriggers(b);
}

void PhysicsWorld::Impl::RegisterBody(Rigidbody& rb) {
    if (rb.entry_) {
        return;
    }
    EnsureWorld();
    OpScope op(*this);
    // While a batch is open RequestRebuild only queues, so colliders rehomed below can join before
    // the shape is built.
    BatchScope batchScope(*this);
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry* b = owned.get();
    b->rb = &rb;
    b->ref = &rb;
    b->transform = rb.transform();
    b->id = rb.GetInstanceID();
    // An empty placeholder, so that the body has a valid shape until its first rebuild.
    b->compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic_ ? 0.0f : rb.mass_, nullptr,
                                                  b->compound.get());
    info.m_friction = kFriction;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b);
    b->body->setUserIndex(kObjectBody);
    // Velocities set while the body was outside the world, or saved by UnregisterBody, take effect
    // here.
    if (!rb.isKinematic_) {
        b->body->setLinearVelocity(Bt(rb.velocity_));
        b->body->setAngularVelocity(Bt(rb.angularVelocity_));
    }
    rb.entry_ = b;
    // Taken before push_back, so the current size is the slot this entry will occupy.
    b->index = bodies.size();
    bodies.push_back(std::move(owned));
    freshBodies.push_back(b);
    RequestRebuild(b);
    // Colliders already in the world below this body now move with it.
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>()) {
        // The FindBody test leaves alone colliders that belong to another body further down the
        // hierarchy.
        if (c->entry_ && c->entry_->body != b && FindBody(c) == b) {
            Rehome(c->entry_);
        }
    }
}

// Takes a body out of the world while its Rigidbody lives on: velocities are saved, and colliders
// that remain active are rehomed.
void PhysicsWorld::Impl::UnregisterBody(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    if (!b) {
        return;
    }
    OpScope op(*this);
    BatchScope batchScope(*this);
    btRigidBody* body = b->body.get();
    if (!rb.isKinematic_) {
        rb.velocity_ = Ev(body->getLinearVelocity());
        rb.angularVelocity_ = Ev(body->getAngularVelocity());
    }
    // From here RequestRebuild and RebuildBody ignore the entry, so detaching colliders cannot put
    // the body back into the world.
    b->removing = true;
    rb.entry_ = nullptr;
    if (body->isInWorld()) {
        world->removeRigidBody(body);
    }
    // A merged copy is walked, so the loop does not depend on the body's own lists staying
    // unchanged while colliders are detached.
    std::vector<ColliderEntry*> attached = b->solids;
    attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
    attached.insert(attached.end(), b->wheels.begin(), b->wheels.end());
    // Sorting by id gives a fixed order across solids, triggers and wheels, whatever order they
    // were attached in.
    std::sort(attached.begin(), attached.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
    for (ColliderEntry* e : attached) {
        Collider* c = e->collider;
        if (!c->gameObject()->activeInHierarchy() || !c->enabled()) {
            // Going away with the body's object: leave the world now.
            UnregisterCollider(*c);
        } else {
            Rehome(e);
        }
    }
    // The raw pointers in the side lists go first, because `bodies` owns the entry and it must not
    // be used after RemoveFromList.
    std::erase(freshBodies, b);
    DropMoveTarget(b);
    std::erase(pendingRebuilds, b);
    RemoveFromList(bodies, b);
}

// The shorter way out: no velocities are saved and no collider is rehomed. Each attached collider
// is forgotten along with the body.
void PhysicsWorld::Impl::ForgetBody(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    if (!b) {
        return;
    }
    b->removing = true;
    if (b->body->isInWorld()) {
        world->removeRigidBody(b->body.get());
    }
    std::vector<ColliderEntry*> attached = b->solids;
    attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
    attached.insert(attached.end(), b->wheels.begin(), b->wheels.end());
    for (ColliderEntry* e : attached) {
        ForgetCollider(*e->collider);
    }
    rb.entry_ = nullptr;
    std::erase(freshBodies, b);
    DropMoveTarget(b);
    std::erase(pendingRebuilds, b);
    RemoveFromList(bodies, b);
}

// ====================================================================== PhysicsWorld

void PhysicsWorld::AddBody(Rigidbody& body) {
    impl_->RegisterBody(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    impl_->UnregisterBody(body);
}

void PhysicsWorld::ForgetBody(Rigidbody& body) {
    impl_->ForgetBody(body);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    // Without an entry the new settings just wait on the Rigidbody, where the rebuild requested by
    // RegisterBody reads them.
    if (!body.entry_) {
        return;
    }
    Impl::OpScope op(*impl_);
    impl_->RequestRebuild(body.entry_);
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& body) const {
    // The Rigidbody's own field counts only while it is outside the world; inside it, Bullet holds
    // the current value and the field may be out of date.
    if (!body.entry_) {
        return body.velocity_;
    }
    if (body.isKinematic_) {
        return {};
    }
    return Ev(body.entry_->body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& body, const Vector3& velocity) {
    if (!body.entry_) {
        body.velocity_ = velocity;
        return;
    }
    if (body.isKinematic_) {
        return;
    }
    btRigidBody* b = body.entry_->body.get();
    // Locked axes are masked here because Bullet's setter stores the velocity as given.
    b->setLinearVelocity(Impl::LockLinear(body.entry_, Bt(velocity)));
    b->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& body) const {
    if (!body.entry_) {
        return body.angularVelocity_;
    }
    if (body.isKinematic_) {
        return {};
    }
    return Ev(body.entry_->body->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, const Vector3& velocity) {
    if (!body.entry_) {
        body.angularVelocity_ = velocity;
        return;
    }
    if (body.isKinematic_) {
        return;
    }
    btRigidBody* b = body.entry_->body.get();
    b->setAngularVelocity(Impl::LockAngular(body.entry_, Bt(velocity)));
    b->activate(true);
}

Vector3 PhysicsWorld::CenterOfMass(const Rigidbody& body) const {
    // Outside the world no centre has been computed from colliders, so only an explicitly set one
    // can be reported; otherwise the answer is zero.
    if (!body.entry_) {
        return body.hasCenterOfMass_ ? body.centerOfMass_ : Vector3{};
    }
    return body.entry_->com;
}

Vector3 PhysicsWorld::PointVelocity(const Rigidbody& body, const Vector3& worldPoint) const {
    if (!body.entry_ || body.isKinematic_) {
        return {};
    }
    btRigidBody* b = body.entry_->body.get();
    // Bullet wants the offset from the centre of mass in world axes and adds spin x offset.
    // Velocity (1, 0, 0), spin (0, 2, 0) and offset (0, 0, 3) give (7, 0, 0).
    return Ev(b->getVelocityInLocalPoint(Bt(worldPoint) - b->getWorldTransform().getOrigin()));
}

// Writes the transform first and then reads the full pose back from it, so a null position or
// rotation keeps its current value.
void PhysicsWorld::Teleport(Rigidbody& body, const Vector3* position, const Quaternion* rotation) {
    Transform* t = body.transform();
    if (position) {
        t->SetPosition(*position);
    }
    if (rotation) {
        t->SetRotation(*rotation);
    }
    if (!body.entry_) {
        return;
    }
    impl_->TeleportBody(body.entry_, t->position(), t->rotation());
}

// Only records a target and queues the body. A second call before the target is used overwrites
// the parts it gives, and the `moving` flag keeps the body in the queue once. Outside the world
// there is no step to carry the move out, so it becomes a teleport.
void PhysicsWorld::MoveBody(Rigidbody& body, const Vector3* position, const Quaternion* rotation) {
    BodyEntry* b = body.entry_;
    if (!b) {
        Teleport(body, position, rotation);
        return;
    }
    if (position) {
        b->movePosition = *position;
    }
    if (rotation) {
        b->moveRotation = *rotation;
    }
    if (!b->moving) {
        b->moving = true;
        impl_->moving.push_back(b);
    }
}

void PhysicsWorld::ApplyForce(Rigidbody& body, const Vector3& force, const Vector3* worldPoint,
                              ForceMode mode) {
    BodyEntry* e = body.entry_;
    if (!e || body.isKinematic_) {
        return;
    }
    btRigidBody* b = e->body.get();
    btVector3 f = Bt(force);
    // Bullet divides by mass, so the mass-free modes multiply by it first: 3 m/s² on a 1000 kg
    // body becomes 3000 N.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        f *= body.mass_;
    }
    btVector3 relative =
        worldPoint ? Bt(*worldPoint) - b->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    b->activate(true);
    // Forces add up and act over the coming step, while impulses change the velocity immediately.
    // With a world point, either one also produces spin.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        if (worldPoint) {
            b->applyForce(f, relative);
        } else {
            b->applyCentralForce(f);
        }
    } else if (worldPoint) {
        b->applyImpulse(f, relative);
    } else {
        b->applyCentralImpulse(f);
    }
}

void PhysicsWorld::ApplyTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) {
    BodyEntry* e = body.entry_;
    if (!e || body.isKinematic_) {
        return;
    }
    btRigidBody* b = e->body.get();
    btVector3 t = Bt(torque);
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        // Mass-free modes change the spin directly (over one step for Acceleration).
        case ForceMode::Acceleration:
            // Set directly because inertia differs per axis, so multiplying by mass would not
            // cancel it. An acceleration of 10 rad/s² with a 0.02 s step adds 0.2 rad/s.
            // LockAngular is needed since this bypasses the inverse inertia that enforces the
            // locks.
            b->setAngularVelocity(Impl::LockAngular(e, b->getAngularVelocity() + t * Time::fixedDeltaTime()));
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(Impl::LockAngular(e, b->getAngularVelocity() + t));
            break;
    }
}

void PhysicsWorld::Sleep(Rigidbody& body) {
    if (!body.entry_) {
        // Remembered until the body is registered, when RebuildBody carries it out.
        body.sleepRequested_ = true;
        return;
    }
    impl_->SleepBody(body.entry_);
}

void PhysicsWorld::WakeUp(Rigidbody& body) {
    // Cancels a sleep still waiting for registration, so the latest call wins.
    body.sleepRequested_ = false;
    if (body.entry_ && !body.isKinematic_) {
        body.entry_->body->activate(true);
    }
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
    // A sleep request that is still waiting does not count as sleeping.
    if (!body.entry_ || body.isKinematic_) {
        return false;
    }
    return body.entry_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
