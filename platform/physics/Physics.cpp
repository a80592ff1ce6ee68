/*
 * Turns the static Physics calls into calls on the PhysicsWorld that Get returns, keeping no state
 * here. Ray overloads unpack into the origin and direction forms, and linecasts become raycasts
 * limited to the segment's length. Null colliders are dealt with here, because the world's pair
 * functions take references.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Ray.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The null hit pointer asks for a plain yes or no; the overload with a `hit` passes its
    // address to have the impact filled in.
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // The float in third place selects the overload without a hit.
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    // The difference serves as the direction unnormalised, since Raycast takes any length, and its
    // magnitude is the range. From (0, 0, 0) to (3, 0, 4) the ray reaches 5 metres. Equal points
    // give a zero direction, which hits nothing.
    Vector3 d = end - start;
    return Raycast(start, d, d.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    return Raycast(start, d, hit, d.magnitude(), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    // The count returned is the vector's final size, so it relies on the world replacing earlier
    // contents instead of appending to them.
    PhysicsWorld::Get().OverlapSphereUnordered(center, radius, layerMask, triggers, results);
    return static_cast<int>(results.size());
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().LayerCollisionIgnored(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    // A collider paired with itself is dropped along with null, so the world gets two distinct
    // colliders from here.
    if (!collider1 || !collider2 || collider1 == collider2) {
        return;
    }
    PhysicsWorld::Get().IgnoreCollision(*collider1, *collider2, ignore);
}

bool Physics::GetIgnoreCollision(Collider* collider1, Collider* collider2) {
    // Null answers false, meaning not ignored. Unlike in the setter, the same collider given twice
    // does reach the world.
    if (!collider1 || !collider2) {
        return false;
    }
    return PhysicsWorld::Get().CollisionIgnored(*collider1, *collider2);
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}

void Physics::SetGravity(const Vector3& metresPerSecondSquared) {
    PhysicsWorld::Get().SetGravity(metresPerSecondSquared);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

}  // namespace engine
