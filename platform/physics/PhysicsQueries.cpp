// Queries: rays, sphere casts and sphere overlaps over the world as of the last sync, filtered by
// layer mask and trigger setting. Casts skip colliders that contain their start; hits report the
// collider, its body, the point, the normal and the distance; results come nearest first (ties and
// overlaps in collider creation order).

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // Tests the regions around the triangle in turn: a corner or edge that owns p returns early,
    // and the face is what is left. With a=(0,0,0), b=(1,0,0), c=(0,1,0) and p=(2,-1,0), d1=2 and
    // d2=-1 rule out a, then d3=1 and d4=-1 give b.
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    // vc, vb and va are unnormalised barycentric weights of c, b and a; one that is zero or less
    // puts p on or beyond the opposite edge. For the same triangle and p=(0.25,-1,0), vc=-1,
    // d1=0.25 and d3=-0.75, so the point lies 0.25/(0.25+0.75) of the way along ab.
    btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // p projects inside the face, so the three weights are scaled to sum to 1; a's share is
    // implied by starting from a.
    btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

using Impl = PhysicsWorld::Impl;
using QueryFilter = Impl::QueryFilter;
using CastHit = Impl::CastHit;

// The collider behind a cast result (for bodies of several colliders, the child index).
ColliderEntry* ResultCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    // The user index says which record the user pointer holds, so it has to be checked before
    // either cast.
    if (o->getUserIndex() == kObjectCollider) {
        return static_cast<ColliderEntry*>(o->getUserPointer());
    }
    if (o->getUserIndex() != kObjectBody) {
        return nullptr;
    }
    auto* b = static_cast<BodyEntry*>(o->getUserPointer());
    if (!b->compound) {
        return b->single;
    }
    // Without shape info the child cannot be told, so the result is null; both collectors hand it
    // on to Matches, which rejects null.
    return info ? Impl::PointCollider(o, info->m_triangleIndex) : nullptr;
}

// Distance from `point` to the shape's surface, negative inside; for a triangle soup the
// distance to the nearest triangle within `reach` (no inside), or reach + 1 when none is that near.
// `pose` is where the shape is in the world.
// `c` in the box's own space.
[[nodiscard]] [[gnu::always_inline]] inline btScalar BoxDistance(const btBoxShape* box, const btVector3& c) {
    // q is the signed distance past the face on each axis. For half extents of 1, the point
    // (2,0,0) gives q=(1,-1,-1) and distance 1, while (0.5,0,0) gives q=(-0.5,-1,-1), nothing
    // outside, and -0.5, the depth below the nearest face.
    btVector3 he = box->getHalfExtentsWithMargin();
    btVector3 q(std::fabs(c.x()) - he.x(), std::fabs(c.y()) - he.y(), std::fabs(c.z()) - he.z());
    btVector3 outside(std::max<btScalar>(q.x(), 0), std::max<btScalar>(q.y(), 0),
                      std::max<btScalar>(q.z(), 0));
    return outside.length() + std::min<btScalar>(std::max({q.x(), q.y(), q.z()}), 0);
}

// Only triangle meshes and shape types without a case here use reach. They answer reach + 1 for
// "not near", so a caller testing the result against reach sees a miss.
[[nodiscard]] btScalar SurfaceDistanceAt(const btCollisionShape* shape, const btTransform& pose,
                                         const btVector3& point, btScalar reach) {
    btVector3 c = pose.invXform(point);
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return BoxDistance(static_cast<const btBoxShape*>(shape), c);
        case SPHERE_SHAPE_PROXYTYPE:
            return c.length() - static_cast<const btSphereShape*>(shape)->getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            int up = cap->getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // A capsule is every point within its radius of a segment on the up axis, so the point
            // is clamped to that segment and measured from there.
            onAxis[up] = std::clamp<btScalar>(c[up], -cap->getHalfHeight(), cap->getHalfHeight());
            return (c - onAxis).length() - cap->getRadius();
        }
        // The solver takes the world point together with the pose, so the hull gets `point` here
        // and not the local `c` the other cases use.
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            btGjkEpaSolver2::sResults results;
            return btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(shape), pose,
                                                   results);
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            struct Nearest : btTriangleCallback {
                btVector3 c;
                btScalar best;
                void processTriangle(btVector3* tri, int, int) override {
                    best = std::min(best, (ClosestOnTriangle(c, tri[0], tri[1], tri[2]) - c).length());
                }
            } nearest;
            nearest.c = c;
            // Starting beyond reach makes "no triangle visited" read as a miss. The box around c
            // only preselects triangles: one near a corner of the box can be measured and still
            // come out farther than reach.
            nearest.best = reach + 1;
            btVector3 r(reach, reach, reach);
            static_cast<const btConcaveShape*>(shape)->processAllTriangles(&nearest, c - r, c + r);
            return nearest.best;
        }
        default:
            return reach + 1;
    }
}

