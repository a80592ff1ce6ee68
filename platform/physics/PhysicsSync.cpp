// Keeping Bullet in line with the transforms before a step or a query: bodies moved, re-parented
// or rescaled by code are placed (or rebuilt), riding colliders that moved relative to their body
// are updated in its compound, static roots are compared field by field in one flat pass, and
// layer changes refilter their pairs. Colliders switched on since the last step are synced before
// a query sees them.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

using Impl = PhysicsWorld::Impl;

bool Close(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kChildPoseTolerance * kChildPoseTolerance) {
        return false;
    }
    btScalar dot = std::fabs(a.getRotation().dot(b.getRotation()));
    return dot > 1.0f - kChildPoseTolerance * kChildPoseTolerance;
}

}  // namespace

void PhysicsWorld::Impl::RecreateRidingTrigger(ColliderEntry* e) {
    RemoveObject(e);
    e->object.reset();
    BuildShape(e);
    if (!e->shape) {
        return;
    }
    CreateObject(e);
    AddObject(e);
}

// Nothing about the body's transform or its colliders' moved, turned, rescaled or was re-parented
// since the body was last synced.
bool PhysicsWorld::Impl::PosesUnchanged(const BodyEntry* b) {
    if (!b->poseSeen || b->transform->poseVersion() != b->seenPose) {
        return false;
    }
    for (const auto* list : {&b->solids, &b->triggers, &b->wheels}) {
        for (const ColliderEntry* e : *list) {
            if (!e->poseSeen || e->transform->poseVersion() != e->seenPose) {
                return false;
            }
        }
    }
    return true;
}

void PhysicsWorld::Impl::MarkPosesSeen(BodyEntry* b) {
    b->seenPose = b->transform->poseVersion();
    b->poseSeen = true;
    for (auto* list : {&b->solids, &b->triggers, &b->wheels}) {
        for (ColliderEntry* e : *list) {
            e->seenPose = e->transform->poseVersion();
            e->poseSeen = true;
        }
    }
}

// A body whose poses are as last synced: only its colliders' layers can have changed.
void PhysicsWorld::Impl::SyncLayers(BodyEntry* b) {
    if (layersCurrent) {
        return;
    }
    bool refilter = false;
    for (auto* list : {&b->solids, &b->triggers, &b->wheels}) {
        for (ColliderEntry* e : *list) {
            int layer = e->gameObject->layer();
            if (layer != e->layer) {
                e->layer = layer;
                refilter = true;
            }
        }
    }
    if (refilter) {
        RefilterBody(b);
    }
}

void PhysicsWorld::Impl::SyncBody(BodyEntry* b) {
    if (PosesUnchanged(b)) {
        SyncLayers(b);
        return;
    }
    Transform* t = b->transform;
    Vector3 position;
    Quaternion rotation;
    ReadPose(t, position, rotation);
    Vector3 scale = ReadScale(t);
    bool rebuild = false, refilter = false, placeTriggers = false, childMoved = false;
    bool rescaled = !Same(scale, b->lastScale);
    // Rehoming below changes the lists: walk a copy (kept to save allocations) when one must.
    // Rehoming one collider leaves the others' chains as they were: each is looked at once.
    bool moved = false;
    std::vector<unsigned char>& intact = chainScratch;
    intact.clear();
    for (auto* list : {&b->solids, &b->triggers, &b->wheels}) {
        for (ColliderEntry* e : *list) {
            intact.push_back(ChainIntact(e) ? 1 : 0);
            moved = moved || !intact.back();
        }
    }
    std::vector<ColliderEntry*>& attached = syncScratch;
    attached.clear();
    bool plain = !moved && !rescaled && b->single && b->single->transform == t &&
                 b->solids.size() + b->triggers.size() + b->wheels.size() == 1;
    if (plain) {
        // The common body: one collider on its own object. Only its layer can change.
        int layer = layersCurrent ? b->single->layer : b->single->gameObject->layer();
        if (layer != b->single->layer) {
            b->single->layer = layer;
            refilter = true;
        }
    } else {
        attached.assign(b->solids.begin(), b->solids.end());
        attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
        attached.insert(attached.end(), b->wheels.begin(), b->wheels.end());
    }
    // The body's frame, inverted, for the colliders on other objects (it does not move here).
    std::optional<btTransform> toBody;
    for (std::size_t k = 0; k < attached.size(); ++k) {
        ColliderEntry* e = attached[k];
        if (!intact[k]) {
            Rehome(e);
            continue;
        }
        int layer = layersCurrent ? e->layer : e->gameObject->layer();
        if (layer != e->layer) {
            e->layer = layer;
            refilter = true;
        }
        if (e->kind == Collider::Kind::Wheel) {
            continue;
        }
        Transform* ct = e->transform;
        bool ownObject = ct == t;
        if (ownObject && !rescaled) {
            continue;
        }
        if (!Same(ReadScale(ct), e->scale)) {
            if (e->trigger) {
                e->local = StoreTransform(LocalPose(e, b));
                RecreateRidingTrigger(e);
            } else {
                BuildShape(e);
                e->local = StoreTransform(LocalPose(e, b));
                rebuild = true;
            }
            continue;
        }
        if (ownObject) {
            continue;
        }
        if (!toBody) {
            toBody = Pose(t->position(), t->rotation()).inverse();
        }
        btTransform local = *toBody * ShapePoseFromTransform(e);
        if (Close(local, Bt(e->local))) {
            continue;
        }
        e->local = StoreTransform(local);
        if (e->trigger) {
            placeTriggers = true;
        } else if (b->compound && e->childIndex >= 0) {
            btTransform child = local;
            child.setOrigin(child.getOrigin() - Bt(b->com));
            b->compound->updateChildTransform(e->childIndex, child);
            childMoved = true;
        } else {
            rebuild = true;
        }
    }
    b->lastScale = scale;
    if (rebuild) {
        RequestRebuild(b);
        return;
    }
    // One bounding-box update for the body, however many of its parts moved.
    if (!Same(position, b->lastPosition) || !Same(rotation, b->lastRotation)) {
        TeleportBody(b, position, rotation);
    } else {
        if (childMoved) {
            world->updateSingleAabb(b->body.get());
        }
        if (placeTriggers) {
            PlaceTriggers(b);
        }
    }
    if (refilter) {
        RefilterBody(b);
    }
    MarkPosesSeen(b);
}

