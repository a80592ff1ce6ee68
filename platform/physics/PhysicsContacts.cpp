// Contacts: each step's manifolds are folded into one record per touching collider pair and
// diffed against the previous step's, giving exits, enters and stays in pair order; a collider
// leaving the world ends its contacts at once. Delivery calls every live script on each side's
// object (and its body's), checking before each call that the contact and both sides still exist.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

using Impl = PhysicsWorld::Impl;

// Points beyond the array's capacity are dropped, so count never passes points.size() and can
// bound later loops over the array.
void AddPoint(PairRecord& p, const PointRecord& r) {
    if (p.count < static_cast<int>(p.points.size())) {
        p.points[static_cast<std::size_t>(p.count++)] = r;
    }
    // Updated even when the point itself found no room, so the closest approach still counts. The
    // caller must seed minDistance first, as CollectContacts does when it opens a record.
    p.minDistance = std::min(p.minDistance, r.distance);
}

// Velocity of the body's material point at a world position: linear part plus angular crossed with
// the arm from the centre of mass. With no linear part, angular (0,0,2) and a point one unit along
// x from the centre, the result is (0,2,0). It uses the stored pre values, not the Bullet body's
// current ones; a collider without a body counts as still.
btVector3 PreStepVelocityAt(const ColliderEntry* e, const btVector3& point) {
    if (!e->body) {
        return btVector3(0, 0, 0);
    }
    const BodyEntry* b = e->body;
    return Bt(b->preLinear) + Bt(b->preAngular).cross(point - Bt(b->preCom));
}

// Answers from the cache at two levels: first the global change counter, then this object's
// component count and last instance id. The script list is walked only when one of the latter two
// differs, so a change on some other object costs just the comparison. Pending destruction and
// inactive objects are not considered here; CollectReceivers filters those at delivery.
const ReceiverCache& Receivers(const GameObject* go, ReceiverCache& cache) {
    // No component was added or removed anywhere since the last look.
    std::uint64_t changes = GameObject::componentChanges();
    if (cache.checkedAt == changes) {
        return cache;
    }
    cache.checkedAt = changes;
    const auto& components = go->components();
    // -1 stands for an object with no components.
    int lastId = components.empty() ? -1 : components.back()->GetInstanceID();
    if (components.size() != cache.components || lastId != cache.lastId) {
        cache.components = components.size();
        cache.lastId = lastId;
        cache.any = false;
        cache.callbacks = 0;
        for (const auto& c : components) {
            if (const auto* mb = ComponentCast<MonoBehaviour>(c.get())) {
                cache.any = true;
                // The masks are merged, so a set bit says that at least one script overrides that
                // callback, not which one.
                cache.callbacks |= mb->overrides();
            }
        }
    }
    return cache;
}

// The scripts a side's callbacks go to: on the collider's object and on its body's.
struct SideScripts {
    bool any = false;
    unsigned callbacks = 0;
};
SideScripts ScriptsOf(ColliderEntry* e) {
    const ReceiverCache& own = Receivers(e->gameObject, e->receivers);
    SideScripts out{own.any, own.callbacks};
    BodyEntry* b = e->body;
    // When the body sits on the collider's own object its scripts are already in the result, so
    // the second lookup is skipped.
    if (b && b->transform != e->transform) {
        const ReceiverCache& body = Receivers(b->rb->gameObject(), b->receivers);
        out.any = out.any || body.any;
        out.callbacks |= body.callbacks;
    }
    return out;
}

// A side without a body counts as inactive, so a sleeping body resting on a static collider makes
// the pair asleep, while one active body on either side keeps it awake.
[[nodiscard]] bool Asleep(const PairRecord& p) {
    bool activeA = p.a->body && p.a->body->body->isActive();
    bool activeB = p.b->body && p.b->body->body->isActive();
    return !activeA && !activeB;
}