[[nodiscard]] btScalar SurfaceDistance(const ColliderEntry* e, const btVector3& point, btScalar reach) {
    return SurfaceDistanceAt(e->shape.get(), Impl::WorldPose(e), point, reach);
}

// A mesh has no inside, so it never contains a point. For other shapes the point must lie deeper
// than kInsideTolerance, so a cast starting right on a surface can still hit it.
[[nodiscard]] bool Contains(const ColliderEntry* e, const btVector3& point) {
    if (e->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        return false;
    }
    return SurfaceDistance(e, point, 0) < -kInsideTolerance;
}

// Hits by instance id into `out`; `lo` and `hi` are their lowest and highest ids. Ids are handed
// out in creation order, so the colliders one query finds usually lie a few dozen ids apart per
// hit: then each goes straight to its slot in a table over the ids, and a bitmap of the slots used
// is read in order. A comparison sort would spend most of the query on mispredicted branches.
// Hits spread wider are radix-sorted on the bytes of the id that differ between them (ids are close
// together, so their high bytes rarely do). `hits` is left in any order.
void SortById(std::vector<std::pair<int, Collider*>>& hits, int lo, int hi, OverlapScratch& scratch,
              std::vector<Collider*>& out) {
    constexpr std::size_t kRadixFrom = 64;
    constexpr std::uint64_t kSlotsPerHit = 32;
    // For few hits the plain sort is used, which needs neither the table nor the byte counts.
    if (hits.size() < kRadixFrom) {
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        out.reserve(hits.size());
        for (const auto& h : hits) {
            out.push_back(h.second);
        }
        return;
    }
    // Widened to 64 bits because hi - lo can overflow an int; the +1 counts both ends. 100 hits
    // with ids 1000 to 2999 give span 2000, within 32 * 100 = 3200, so they take the table.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    if (span <= kSlotsPerHit * hits.size()) {
        // The table only grows and keeps stale pointers from earlier queries. That is harmless
        // because the bitmap, cleared for each query, decides which slots are read.
        if (scratch.slots.size() < span) {
            scratch.slots.resize(span);
        }
        scratch.used.assign((span + 63) / 64, 0);
        for (const auto& [id, collider] : hits) {
            // The slot is the id's offset from lo, so every id must lie within lo..hi. With lo =
            // 1000, id 1070 gets slot 70, which is bit 6 of word 1.
            const auto k = static_cast<std::uint64_t>(static_cast<std::int64_t>(id) - lo);
            scratch.slots[k] = collider;
            scratch.used[k >> 6] |= std::uint64_t{1} << (k & 63);
        }
        out.resize(hits.size());
        std::size_t next = 0;
        for (std::size_t w = 0; w < scratch.used.size(); ++w) {
            // Takes the lowest set bit, then bits &= bits - 1 clears it, so slots come out in
            // rising id order.
            for (std::uint64_t bits = scratch.used[w]; bits != 0; bits &= bits - 1) {
                out[next++] = scratch.slots[(w << 6) + static_cast<std::size_t>(std::countr_zero(bits))];
            }
        }
        // Hits sharing an id share a slot and come out once, so fewer than hits.size() may have
        // been written.
        out.resize(next);
        return;
    }
    // The sign bit flipped, so negative ids come first as they would in a comparison.
    auto key = [](int id) { return static_cast<std::uint32_t>(id) ^ 0x80000000u; };
    // One read of the hits counts all four bytes. The passes below reorder hits but do not change
    // how often a byte value occurs, so the counts stay valid for later passes.
    std::array<std::array<std::uint32_t, 256>, 4> count{};
    for (const auto& h : hits) {
        std::uint32_t k = key(h.first);
        ++count[0][k & 0xffu];
        ++count[1][(k >> 8) & 0xffu];
        ++count[2][(k >> 16) & 0xffu];
        ++count[3][k >> 24];
    }
    std::array<int, 4> passes{};
    int n = 0;
    // If every hit has the same value in a byte, the first hit's value must have a count equal to
    // the number of hits, so checking that one bucket is enough.
    const std::uint32_t first = key(hits.front().first);
    for (int b = 0; b < 4; ++b) {
        // A byte every hit shares needs no pass.
        if (count[static_cast<std::size_t>(b)][(first >> (8 * b)) & 0xffu] != hits.size()) {
            passes[static_cast<std::size_t>(n++)] = b;
        }
    }
    out.resize(hits.size());
    if (n == 0) {
        for (std::size_t i = 0; i < hits.size(); ++i) {
            out[i] = hits[i].second;
        }
        return;
    }
    scratch.spare.resize(hits.size());
    // Passes run from the lowest differing byte to the highest. Each keeps the order of equal
    // bytes, so the order made by lower bytes survives; running them the other way round would
    // break the sort.
    for (int p = 0; p < n; ++p) {
        const int shift = 8 * passes[static_cast<std::size_t>(p)];
        auto& start = count[static_cast<std::size_t>(passes[static_cast<std::size_t>(p)])];
        std::uint32_t sum = 0;
        // Turns the counts into the first output index of each bucket: counts 3, 0, 2 become 0, 3,
        // 3. The scatter below then advances each index as it places a hit.
        for (std::uint32_t& c : start) {
            std::uint32_t here = c;
            c = sum;
            sum += here;
        }
        // The ids are no longer needed after the last pass, so it writes the colliders straight to
        // out and saves a copy.
        if (p + 1 == n) {
            for (const auto& h : hits) {
                out[start[(key(h.first) >> shift) & 0xffu]++] = h.second;
            }
        } else {
            for (const auto& h : hits) {
                scratch.spare[start[(key(h.first) >> shift) & 0xffu]++] = h;
            }
            // The next pass reads from hits, so the freshly ordered pairs are swapped in and the
            // old buffer becomes its target.
            hits.swap(scratch.spare);
        }
    }
}

