#pragma once

#include <limits>
#include <vector>

#include "platform/engine/LayerMask.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

/// Whether a query reports trigger colliders: as Physics::queriesHitTriggers says (default
/// true), never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// The physics world's queries and settings. Main thread only; callable from callbacks.
///
/// Query rules: only colliders in the world count (enabled, on an active object; wheels never);
/// a collider counts when its object's layer is in `layerMask`; triggers count unless the trigger
/// rule says otherwise. Casts (Raycast, RaycastAll, SphereCast, Linecast) do not report a collider
/// that already contains their origin (for SphereCast: that the sphere overlaps at the start), nor
/// triangle-mesh faces seen from behind. Casts default to every layer but 2 ("Ignore Raycast");
/// OverlapSphere defaults to every layer.
///
/// Queries see colliders where the world last put them: after the last physics step, the last
/// SyncTransforms, or when the collider was switched on. Colliders switched on since the last
/// step are brought up to date before every query, so a new object can be moved and queried in
/// the same frame. Layers are read when the query runs. Returned pointers are valid until the end
/// of the frame.
///
/// The settings below (layer matrix, ignored pairs, gravity, queriesHitTriggers) return to their
/// defaults when the runtime resets; the content sets them when the game starts.
class Physics {
public:
    static constexpr int kDefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
    static constexpr int kAllLayers = LayerMask::kAllLayers;
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// True when a ray from `origin` along `direction` (any length; zero hits nothing) meets a
    /// collider within `maxDistance` metres. With `hit`: the nearest impact.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray meets (one hit each, its nearest), nearest first.
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a ball of `radius` metres from `origin` along `direction`; `hit.distance` is how far
    /// the ball's centre travelled, `hit.point` where it touched.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A ray from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the ball, in creation order of the colliders (lowest
    /// instance id first), found through the world's broadphase.
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same colliders as OverlapSphere, written over `results`, in no promised order (the same
    /// world gives the same order); the vector's storage is kept, so a kept vector allocates
    /// nothing. Cheaper where order does not matter. Returns how many.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The layer collision matrix (all pairs collide by default; triggers obey it too). Layers
    /// outside 0-31 are refused with a logged error. Applies from the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Stops (or restores) contacts between two colliders, whether or not they are in the world
    /// now; kept until undone or either collider is destroyed. Contacts under way end at the next
    /// step (with their exit callbacks). Null is ignored.
    static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreCollision(Collider* collider1, Collider* collider2);

    /// World gravity (default (0, -9.81, 0) m/s²).
    [[nodiscard]] static Vector3 gravity();
    static void SetGravity(const Vector3& metresPerSecondSquared);
    /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
    [[nodiscard]] static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Brings every collider and body up to its transform now (the step does this itself).
    static void SyncTransforms();
};

}  // namespace engine