// The event holds Refs and copied values instead of entry pointers, so it can outlive the record
// and the entries it was made from. It must be built while each entry still has its body, or bodyA
// and bodyB stay empty. Contact points are not copied; DeliverSide finds them again through the
// key.
Event MakeEvent(EventType type, const PairRecord& p) {
    Event ev;
    ev.type = type;
    ev.trigger = p.trigger;
    ev.key = p.key;
    ev.a = p.a->ref;
    ev.b = p.b->ref;
    if (p.a->body) {
        ev.bodyA = p.a->body->ref;
    }
    if (p.b->body) {
        ev.bodyB = p.b->body->ref;
    }
    ev.relativeVelocity = p.relativeVelocity;
    ev.impulse = p.impulse;
    // An exit is delivered after its record has left the list, so it has to carry along which
    // sides were told of the enter.
    if (type == EventType::Exit) {
        ev.toA = p.enteredA;
        ev.toB = p.enteredB;
    }
    return ev;
}

// The live scripts of the object whose class overrides the callback (the others would do nothing).
void CollectReceivers(GameObject* go, unsigned callback, std::vector<Ref<MonoBehaviour>>& out) {
    if (!go || !go->activeInHierarchy()) {
        return;
    }
    for (auto& comp : go->components()) {
        if (auto* mb = ComponentCast<MonoBehaviour>(comp.get());
            mb && (mb->overrides() & callback) && !mb->IsPendingDestroy()) {
            // Held as Refs because a handler may destroy a script further down the list before its
            // turn comes.
            out.emplace_back(mb);
        }
    }
}

}  // namespace

// Maps one side of a Bullet contact point to a collider. A collider's own object leads straight to
// its entry; a body with a single shape ignores the index; a compound body uses the index to pick
// the child, whose user pointer must be its ColliderEntry. Null makes CollectContacts skip the
// point.
ColliderEntry* PhysicsWorld::Impl::PointCollider(const btCollisionObject* o, int index) {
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
    if (index < 0 || index >= b->compound->getNumChildShapes()) {
        return nullptr;
    }
    return static_cast<ColliderEntry*>(b->compound->getChildShape(index)->getUserPointer());
}