// Exact contact counts as touching. The radius doubles as the reach, so a mesh with no triangle
// near enough answers radius + 1 and fails the test.
[[nodiscard]] bool TouchesSphere(const ColliderEntry* e, const btVector3& center, btScalar radius) {
    return SurfaceDistance(e, center, radius) <= radius;
}

// Works in two modes. With `all` false it keeps the nearest hit in best and shortens the ray as it
// goes; with `all` true it leaves the ray at full length and gathers one hit per collider in hits.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const Impl* impl;
    QueryFilter filter;
    btVector3 from, to;
    bool all;
    std::vector<CastHit> hits;
    CastHit best;
    RayCollector(const Impl* i, const QueryFilter& f, const btVector3& a, const btVector3& b, bool everything)
        : impl(i), filter(f), from(a), to(b), all(everything) {
        // Triangles facing away from the ray are not hit, and convex shapes are tested with
        // Bullet's GJK convex cast in place of its default ray test.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                  btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // A coarse test for the whole object. A compound passes when one of its colliders matches, so
    // addSingleResult has to filter again for the child actually hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->ObjectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderEntry* e = ResultCollider(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction drops the hit without shortening the ray, so colliders
        // behind a rejected one are still found.
        if (!impl->Matches(e, filter)) {
            return m_closestHitFraction;
        }
        if (filter.skipContaining && Contains(e, from)) {
            return m_closestHitFraction;
        }
        // A normal given in the object's space is only rotated into the world, since a direction
        // takes no translation.
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        CastHit hit{e, r.m_hitFraction, Ev(normal.normalized()), Ev(from.lerp(to, r.m_hitFraction))};
        if (all) {
            // Several hits can come from one collider, such as a mesh crossed more than once, and
            // in no set order. Only the nearest is kept: 0.6 followed by 0.2 leaves 0.2.
            auto same =
                std::find_if(hits.begin(), hits.end(), [e](const CastHit& h) { return h.collider == e; });
            if (same == hits.end()) {
                hits.push_back(hit);
            } else if (hit.fraction < same->fraction) {
                *same = hit;
            }
            // m_closestHitFraction stays as it was, because lowering it would let Bullet cull the
            // farther colliders this mode must also report.
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        if (r.m_hitFraction <= m_closestHitFraction) {
            best = hit;
            // Lowering the fraction lets Bullet skip whatever lies farther along the ray.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const Impl* impl;
    QueryFilter filter;
    btVector3 from;
    btScalar radius;
    CastHit best;
    bool found = false;
    SweepCollector(const Impl* i, const QueryFilter& f, const btVector3& start, btScalar r)
        : impl(i), filter(f), from(start), radius(r) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->ObjectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderEntry* e = ResultCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        // A collider the ball already touches at its start is ignored, whatever the filter's
        // skipContaining says, and the sweep goes on to what lies beyond it. The cheaper filter
        // runs before the distance test.
        if (!impl->Matches(e, filter) || TouchesSphere(e, from, radius)) {
            return m_closestHitFraction;
        }
        if (r.m_hitFraction > m_closestHitFraction) {
            return m_closestHitFraction;
        }
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, Bullet gives m_hitPointLocal of a convex sweep in world space, so it
        // is used without a transform.
        best = CastHit{e, r.m_hitFraction, Ev(normal.normalized()), Ev(r.m_hitPointLocal)};
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

// Needs a hit with a collider, so callers check for a miss first. `length` must be the length of
// the cast that made the fraction: 0.25 of a cast 40 long is a distance of 10.
RaycastHit ToHit(const CastHit& h, float length) {
    RaycastHit hit;
    hit.collider = h.collider->collider;
    hit.rigidbody = h.collider->body ? h.collider->body->rb : nullptr;
    // A collider that belongs to a body reports the body's transform, which may be on another
    // object than the collider's own.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.fraction * length;
    return hit;
}

// Direction and length of a cast, or false when it cannot hit anything.
bool CastLine(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    unit = direction.normalized();
    // Written as !(maxDistance > 0) so that NaN is rejected along with zero and negative
    // distances.
    if (unit.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) {
        return false;
    }
    // The cap turns an infinite maxDistance into a usable end point. Callers must scale fractions
    // by this length, not by the maxDistance they were given.
    length = std::min(maxDistance, kLongestCast);
    return true;
}

// What touches an overlap query's ball, as the broadphase finds it: the exact test runs once per
// collider. With tags (the tags' layers are current), what the shapes' tags name is taken at once:
// as found, or with its id from the object's tag when the hits are to be put in order.
enum class GatherTags { kNone, kUnordered, kOrdered };

// Sorts what it finds by the work still to do: matched needs none, touching still needs the
// filter, and taken or byId were filtered from the tags without reading the collider's record.
// kTags is a template argument, so the choice costs nothing per object.
template <GatherTags kTags>
struct OverlapGather : btBroadphaseAabbCallback {
    const Impl* impl;
    const QueryFilter* filter;
    btVector3 c;
    btScalar radius;
    std::vector<ColliderEntry*>* matched;          // filtered and touching
    std::vector<ColliderEntry*>* touching;         // touching, filter still to apply
    std::vector<Collider*>* taken;                 // kUnordered: filtered and touching, by the tags
    std::vector<std::pair<int, Collider*>>* byId;  // kOrdered: the same with their ids
    // Starts inverted so that the first id sets both ends. Only kOrdered updates them here;
    // SphereOverlap widens them for hits that came without a tag.
    int lo = std::numeric_limits<int>::max(), hi = std::numeric_limits<int>::min();
    // Used for bodies reached through their record. The filter goes first, being cheaper than the
    // distance.
    void Consider(ColliderEntry* e) {
        if (impl->Matches(e, *filter) && TouchesSphere(e, c, radius)) {
            matched->push_back(e);
        }
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A static collider, a riding trigger or a body of one collider holds that collider's own
        // shape, which names it: the object's pose is the shape's. The collider's record is only
        // read once the walk is done, where the reads of many can overlap.
        const btCollisionShape* shape = o->getCollisionShape();
        if (auto* e = static_cast<ColliderEntry*>(shape->getUserPointer())) {
            // Boxes and balls, most of the world, are measured here, as SurfaceDistanceAt does.
            const btTransform& pose = o->getWorldTransform();
            btScalar d;
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                d = BoxDistance(static_cast<const btBoxShape*>(shape), pose.invXform(c));
            } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
                d = pose.invXform(c).length() - static_cast<const btSphereShape*>(shape)->getRadius();
            } else {
                d = SurfaceDistanceAt(shape, pose, c, radius);
            }
            // The broadphase compares boxes only, so this is the real test. Contact at exactly the
            // radius counts, as in TouchesSphere.
            if (d > radius) {
                return true;
            }
            if constexpr (kTags != GatherTags::kNone) {
                const auto high = static_cast<std::uint32_t>(shape->getUserIndex2());
                // A shape whose tag is not valid drops through to the touching list, and its
                // collider is filtered from the record later.
                if (high & ShapeTag::kValid) {
                    const int layer = static_cast<int>((high >> ShapeTag::kLayerShift) & 31u);
                    // Has to give the same answer as the trigger and layer rules in Matches, or a
                    // collider's result would depend on whether its shape has a tag. The wheel
                    // rule is absent, which is why wheel filters walk with kNone.
                    if ((!(high & ShapeTag::kTrigger) || filter->triggers) &&
                        (filter->mask == -1 || ((filter->mask >> layer) & 1))) {
                        // The address is split over two ints: bits 32 to 47 in the low half of
                        // index 2, the rest in the first index. 0x7F12 and 0x3456789A give
                        // 0x7F123456789A. The cast to uint32_t keeps a negative index from
                        // spreading its sign into the upper half.
                        const std::uint64_t address = (static_cast<std::uint64_t>(high & 0xffffu) << 32) |
                                                      static_cast<std::uint32_t>(shape->getUserIndex());
                        auto* collider = reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(address));
                        if constexpr (kTags == GatherTags::kOrdered) {
                            const int id = o->getUserIndex3();
                            byId->emplace_back(id, collider);
                            lo = std::min(lo, id);
                            hi = std::max(hi, id);
                        } else {
                            taken->push_back(collider);
                        }
                    }
                    // The tag has settled this collider, even when the filter refused it, so it
                    // must not reach the touching list too.
                    return true;
                }
            }
            // SphereOverlap reads this record after the walk, so its load is started now.
            __builtin_prefetch(e);
            touching->push_back(e);
        } else if (o->getUserIndex() == kObjectBody) {
            auto* b = static_cast<BodyEntry*>(o->getUserPointer());
            if (!b->compound) {
                Consider(b->single);
            } else {
                for (ColliderEntry* e : b->solids) {
                    if (e->childIndex >= 0) {
                        Consider(e);
                    }
                }
            }
        }
        return true;
    }
};

}  // namespace