// A static root: rehomed (later, by the caller) when re-parented or rescaled.
void PhysicsWorld::Impl::SyncRoot(std::size_t i) {
    RootStatic& r = rootStatics[i];
    Transform* t = r.transform;
    if (t->parent() || !Same(t->localScale(), r.scale)) {
        pendingRehome.push_back(r.entry);
        return;
    }
    const Vector3& position = t->localPosition();
    const Quaternion& rotation = t->localRotation();
    if (!Same(position, r.position) || !Same(rotation, r.rotation)) {
        r.position = position;
        r.rotation = rotation;
        ColliderEntry* e = r.entry;
        e->position = position;
        e->rotation = rotation;
        WakeBodiesNear(e->object.get());
        e->object->setWorldTransform(ShapePoseFromTransform(e));
        world->updateSingleAabb(e->object.get());
        WakeBodiesNear(e->object.get());
    }
    int layer = layersCurrent ? r.layer : r.gameObject->layer();
    if (layer != r.layer) {
        r.layer = layer;
        r.entry->layer = layer;
        Refilter(r.entry);
    }
}

void PhysicsWorld::Impl::RunPendingRehomes() {
    auto list = std::move(pendingRehome);
    pendingRehome.clear();
    for (ColliderEntry* e : list) {
        Rehome(e);
    }
}

void PhysicsWorld::Impl::SyncStatic(ColliderEntry* e) {
    if (e->rootIndex != kNoIndex) {
        SyncRoot(e->rootIndex);
        RunPendingRehomes();
        return;
    }
    if (!ChainIntact(e)) {
        Rehome(e);
        return;
    }
    if (e->kind == Collider::Kind::Wheel) {
        return;
    }
    Transform* t = e->transform;
    int layer = layersCurrent ? e->layer : e->gameObject->layer();
    if (e->poseSeen && t->poseVersion() == e->seenPose) {
        // Not moved, turned, rescaled or re-parented since the last sync: only the layer can change.
        if (layer != e->layer) {
            e->layer = layer;
            Refilter(e);
        }
        return;
    }
    if (!Same(ReadScale(t), e->scale)) {
        Rehome(e);
        return;
    }
    Vector3 position;
    Quaternion rotation;
    ReadPose(t, position, rotation);
    if (e->object && (!Same(position, e->position) || !Same(rotation, e->rotation))) {
        WakeBodiesNear(e->object.get());
        e->object->setWorldTransform(ShapePoseFromTransform(e));
        world->updateSingleAabb(e->object.get());
        WakeBodiesNear(e->object.get());
    }
    e->position = position;
    e->rotation = rotation;
    if (layer != e->layer) {
        e->layer = layer;
        Refilter(e);
    }
    e->seenPose = t->poseVersion();
    e->poseSeen = true;
}

void PhysicsWorld::Impl::SyncAll() {
    BatchScope batchScope(*this);
    // No layer was set since the last full sync (which read them all; colliders added since read
    // theirs): the records' copies are current.
    layersCurrent = GameObject::layerChanges() == layersSyncedAt;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SyncBody(bodies[i].get());
    }
    for (std::size_t i = 0; i < rootStatics.size(); ++i) {
        SyncRoot(i);
    }
    RunPendingRehomes();
    // Rehoming changes the list: walk a copy (kept to save allocations).
    std::vector<ColliderEntry*>& others = staticsScratch;
    others.assign(otherStatics.begin(), otherStatics.end());
    for (ColliderEntry* e : others) {
        if (!e->body) {
            SyncStatic(e);
        }
    }
    layersCurrent = false;
    freshColliders.clear();
    freshBodies.clear();
    layersSyncedAt = GameObject::layerChanges();
}

// Before a query: what was switched on since the last step is brought up to date.
void PhysicsWorld::Impl::PrepareQuery() {
    EnsureWorld();
    if (freshColliders.empty() && freshBodies.empty()) {
        return;
    }
    BatchScope batchScope(*this);
    auto bodiesToSync = freshBodies;
    for (ColliderEntry* e : freshColliders) {
        if (e->body) {
            bodiesToSync.push_back(e->body);
        } else {
            SyncStatic(e);
        }
    }
    std::sort(bodiesToSync.begin(), bodiesToSync.end());
    bodiesToSync.erase(std::unique(bodiesToSync.begin(), bodiesToSync.end()), bodiesToSync.end());
    for (BodyEntry* b : bodiesToSync) {
        SyncBody(b);
    }
}

// ====================================================================== PhysicsWorld

void PhysicsWorld::SyncTransforms() {
    if (!impl_->world) {
        return;
    }
    Impl::OpScope op(*impl_);
    impl_->SyncAll();
}

}  // namespace engine