// Works in passes: gather points per pair, sort and merge the pairs, work out velocity and
// impulse, then walk the old and new lists together. It only appends events and calls no scripts,
// so the contact list is complete before handlers look anything up in it.
void PhysicsWorld::Impl::CollectContacts(std::vector<Event>& events) {
    scratch.clear();
    int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) {
            continue;
        }
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderEntry* e0 = PointCollider(o0, pt.m_index0);
            ColliderEntry* e1 = PointCollider(o1, pt.m_index1);
            if (!e0 || !e1 || e0 == e1 || !CollidersMayTouch(e0, e1)) {
                continue;
            }
            // The lower id is made side A, whatever order Bullet reports, so a pair keeps its key
            // and its sides from step to step. If Bullet gives ids 9 and 4, a is 4 and b is 9, the
            // two positions trade places and a normal of (0,1,0) becomes (0,-1,0), still pointing
            // from B towards A.
            bool swap = e0->id > e1->id;
            PointRecord r{};
            r.onA = Ev(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
            r.onB = Ev(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            r.normalOnB = Ev(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            r.distance = pt.getDistance();
            r.impulse = pt.getAppliedImpulse();
            ColliderEntry* a = swap ? e1 : e0;
            ColliderEntry* b = swap ? e0 : e1;
            std::uint64_t key = PairKey(a->id, b->id);
            // A manifold's points belong to one pair; a pair split over manifolds is merged below.
            if (scratch.empty() || scratch.back().key != key) {
                PairRecord& p = scratch.emplace_back();
                p.key = key;
                p.a = a;
                p.b = b;
                p.trigger = a->trigger || b->trigger;
                // Seeded with a real distance so that the minimum taken in AddPoint starts from
                // this pair's own points.
                p.minDistance = r.distance;
            }
            AddPoint(scratch.back(), r);
        }
    }
    // Sorts small key and index pairs rather than the records. Equal keys fall in index order, so
    // the record found first is the one the others merge into.
    order.clear();
    for (std::size_t k = 0; k < scratch.size(); ++k) {
        order.emplace_back(scratch[k].key, k);
    }
    std::sort(order.begin(), order.end());
    // Fold repeated pairs into their first record, then drop the repeats from the order.
    std::size_t kept0 = 0;
    // For keys 5, 5, 8 the first 5 is kept, the second adds its points to it, and 8 moves down to
    // slot 1, leaving kept0 at 2.
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (kept0 > 0 && order[kept0 - 1].first == order[k].first) {
            PairRecord& into = scratch[order[kept0 - 1].second];
            const PairRecord& from = scratch[order[k].second];
            for (int q = 0; q < from.count; ++q) {
                AddPoint(into, from.points[static_cast<std::size_t>(q)]);
            }
        } else {
            order[kept0++] = order[k];
        }
    }
    order.resize(kept0);
    // Done after merging so that a pair split over manifolds uses the points of all of them.
    // Relative velocity is B minus A, averaged over the stored points; impulse is summed. Two
    // points with (0,-4,0) and (0,-2,0) give (0,-3,0), while impulses of 3 and 5 along (0,1,0)
    // give (0,8,0).
    for (const auto& entry : order) {
        PairRecord& p = scratch[entry.second];
        btVector3 relative(0, 0, 0), impulse(0, 0, 0);
        for (int k = 0; k < p.count; ++k) {
            const PointRecord& r = p.points[static_cast<std::size_t>(k)];
            relative += PreStepVelocityAt(p.b, Bt(r.onB)) - PreStepVelocityAt(p.a, Bt(r.onA));
            impulse += Bt(r.normalOnB) * r.impulse;
        }
        p.relativeVelocity = p.count > 0 ? Ev(relative / static_cast<btScalar>(p.count)) : Vector3{};
        p.impulse = Ev(impulse);
    }

    // Diff against the previous step: exits, then enters, then stays, each in key order.
    std::vector<PairRecord>& kept = keptScratch;
    kept.clear();
    std::vector<Event>& enters = enterScratch;
    std::vector<Event>& stays = stayScratch;
    enters.clear();
    stays.clear();
    std::size_t i = 0, j = 0;
    // Tested only when a pair enters. One already in the list stays as long as it still has
    // points, even if its distance grows past the offset, which keeps a contact from flickering
    // around the threshold.
    auto touching = [](const PairRecord& p) {
        return p.minDistance <= (p.trigger ? kTriggerContactOffset : kCollisionContactOffset);
    };
    auto enter = [&](const PairRecord& p) {
        if (!touching(p)) {
            return;
        }
        kept.push_back(p);
        enters.push_back(MakeEvent(EventType::Enter, p));
    };
    auto next = [&](std::size_t n) -> PairRecord& { return scratch[order[n].second]; };
    // A merge of two lists sorted by key. Old keys 2 and 5 against new keys 5 and 7 give an exit
    // for 2, a stay for 5 and an enter for 7. Records reach kept in key order, which the next
    // step's merge and FindPair both depend on.
    while (i < contacts.size() || j < order.size()) {
        if (j == order.size() || (i < contacts.size() && contacts[i].key < order[j].first)) {
            events.push_back(MakeEvent(EventType::Exit, contacts[i++]));
        } else if (i == contacts.size() || order[j].first < contacts[i].key) {
            enter(next(j++));
        } else {
            const PairRecord& before = contacts[i++];
            PairRecord& now = next(j++);
            // A pair that changed between trigger and collision ends under its old kind and starts
            // afresh under the new one. The entered flags are not carried over, and it is dropped
            // if it fails the new kind's distance test.
            if (before.trigger != now.trigger) {
                events.push_back(MakeEvent(EventType::Exit, before));
                enter(now);
                continue;
            }
            // The new record was built from scratch, so without this copy the sides would lose the
            // exit owed to them.
            now.enteredA = before.enteredA;
            now.enteredB = before.enteredB;
            kept.push_back(now);
            // Most resting contacts have nobody listening: no event for them.
            if (!Asleep(now)) {
                SideScripts a = ScriptsOf(now.a), b = ScriptsOf(now.b);
                if (a.any || b.any) {
                    Event& ev = stays.emplace_back(MakeEvent(EventType::Stay, now));
                    unsigned stay = now.trigger ? MonoBehaviour::kTriggerStay : MonoBehaviour::kCollisionStay;
                    // The event is still queued; the flag notes that no script on either side
                    // overrides this particular stay callback.
                    ev.quiet = ((a.callbacks | b.callbacks) & stay) == 0;
                }
            }
        }
    }
    // Swapping leaves the old list's storage in keptScratch for reuse in the next step.
    contacts.swap(kept);
    ++stepCount;
    for (PairRecord& p : contacts) {
        // Stamping both colliders lets QueueExitsFor tell without a search whether a collider is
        // in any contact.
        p.a->contactStep = p.b->contactStep = stepCount;
    }
    events.insert(events.end(), std::make_move_iterator(enters.begin()),
                  std::make_move_iterator(enters.end()));
    events.insert(events.end(), std::make_move_iterator(stays.begin()), std::make_move_iterator(stays.end()));
}