PhysicsWorld::Impl::QueryFilter PhysicsWorld::Impl::MakeFilter(int mask,
                                                               QueryTriggerInteraction triggers) const {
    QueryFilter f;
    f.mask = mask;
    // True while no layer has changed since the last sync. Matches may then use the layer stored
    // in the entry, and SphereOverlap may trust the tags; otherwise the layer is read from the
    // game object.
    f.layersSynced = layersSyncedAt == GameObject::layerChanges();
    f.triggers = triggers == QueryTriggerInteraction::Collide ||
                 (triggers == QueryTriggerInteraction::UseGlobal && hitTriggers);
    return f;
}

bool PhysicsWorld::Impl::Matches(const ColliderEntry* e, const QueryFilter& f) const {
    // Accepts null, which ResultCollider can return, as well as a collider without a shape.
    if (!e || !e->shape) {
        return false;
    }
    // A wheel's filter ignores the mask and the trigger setting: it takes solid colliders of other
    // bodies that CollidersMayTouch allows.
    if (f.wheel) {
        return !e->trigger && e->body != f.wheel->body && CollidersMayTouch(f.wheel, e);
    }
    // The layer test below reads one bit of the mask: mask 5 takes layers 0 and 2, since 5 >> 2 is
    // 1. A mask of -1 takes every layer without looking the layer up.
    if (e->trigger && !f.triggers) {
        return false;
    }
    // A layer set by code since the last step counts at once.
    return f.mask == -1 || ((f.mask >> (f.layersSynced ? e->layer : e->gameObject->layer())) & 1);
}

