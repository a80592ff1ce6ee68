#pragma once

// Private to platform/physics: the records of the one Bullet world and the members that work on
// them, split over one source file per job (PhysicsWorld.cpp: lifetime, settings and pair filtering;
// PhysicsShapes.cpp, PhysicsColliders.cpp, PhysicsBodies.cpp, PhysicsSync.cpp, PhysicsStep.cpp,
// PhysicsContacts.cpp, PhysicsQueries.cpp, PhysicsWheels.cpp). Bullet's types are only declared
// here; the sources include Bullet. Records keep Bullet's small value types (vectors, rotation
// matrices, transforms) as exact copies of their floats, converted with Bt/Ev/Eq and the Store
// helpers below, which only compile where Bullet's headers are included.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseProxy;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btMatrix3x3;
class btQuaternion;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTransform;
class btTriangleMesh;
class btVector3;
struct btDbvtBroadphase;
struct btOverlapFilterCallback;

namespace engine {

class GameObject;
class MeshCollider;
class MonoBehaviour;
class WheelCollider;
enum class QueryTriggerInteraction;

// Kinds of Bullet object, in btCollisionObject::getUserIndex.
inline constexpr int kObjectCollider = 1;  // a static collider, or a trigger riding on a body
inline constexpr int kObjectBody = 2;      // a body with its solid colliders

// Casts longer than this (including "infinite" ones) stop here, metres.
inline constexpr float kLongestCast = 100000.0f;
// New contacts count once the surfaces are this close (metres); triggers need a real overlap.
inline constexpr float kCollisionContactOffset = 0.01f;
inline constexpr float kTriggerContactOffset = 0.0f;
// A point is inside a shape when it is deeper than this (metres).
inline constexpr float kInsideTolerance = 1e-5f;
// Child colliders that moved less than this relative to their body keep their old placement.
inline constexpr float kChildPoseTolerance = 1e-4f;
// Friction of every collider; Bullet multiplies the two sides', so each gets the root of 0.6.
inline constexpr float kFriction = 0.7745967f;
inline constexpr float kMinExtent = 1e-4f;
// How far below a car's own shape its wheels may stand (metres): a change to a collider this near
// wakes the car.
inline constexpr float kWheelWakeReach = 3.0f;
inline constexpr float kHullMargin = 0.01f;

inline constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

// A shape built for a collider carries, in its two user ints, the collider's address (48 bits)
// with its layer and trigger flag, so an overlap that needs no order takes what the broadphase
// finds without reading the collider's record. The high int: bit 31 set when the tag holds (an
// address wider than 48 bits or a layer outside 0-31 is not carried), bit 21 the trigger flag,
// bits 16-20 the layer, bits 0-15 the address's bits 32-47; the low int the address's bits 0-31.
// The Bullet object holding such a shape (a static collider, a riding trigger, a body of one
// collider) carries that collider's id in its third user int, so the ordered overlap needs no
// record either.
struct ShapeTag {
    static constexpr std::uint32_t kValid = 1u << 31;
    static constexpr std::uint32_t kTrigger = 1u << 21;
    static constexpr int kLayerShift = 16;
};

// What OverlapSphere puts its hits in order with, kept between queries: the hits by id, the radix
// sort's second buffer, and the slot table over the ids with its bitmap of slots in use.
struct OverlapScratch {
    std::vector<std::pair<int, Collider*>> found, spare;
    std::vector<Collider*> slots;
    std::vector<std::uint64_t> used;
};

// --- Bullet's value types, held without its headers --------------------------------------------

// A rotation matrix, row by row.
struct StoredBasis {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
};
// A rigid transform: rotation matrix and origin.
struct StoredTransform {
    StoredBasis basis;
    Vector3 origin;
};

// The template parameters only defer the body until a source with Bullet's headers uses it.
template <class V = btVector3>
[[nodiscard]] inline V Bt(const Vector3& v) {
    return V(v.x, v.y, v.z);
}
template <class Q = btQuaternion>
[[nodiscard]] inline Q Bt(const Quaternion& q) {
    return Q(q.x, q.y, q.z, q.w);
}
template <class M = btMatrix3x3>
[[nodiscard]] inline M Bt(const StoredBasis& b) {
    const auto& m = b.m;
    return M(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}
template <class T = btTransform>
[[nodiscard]] inline T Bt(const StoredTransform& t) {
    return T(Bt(t.basis), Bt(t.origin));
}
template <class V>
[[nodiscard]] inline Vector3 Ev(const V& v) {
    return {v.x(), v.y(), v.z()};
}
template <class Q>
[[nodiscard]] inline Quaternion Eq(const Q& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
template <class M>
[[nodiscard]] inline StoredBasis StoreBasis(const M& basis) {
    StoredBasis out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.m[static_cast<std::size_t>(r * 3 + c)] = basis[r][c];
        }
    }
    return out;
}
template <class T>
[[nodiscard]] inline StoredTransform StoreTransform(const T& t) {
    return {StoreBasis(t.getBasis()), Ev(t.getOrigin())};
}
template <class T = btTransform>
[[nodiscard]] inline T Pose(const Vector3& p, const Quaternion& q) {
    return T(Bt(q), Bt(p));
}

// --- small helpers -----------------------------------------------------------------------------

[[nodiscard]] inline bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
[[nodiscard]] inline bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
[[nodiscard]] inline Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// World pose and scale of a transform; roots (most colliders) read their local values directly.
inline void ReadPose(const Transform* t, Vector3& position, Quaternion& rotation) {
    if (!t->parent()) {
        position = t->localPosition();
        rotation = t->localRotation();
    } else {
        position = t->position();
        rotation = t->rotation();
    }
}
[[nodiscard]] inline Vector3 ReadScale(const Transform* t) {
    return t->parent() ? t->lossyScale() : t->localScale();
}

[[nodiscard]] inline std::uint64_t PairKey(int a, int b) {
    if (a > b) {
        std::swap(a, b);
    }
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// --- records -----------------------------------------------------------------------------------

struct BodyEntry;

// Whether an object has any script to call back, and what that answer rests on: components are
// only ever appended or erased, so the count and the last one's (never reused) id tell any change.
struct ReceiverCache {
    std::uint64_t checkedAt = ~std::uint64_t{0};  // GameObject::componentChanges() when last checked
    std::size_t components = static_cast<std::size_t>(-1);
    int lastId = -1;
    bool any = false;
    unsigned callbacks = 0;  // the physics callbacks any of those scripts overrides
};

// A collider in the world.
struct ColliderEntry {
    ColliderEntry();
    ~ColliderEntry();
    ColliderEntry(const ColliderEntry&) = delete;
    ColliderEntry& operator=(const ColliderEntry&) = delete;

    // What a query reads of each collider it finds comes first, within one cache line.
    Collider* collider = nullptr;
    int id = 0;  // instance id: creation order, the key of contacts and the order of results
    Collider::Kind kind = Collider::Kind::Box;
    bool trigger = false;
    int layer = 0;
    int childIndex = -1;        // in the body's compound
    BodyEntry* body = nullptr;  // the body it moves with
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  // static collider, or trigger riding on `body`
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::size_t index = 0;             // in the world's list
    std::size_t rootIndex = kNoIndex;  // its record among the static roots, if it is one
    std::uint64_t contactStep = 0;     // the last step it was in contact, for quick removal
    StoredTransform local;             // shape pose in the body transform's frame
    float volume = 0.0f;
    // The collider transform's world pose when last synced, and its ancestors up to the body (or root).
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    std::vector<Transform*> chain;
    ReceiverCache receivers;
    // The transform's pose version when the sync last found this collider in step with it.
    std::uint32_t seenPose = 0;
    bool poseSeen = false;
    // A wheel of a kinematic body: where its ray was last cast from, and whether that cast found
    // the wheel at rest (nothing would change if it were cast again the same way).
    Vector3 castTop, castUp;
    float castReach = 0.0f, castSteer = 0.0f;
    bool castAtRest = false;
    // The transform's pose version and the wheel's centre that castTop and castUp were worked out from.
    std::uint32_t castPose = 0;
    Vector3 castCenter;
    Ref<Collider> ref;  // the collider, for the events that name it
};

// A static collider on a root object, laid out for the per-step check of thousands of them.
struct RootStatic {
    Transform* transform;
    GameObject* gameObject;
    ColliderEntry* entry;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int layer;
};

// A rigid body in the world.
struct BodyEntry {
    BodyEntry();
    ~BodyEntry();
    BodyEntry(const BodyEntry&) = delete;
    BodyEntry& operator=(const BodyEntry&) = delete;

    Rigidbody* rb = nullptr;
    Transform* transform = nullptr;
    int id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // null while the body uses its single collider's shape
    ColliderEntry* single = nullptr;            // that collider
    std::vector<ColliderEntry*> solids, triggers, wheels;  // by collider id
    std::size_t index = 0;                                 // in the world's list
    ReceiverCache receivers;
    Vector3 com;  // centre of mass in the transform's frame
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastScale;
    StoredBasis lastBasis;  // the body's turn when lastRotation was taken
    bool rebuildPending = false;
    bool removing = false;
    // The transform's pose version when the sync last left the body in step with it (its
    // colliders keep their own).
    std::uint32_t seenPose = 0;
    bool poseSeen = false;
    // Taken just before each step, for the relative velocity of new contacts.
    Vector3 preLinear, preAngular, preCom;
    bool wasActive = false;
    // MovePosition/MoveRotation targets for the next step; the body is then in the world's moving list.
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    bool moving = false;
    Ref<Rigidbody> ref;  // the body's component, for the events that name it
};

// One touching pair of colliders, `a` with the lower id.
struct PointRecord {
    Vector3 onA, onB, normalOnB;  // normalOnB points from b towards a
    float distance;
    float impulse;
};
struct PairRecord {
    std::uint64_t key = 0;
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    bool trigger = false;
    int count = 0;
    std::array<PointRecord, 4> points{};
    float minDistance = 0.0f;
    Vector3 relativeVelocity;  // b's velocity minus a's, before the step
    Vector3 impulse;           // on a
    // Each side hears an exit only after it heard the enter.
    bool enteredA = false, enteredB = false;
};

enum class EventType { Enter, Stay, Exit };
struct Event {
    EventType type = EventType::Enter;
    bool trigger = false;
    std::uint64_t key = 0;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    Vector3 relativeVelocity;
    Vector3 impulse;
    bool toA = true, toB = true;  // exits: the sides that heard the enter
    // A stay whose sides had no script overriding its callback when it was collected: while no
    // script has been called since, it is known to reach nobody.
    bool quiet = false;
};

// --- the world ---------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // --- settings (back to these on reset) ---
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool hitTriggers = true;
    std::array<std::uint32_t, 32> layerCollides{};
    std::unordered_set<std::uint64_t> ignoredPairs;

    // --- Bullet ---
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;  // asks ShouldPair

    // --- what is in the world ---
    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // in registration order
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<RootStatic> rootStatics;       // static colliders on root objects
    std::vector<ColliderEntry*> otherStatics;  // the rest of the colliders without a body
    std::size_t homedWheels = 0;               // wheel colliders on bodies
    std::vector<ColliderEntry*> pendingRehome;
    std::uint64_t stepCount = 0;
    std::uint64_t layersSyncedAt = ~std::uint64_t{0};  // GameObject::layerChanges() after the last full sync
    std::vector<ColliderEntry*> freshColliders;        // registered since the last full sync
    std::vector<BodyEntry*> freshBodies;
    int batch = 0;  // while > 0, body rebuilds wait
    std::vector<ColliderEntry*> syncScratch, staticsScratch;
    std::vector<unsigned char> chainScratch;
    bool layersCurrent = false;  // within a full sync: no layer was set since the last one
    std::vector<BodyEntry*> pendingRebuilds;
    std::vector<BodyEntry*> moving;          // bodies with a move target, in call order
    std::vector<BodyEntry*> kinematicMoves;  // kinematic bodies swept in the current step
    // OverlapSphere's hits and sorting space, kept to save allocations.
    std::vector<ColliderEntry*> overlapMatched, overlapTouching;
    OverlapScratch overlapScratch;

    bool timing = false;
    PhysicsWorld::StepTimes times;

    // --- contacts ---
    std::vector<PairRecord> contacts;  // by key
    std::vector<PairRecord> scratch, keptScratch;
    std::vector<Event> stepEvents, enterScratch, stayScratch;  // kept to save allocations
    std::uint64_t scriptCalls = 0;                             // contact callbacks called so far
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    std::deque<Event> pendingExits;
    int opDepth = 0;
    bool flushingExits = false;

    // Exit callbacks raised inside an operation run when the outermost one is done.
    struct OpScope {
        Impl& impl;
        explicit OpScope(Impl& i) : impl(i) { ++impl.opDepth; }
        ~OpScope() {
            if (--impl.opDepth == 0) {
                impl.FlushExits();
            }
        }
        OpScope(const OpScope&) = delete;
        OpScope& operator=(const OpScope&) = delete;
    };
    // Body rebuilds asked for inside run once, when the outermost one is done.
    struct BatchScope {
        Impl& impl;
        explicit BatchScope(Impl& i) : impl(i) { ++impl.batch; }
        ~BatchScope() {
            if (--impl.batch == 0) {
                impl.RunPendingRebuilds();
            }
        }
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;
    };

    // --- world lifetime and pair filtering (PhysicsWorld.cpp) ---
    void ResetSettings();
    void EnsureWorld();
    void Reset();
    [[nodiscard]] bool LayersCollide(int a, int b) const {
        return (layerCollides[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    [[nodiscard]] bool CollidersMayTouch(const ColliderEntry* a, const ColliderEntry* b) const {
        if (!LayersCollide(a->layer, b->layer)) {
            return false;
        }
        return ignoredPairs.empty() || ignoredPairs.count(PairKey(a->id, b->id)) == 0;
    }
    static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1);
    struct ObjectInfo {
        BodyEntry* body = nullptr;
        ColliderEntry* collider = nullptr;  // the one collider, when the object has exactly one
        bool trigger = false;
    };
    static ObjectInfo Describe(const btCollisionObject* o);
    [[nodiscard]] bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const;
    void Refilter(ColliderEntry* e);
    void RefilterBody(BodyEntry* b);

    // --- shapes and their poses (PhysicsShapes.cpp) ---
    static Vector3 ColliderCenter(const ColliderEntry* e);
    static btTransform ShapePoseFromTransform(const ColliderEntry* e);
    [[nodiscard]] static btTransform WorldPose(const ColliderEntry* e);
    static btTransform BodyTransformFrame(const BodyEntry* b);
    static btTransform LocalPose(const ColliderEntry* e, const BodyEntry* b);
    void BuildShape(ColliderEntry* e);
    /// Writes the collider's address, layer and trigger flag into its shape's user ints (see
    /// ShapeTag), after the shape is built and whenever the layer copy changes.
    static void TagShape(const ColliderEntry* e);
    void BuildMeshShape(ColliderEntry* e, MeshCollider* m);

    // --- colliders in the world (PhysicsColliders.cpp) ---
    void AddObject(ColliderEntry* e);
    void RemoveObject(ColliderEntry* e);
    void WakeBodiesNear(btCollisionObject* o);
    void CreateObject(ColliderEntry* e);
    static BodyEntry* FindBody(const Collider* c);
    static void BuildChain(ColliderEntry* e);
    [[nodiscard]] static bool ChainIntact(const ColliderEntry* e);
    static void InsertById(std::vector<ColliderEntry*>& list, ColliderEntry* e);
    void Home(ColliderEntry* e);
    void AddStatic(ColliderEntry* e);
    void RemoveStatic(ColliderEntry* e);
    void Unhome(ColliderEntry* e);
    void Rehome(ColliderEntry* e);
    void RegisterCollider(Collider& c);
    void UnregisterCollider(Collider& c);
    void ForgetCollider(Collider& c);
    void ReshapeCollider(Collider& c);

    // Unordered removal from the world's lists in O(1); entries keep their index.
    template <class T>
    static void RemoveFromList(std::vector<std::unique_ptr<T>>& list, T* entry) {
        std::size_t i = entry->index;
        if (i + 1 != list.size()) {
            list[i] = std::move(list.back());
            list[i]->index = i;
        }
        list.pop_back();
    }

    // --- bodies (PhysicsBodies.cpp) ---
    void RequestRebuild(BodyEntry* b);
    void RunPendingRebuilds();
    void AddBodyToWorld(BodyEntry* b);
    void RebuildBody(BodyEntry* b);
    void ApplyMass(BodyEntry* b);
    static btVector3 LockAngular(const BodyEntry* b, const btVector3& w);
    static btVector3 LockLinear(const BodyEntry* b, const btVector3& v);
    void ApplyCcd(BodyEntry* b);
    void SleepBody(BodyEntry* b);
    void PlaceTriggers(BodyEntry* b);
    void TeleportBody(BodyEntry* b, const Vector3& position, const Quaternion& rotation);
    void RegisterBody(Rigidbody& rb);
    void UnregisterBody(Rigidbody& rb);
    void ForgetBody(Rigidbody& rb);

    // --- keeping up with transforms (PhysicsSync.cpp) ---
    void RecreateRidingTrigger(ColliderEntry* e);
    [[nodiscard]] static bool PosesUnchanged(const BodyEntry* b);
    static void MarkPosesSeen(BodyEntry* b);
    void SyncLayers(BodyEntry* b);
    void SyncBody(BodyEntry* b);
    void SyncRoot(std::size_t i);
    void RunPendingRehomes();
    void SyncStatic(ColliderEntry* e);
    void SyncAll();
    void PrepareQuery();

    // --- the step (PhysicsStep.cpp) ---
    void Step();
    void ApplyMoveTargets();
    void FinishKinematicMoves();
    void WriteBack();
    void DropMoveTarget(BodyEntry* b);

    // --- contacts and their callbacks (PhysicsContacts.cpp) ---
    static ColliderEntry* PointCollider(const btCollisionObject* o, int index);
    void CollectContacts(std::vector<Event>& events);
    [[nodiscard]] PairRecord* FindPair(std::uint64_t key);
    [[nodiscard]] const PairRecord* FindPair(std::uint64_t key) const;
    void QueueExitsFor(ColliderEntry* e);
    void FlushExits();
    [[nodiscard]] bool StillCurrent(const Event& ev) const;
    void Deliver(const Event& ev);
    void DeliverSide(const Event& ev, bool sideA);

    // --- queries (PhysicsQueries.cpp) ---
    struct QueryFilter {
        int mask = Physics::kDefaultRaycastLayers;
        // No layer was set since the last full sync: the entries' copies are current.
        bool layersSynced = false;
        bool triggers = true;
        bool skipContaining = true;
        // Wheel rays: the colliders the wheel's layer collides with, but not the wheel's own body.
        const ColliderEntry* wheel = nullptr;
    };
    struct CastHit {
        ColliderEntry* collider = nullptr;
        float fraction = 1;
        Vector3 normal{0, 1, 0};
        Vector3 point{0, 0, 0};
    };
    [[nodiscard]] QueryFilter MakeFilter(int mask, QueryTriggerInteraction triggers) const;
    [[nodiscard]] bool Matches(const ColliderEntry* e, const QueryFilter& f) const;
    [[nodiscard]] bool ObjectMayMatch(const btCollisionObject* o, const QueryFilter& f) const;
    /// The nearest hit of the segment from `from` to `to`; an empty collider when none.
    [[nodiscard]] CastHit ClosestRayHit(const Vector3& from, const Vector3& to, const QueryFilter& f) const;
    bool RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& f,
                  RaycastHit* out);
    std::vector<RaycastHit> RayQueryAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                        const QueryFilter& f);
    bool SphereQuery(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                     const QueryFilter& f, RaycastHit* out);
    /// What touches the ball into `out` (cleared first): by instance id when `ordered`, else as found.
    void SphereOverlap(const Vector3& center, float radius, const QueryFilter& f, bool ordered,
                       std::vector<Collider*>& out);

    // --- wheels (PhysicsWheels.cpp) ---
    struct WheelContact {
        ColliderEntry* entry = nullptr;
        WheelCollider* wheel = nullptr;
        CastHit ground;
        bool grounded = false;
        float compression = 0.0f;
        bool skipped = false;  // at rest: neither cast nor driven this step
    };
    void UpdateWheels(float dt);
    void CastWheel(ColliderEntry* e, WheelCollider& w, WheelContact& c);
    [[nodiscard]] static bool WheelStillAtRest(const ColliderEntry* e, const WheelCollider& w,
                                               const Vector3& top, const Vector3& up, float reach);
    void DriveWheel(BodyEntry* b, WheelContact& c, float dt, int groundedWheels);
};

}  // namespace engine