// Binary search, so contacts must stay sorted by key. The pointer leads into that vector and is
// good only until the list is next erased from or swapped.
PairRecord* PhysicsWorld::Impl::FindPair(std::uint64_t key) {
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                               [](const PairRecord& p, std::uint64_t k) { return p.key < k; });
    return it != contacts.end() && it->key == key ? &*it : nullptr;
}

const PairRecord* PhysicsWorld::Impl::FindPair(std::uint64_t key) const {
    return const_cast<Impl*>(this)->FindPair(key);
}

// A collider leaving the world ends its contacts; the exits run once the operation is done.
void PhysicsWorld::Impl::QueueExitsFor(ColliderEntry* e) {
    // Not in any contact of the last step (and none were added since): nothing to end.
    if (e->contactStep != stepCount) {
        return;
    }
    // While Reset destroys everything nobody is told: the rest of the world is going too.
    bool quiet = Runtime::tearingDown();
    // Exits are built before the records are erased and before UnregisterCollider unhomes the
    // collider, while the body pointers can still be read.
    for (const PairRecord& p : contacts) {
        if (!quiet && (p.a == e || p.b == e)) {
            pendingExits.push_back(MakeEvent(EventType::Exit, p));
        }
    }
    // Runs even when no exits are queued, because the records hold raw pointers to an entry that
    // is about to be freed. Erasing keeps the remaining records in key order.
    std::erase_if(contacts, [e](const PairRecord& p) { return p.a == e || p.b == e; });
}

// A handler may remove another collider and lead back here. The inner call returns at once, and
// the outer loop delivers the newly queued exits after the current one, so deliveries never nest.
void PhysicsWorld::Impl::FlushExits() {
    if (flushingExits) {
        return;
    }
    flushingExits = true;
    while (!pendingExits.empty()) {
        // Taken off the queue before delivery, since handlers may add to it.
        Event ev = std::move(pendingExits.front());
        pendingExits.pop_front();
        Deliver(ev);
    }
    flushingExits = false;
}

// An exit has no record left to check and is valid by itself. An enter or stay needs its pair
// still listed and of the same kind, trigger or collision.
bool PhysicsWorld::Impl::StillCurrent(const Event& ev) const {
    if (ev.type == EventType::Exit) {
        return true;
    }
    const PairRecord* p = FindPair(ev.key);
    return p && p->trigger == ev.trigger;
}

// Each side checks the contact anew, so if A's enter handler ends it, B gets no enter. B's entered
// flag then stays unset, and the queued exit goes to A alone.
void PhysicsWorld::Impl::Deliver(const Event& ev) {
    DeliverSide(ev, true);
    DeliverSide(ev, false);
}