// May say yes for a compound of which only one collider matches, but says no only when none does,
// so no wanted hit is lost here.
bool PhysicsWorld::Impl::ObjectMayMatch(const btCollisionObject* o, const QueryFilter& f) const {
    if (o->getUserIndex() == kObjectCollider) {
        return Matches(static_cast<const ColliderEntry*>(o->getUserPointer()), f);
    }
    if (o->getUserIndex() != kObjectBody) {
        return false;
    }
    auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    if (f.wheel && b == f.wheel->body) {
        return false;
    }
    if (!b->compound) {
        return Matches(b->single, f);
    }
    for (const ColliderEntry* e : b->solids) {
        if (Matches(e, f)) {
            return true;
        }
    }
    return false;
}

// The hit's fraction is relative to the segment from start to end, and its collider is null when
// nothing was hit.
PhysicsWorld::Impl::CastHit PhysicsWorld::Impl::ClosestRayHit(const Vector3& start, const Vector3& end,
                                                              const QueryFilter& f) const {
    btVector3 from = Bt(start), to = Bt(end);
    RayCollector collector(this, f, from, to, false);
    world->rayTest(from, to, collector);
    return collector.best;
}

bool PhysicsWorld::Impl::RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  const QueryFilter& f, RaycastHit* out) {
    Vector3 unit;
    float length;
    if (!CastLine(direction, maxDistance, unit, length)) {
        return false;
    }
    CastHit best = ClosestRayHit(origin, origin + unit * length, f);
    if (!best.collider) {
        return false;
    }
    // out may be null when the caller only wants to know whether something was hit.
    if (out) {
        *out = ToHit(best, length);
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::Impl::RayQueryAll(const Vector3& origin, const Vector3& direction,
                                                        float maxDistance, const QueryFilter& f) {
    std::vector<RaycastHit> out;
    Vector3 unit;
    float length;
    if (!CastLine(direction, maxDistance, unit, length)) {
        return out;
    }
    btVector3 from = Bt(origin), to = Bt(origin + unit * length);
    RayCollector collector(this, f, from, to, true);
    world->rayTest(from, to, collector);
    // Hits arrive in the order Bullet visits the objects, so they are sorted here. The id settles
    // equal fractions, which keeps the result the same from call to call.
    std::sort(collector.hits.begin(), collector.hits.end(), [](const CastHit& x, const CastHit& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->id < y.collider->id;
    });
    for (const CastHit& h : collector.hits) {
        out.push_back(ToHit(h, length));
    }
    return out;
}

bool PhysicsWorld::Impl::SphereQuery(const Vector3& origin, float radius, const Vector3& direction,
                                     float maxDistance, const QueryFilter& f, RaycastHit* out) {
    // A radius that is tiny, negative or NaN becomes a plain ray. Only then does the filter's
    // skipContaining decide about colliders around the start.
    if (!(radius > 1e-6f)) {
        return RayQuery(origin, direction, maxDistance, f, out);
    }
    Vector3 unit;
    float length;
    if (!CastLine(direction, maxDistance, unit, length)) {
        return false;
    }
    btSphereShape sphere(radius);
    btTransform from = Pose(origin, Quaternion::identity());
    btTransform to = Pose(origin + unit * length, Quaternion::identity());
    SweepCollector collector(this, f, from.getOrigin(), radius);
    world->convexSweepTest(&sphere, from, to, collector, 0);
    if (!collector.found) {
        return false;
    }
    // The distance is how far the ball's centre travelled, not how far away the contact point is.
    // A ball of radius 1 heading straight at a wall 10 away reports about 9.
    if (out) {
        *out = ToHit(collector.best, length);
    }
    return true;
}

void PhysicsWorld::Impl::SphereOverlap(const Vector3& center, float radius, const QueryFilter& f,
                                       bool ordered, std::vector<Collider*>& out) {
    out.clear();
    // NaN and negative radii find nothing. Zero is allowed and finds what contains or touches the
    // point.
    if (!(radius >= 0.0f)) {
        return;
    }
    // The scratch lists are members reused between queries to save allocations, so one overlap
    // must finish before another starts on the same world.
    auto& found = overlapScratch.found;
    found.clear();
    int lo = std::numeric_limits<int>::max(), hi = std::numeric_limits<int>::min();
    // Generic because each tag mode makes gather a different type. The lists are cleared before
    // the walk, and lo and hi are copied out afterwards, before gather goes away.
    auto walk = [&](auto& gather) {
        gather.impl = this;
        gather.filter = &f;
        gather.c = Bt(center);
        gather.radius = radius;
        overlapMatched.clear();
        overlapTouching.clear();
        gather.matched = &overlapMatched;
        gather.touching = &overlapTouching;
        gather.taken = &out;
        gather.byId = &found;
        btVector3 r(radius, radius, radius);
        broadphase->aabbTest(gather.c - r, gather.c + r, gather);
        lo = gather.lo;
        hi = gather.hi;
    };
    // While a layer set by code waits for the next sync, the tags may hold the old one.
    if (!f.layersSynced || f.wheel) {
        OverlapGather<GatherTags::kNone> gather;
        walk(gather);
    } else if (ordered) {
        OverlapGather<GatherTags::kOrdered> gather;
        walk(gather);
    } else {
        OverlapGather<GatherTags::kUnordered> gather;
        walk(gather);
    }
    // Tagged hits are already in out by now, so the other two lists are appended after them.
    if (!ordered) {
        out.reserve(out.size() + overlapMatched.size() + overlapTouching.size());
        for (ColliderEntry* e : overlapMatched) {
            out.push_back(e->collider);
        }
        for (ColliderEntry* e : overlapTouching) {
            // The walk only measured these, so they are filtered now; those in overlapMatched went
            // through Matches in Consider.
            if (Matches(e, f)) {
                out.push_back(e->collider);
            }
        }
        return;
    }
    // Widening lo and hi with each hit is required: SortById uses the offset from lo as a table
    // index, so an id outside the range would write outside the table.
    auto take = [&](const ColliderEntry* e) {
        found.emplace_back(e->id, e->collider);
        lo = std::min(lo, e->id);
        hi = std::max(hi, e->id);
    };
    for (ColliderEntry* e : overlapMatched) {
        take(e);
    }
    for (ColliderEntry* e : overlapTouching) {
        if (Matches(e, f)) {
            take(e);
        }
    }
    SortById(found, lo, hi, overlapScratch, out);
}

// ====================================================================== PhysicsWorld

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    AssertMainThread("Physics.Raycast");
    impl_->PrepareQuery();
    // hit may be null, and it is written only when the ray hits something.
    return impl_->RayQuery(origin, direction, maxDistance, impl_->MakeFilter(layerMask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    AssertMainThread("Physics.RaycastAll");
    impl_->PrepareQuery();
    return impl_->RayQueryAll(origin, direction, maxDistance, impl_->MakeFilter(layerMask, triggers));
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                              RaycastHit* hit) {
    AssertMainThread("Physics.SphereCast");
    impl_->PrepareQuery();
    return impl_->SphereQuery(origin, radius, direction, maxDistance, impl_->MakeFilter(layerMask, triggers),
                              hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    AssertMainThread("Physics.OverlapSphere");
    impl_->PrepareQuery();
    std::vector<Collider*> out;
    // Asks for the ordered form, so the colliders come back by rising id.
    impl_->SphereOverlap(center, radius, impl_->MakeFilter(layerMask, triggers), true, out);
    return out;
}

void PhysicsWorld::OverlapSphereUnordered(const Vector3& center, float radius, int layerMask,
                                          QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    AssertMainThread("Physics.OverlapSphereNonAlloc");
    impl_->PrepareQuery();
    // out is cleared first and keeps its capacity, so a caller passing the same vector each time
    // avoids most allocations. The order follows the broadphase walk and should not be relied on.
    impl_->SphereOverlap(center, radius, impl_->MakeFilter(layerMask, triggers), false, out);
}

}  // namespace engine
