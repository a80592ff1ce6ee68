// Shapes: a collider's Bullet shape built from its settings and its transform's scale (boxes keep
// thin floors whole, capsules follow their axis, meshes are triangle soups when static and hulls on
// a body), and the poses that place it: from the transform, in Bullet's world, and relative to the
// body it rides on.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace engine {

// The collider's centre setting, in its local space.
Vector3 PhysicsWorld::Impl::ColliderCenter(const ColliderEntry* e) {
    switch (e->kind) {
        case Collider::Kind::Box:
            return static_cast<BoxCollider*>(e->collider)->center();
        case Collider::Kind::Sphere:
            return static_cast<SphereCollider*>(e->collider)->center();
        case Collider::Kind::Capsule:
            return static_cast<CapsuleCollider*>(e->collider)->center();
        case Collider::Kind::Wheel:
            return static_cast<WheelCollider*>(e->collider)->center();
        case Collider::Kind::Mesh:
            break;
    }
    return {};
}

// The collider's shape pose in world space, from its transform now.
btTransform PhysicsWorld::Impl::ShapePoseFromTransform(const ColliderEntry* e) {
    Transform* t = e->transform;
    Quaternion r = t->rotation();
    Vector3 p = t->position() + r * Vector3::Scale(ColliderCenter(e), t->lossyScale());
    return Pose(p, r);
}

// The shape's pose in the world as Bullet holds it.
btTransform PhysicsWorld::Impl::WorldPose(const ColliderEntry* e) {
    if (e->object) {
        return e->object->getWorldTransform();
    }
    if (e->body) {
        const btTransform& bodyPose = e->body->body->getWorldTransform();
        if (e->body->compound && e->childIndex >= 0) {
            return bodyPose * e->body->compound->getChildTransform(e->childIndex);
        }
        return bodyPose;
    }
    return ShapePoseFromTransform(e);
}

// The body's transform frame in the world (its origin, not its centre of mass).
btTransform PhysicsWorld::Impl::BodyTransformFrame(const BodyEntry* b) {
    const btTransform& f = b->body->getWorldTransform();
    return btTransform(f.getBasis(), f.getOrigin() - f.getBasis() * Bt(b->com));
}

btTransform PhysicsWorld::Impl::LocalPose(const ColliderEntry* e, const BodyEntry* b) {
    Transform* bt = b->transform;
    if (e->transform == bt) {
        // On the body's own object: exactly the scaled centre, no turn.
        return btTransform(btMatrix3x3::getIdentity(),
                           Bt(Vector3::Scale(ColliderCenter(e), bt->lossyScale())));
    }
    btTransform frame = Pose(bt->position(), bt->rotation());
    return frame.inverse() * ShapePoseFromTransform(e);
}

// Builds the collider's Bullet shape from its settings and its transform's scale.
void PhysicsWorld::Impl::BuildShape(ColliderEntry* e) {
    e->shape.reset();
    e->mesh.reset();
    e->volume = 0.0f;
    Collider* c = e->collider;
    e->scale = ReadScale(e->transform);
    Vector3 s = Abs(e->scale);
    switch (e->kind) {
        case Collider::Kind::Box: {
            Vector3 size = Abs(Vector3::Scale(static_cast<BoxCollider*>(c)->size(), s));
            btVector3 half(std::max(size.x * 0.5f, kMinExtent), std::max(size.y * 0.5f, kMinExtent),
                           std::max(size.z * 0.5f, kMinExtent));
            auto box = std::make_unique<btBoxShape>(half);
            // Thin boxes (floors, walls) keep their full size with a margin that fits inside them.
            btScalar smallest = half.minAxis() == 0 ? half.x() : (half.minAxis() == 1 ? half.y() : half.z());
            box->setMargin(std::min<btScalar>(CONVEX_DISTANCE_MARGIN, smallest * 0.5f));
            e->volume = 8.0f * half.x() * half.y() * half.z();
            e->shape = std::move(box);
            break;
        }
        case Collider::Kind::Sphere: {
            float r =
                std::max(static_cast<SphereCollider*>(c)->radius() * std::max({s.x, s.y, s.z}), kMinExtent);
            e->shape = std::make_unique<btSphereShape>(r);
            e->volume = 4.18879f * r * r * r;
            break;
        }
        case Collider::Kind::Capsule: {
            auto* cap = static_cast<CapsuleCollider*>(c);
            int axis = cap->direction();
            float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
            float across =
                axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float r = std::max(cap->radius() * across, kMinExtent);
            float cylinder = std::max(cap->height() * along - 2.0f * r, 0.0f);
            if (axis == 0) {
                e->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 2) {
                e->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            } else {
                e->shape = std::make_unique<btCapsuleShape>(r, cylinder);
            }
            e->volume = 3.14159265f * r * r * (cylinder + 4.0f / 3.0f * r);
            break;
        }
        case Collider::Kind::Mesh:
            BuildMeshShape(e, static_cast<MeshCollider*>(c));
            break;
        case Collider::Kind::Wheel:
            break;
    }
    if (e->shape) {
        e->shape->setUserPointer(e);
        TagShape(e);
    }
}

void PhysicsWorld::Impl::TagShape(const ColliderEntry* e) {
    if (!e->shape) {
        return;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(e->collider);
    std::uint32_t high = 0;
    if ((static_cast<std::uint64_t>(address) >> 48) == 0 && e->layer >= 0 && e->layer < 32) {
        high = ShapeTag::kValid | (e->trigger ? ShapeTag::kTrigger : 0u) |
               (static_cast<std::uint32_t>(e->layer) << ShapeTag::kLayerShift) |
               static_cast<std::uint32_t>((static_cast<std::uint64_t>(address) >> 32) & 0xffffu);
    }
    e->shape->setUserIndex(static_cast<int>(static_cast<std::uint32_t>(address)));
    e->shape->setUserIndex2(static_cast<int>(high));
}

void PhysicsWorld::Impl::BuildMeshShape(ColliderEntry* e, MeshCollider* m) {
    const auto& vertices = m->vertices();
    const auto& triangles = m->triangles();
    if (triangles.size() < 3) {
        return;
    }
    Vector3 s = e->scale;
    // On a body a mesh collides as its hull: Bullet has no moving triangle soups.
    bool hull = m->convex() || e->body != nullptr;
    if (hull) {
        auto shape = std::make_unique<btConvexHullShape>();
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (const Vector3& vertex : vertices) {
            btVector3 v = Bt(Vector3::Scale(vertex, s));
            shape->addPoint(v, false);
            lo.setMin(v);
            hi.setMax(v);
        }
        shape->recalcLocalAabb();
        shape->setMargin(kHullMargin);
        btVector3 extent = hi - lo;
        e->volume = std::max(extent.x(), kMinExtent) * std::max(extent.y(), kMinExtent) *
                    std::max(extent.z(), kMinExtent);
        e->shape = std::move(shape);
        return;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        mesh->addTriangle(Bt(Vector3::Scale(vertices[static_cast<std::size_t>(triangles[i])], s)),
                          Bt(Vector3::Scale(vertices[static_cast<std::size_t>(triangles[i + 1])], s)),
                          Bt(Vector3::Scale(vertices[static_cast<std::size_t>(triangles[i + 2])], s)), false);
    }
    e->shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    e->mesh = std::move(mesh);
}

}  // namespace engine