void PhysicsWorld::Impl::DeliverSide(const Event& ev, bool sideA) {
    Collider* self = sideA ? ev.a.Get() : ev.b.Get();
    Collider* other = sideA ? ev.b.Get() : ev.a.Get();
    if (!self || !other || !StillCurrent(ev)) {
        return;
    }
    // A side that never had its enter gets no exit, which keeps the two paired.
    if (ev.type == EventType::Exit && !(sideA ? ev.toA : ev.toB)) {
        return;
    }
    if (ev.type == EventType::Enter) {
        // Set before any handler runs, because a handler that removes the collider makes the exit
        // at that moment and copies this flag. It is set even if no script listens. The lookup
        // cannot fail here: StillCurrent has just found the pair.
        PairRecord* p = FindPair(ev.key);
        (sideA ? p->enteredA : p->enteredB) = true;
    }
    Rigidbody* selfBody = sideA ? ev.bodyA.Get() : ev.bodyB.Get();
    static constexpr unsigned kCallbacks[2][3] = {
        {MonoBehaviour::kCollisionEnter, MonoBehaviour::kCollisionStay, MonoBehaviour::kCollisionExit},
        {MonoBehaviour::kTriggerEnter, MonoBehaviour::kTriggerStay, MonoBehaviour::kTriggerExit}};
    // This table and the name table below are indexed by the event type, so both need Enter, Stay
    // and Exit to be numbered 0, 1 and 2.
    const unsigned callback = kCallbacks[ev.trigger ? 1 : 0][static_cast<int>(ev.type)];
    std::vector<Ref<MonoBehaviour>> receivers;
    CollectReceivers(self->gameObject(), callback, receivers);
    // Without this test, scripts on an object holding both collider and body would be called
    // twice.
    if (selfBody && selfBody->gameObject() != self->gameObject()) {
        CollectReceivers(selfBody->gameObject(), callback, receivers);
    }
    if (receivers.empty()) {
        return;
    }

    Collision collision;
    // Trigger callbacks receive only the other collider, so the collision is filled in for solid
    // contacts alone.
    if (!ev.trigger) {
        Rigidbody* otherBody = sideA ? ev.bodyB.Get() : ev.bodyA.Get();
        collision.collider = other;
        collision.gameObject = other->gameObject();
        collision.rigidbody = otherBody;
        collision.transform = otherBody ? otherBody->transform() : other->transform();
        // Stored values are as side A sees them; side B gets them negated, so each script reads
        // the contact from its own side.
        collision.relativeVelocity = sideA ? ev.relativeVelocity : -ev.relativeVelocity;
        collision.impulse = sideA ? ev.impulse : -ev.impulse;
        // An exit's contacts stay empty, as the pair's points are no longer kept.
        if (ev.type != EventType::Exit) {
            if (const PairRecord* p = FindPair(ev.key)) {
                for (int k = 0; k < p->count; ++k) {
                    const PointRecord& r = p->points[static_cast<std::size_t>(k)];
                    ContactPoint cp;
                    // Each side is given the point on the other collider, with the normal pointing
                    // towards itself.
                    cp.point = sideA ? r.onB : r.onA;
                    cp.normal = sideA ? r.normalOnB : -r.normalOnB;
                    cp.thisCollider = self;
                    cp.otherCollider = other;
                    cp.separation = r.distance;
                    collision.contacts.push_back(cp);
                }
            }
        }
    }
    static const char* const kNames[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                             {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    const char* name = kNames[ev.trigger ? 1 : 0][static_cast<int>(ev.type)];
    for (auto& ref : receivers) {
        // A handler may end this contact or destroy either side: check before every call.
        if (!StillCurrent(ev)) {
            return;
        }
        self = sideA ? ev.a.Get() : ev.b.Get();
        other = sideA ? ev.b.Get() : ev.a.Get();
        MonoBehaviour* mb = ref.Get();
        if (!self || !other) {
            return;
        }
        // A script that has gone or become inactive is passed over and the rest still get their
        // call, unlike a lost collider, which ends the delivery.
        if (!mb || mb->IsPendingDestroy() || !mb->gameObject()->activeInHierarchy()) {
            continue;
        }
        ++scriptCalls;
        // An exception is logged with the callback and object name and goes no further, so the
        // remaining scripts and events are still served.
        try {
            if (ev.trigger) {
                switch (ev.type) {
                    case EventType::Enter:
                        mb->OnTriggerEnter(other);
                        break;
                    case EventType::Stay:
                        mb->OnTriggerStay(other);
                        break;
                    case EventType::Exit:
                        mb->OnTriggerExit(other);
                        break;
                }
            } else {
                switch (ev.type) {
                    case EventType::Enter:
                        mb->OnCollisionEnter(collision);
                        break;
                    case EventType::Stay:
                        mb->OnCollisionStay(collision);
                        break;
                    case EventType::Exit:
                        mb->OnCollisionExit(collision);
                        break;
                }
            }
        } catch (...) {
            Debug::LogCurrentException(name, mb->gameObject() ? mb->gameObject()->name() : std::string("?"));
        }
    }
}

}  // namespace engine
