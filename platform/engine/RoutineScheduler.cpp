/*
 * Runs each coroutine from Start to its destruction. Start gives it an id and runs it to its first
 * wait; RunPass later asks Ready about each suspended routine and calls Resume on those whose wait
 * is over. Resume and Stop destroy finished frames but leave their states in the list, marked
 * done, until the end of the pass. That keeps references to states usable while routines start,
 * stop or resume one another.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <variant>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

namespace engine {

std::uint64_t RoutineScheduler::Start(MonoBehaviour* owner, Routine::Handle handle, std::uint64_t parentId) {
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->handle = handle;
    state->owner = owner;
    state->parentId = parentId;
    // The promise needs its id before the first resume, because awaiting a nested routine looks
    // the parent up by it.
    handle.promise().id = state->id;
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    Resume(*raw);
    return raw->id;
}

void RoutineScheduler::Resume(RoutineState& r) {
    std::uint64_t id = r.id;
    r.running = true;
    r.handle.promise().wait = std::monostate{};
    stack_.push_back(&r);
    r.handle.resume();
    stack_.pop_back();
    // `r` stays valid: states are only erased at the end of a routine pass.
    r.running = false;
    // Stamped after the run, so Ready holds the routine back until a later frame.
    r.waitFrame = EngineState::Get().clock.frameCount();
    if (r.handle.done())
        r.done = true;
    if (r.done || r.stopped) {
        r.handle.destroy();
        r.handle = {};
        r.done = true;
        // A parent waiting on this nested routine carries on at once.
        for (std::size_t i = 0; i < routines_.size(); ++i) {
            RoutineState& p = *routines_[i];
            if (p.done || p.running)
                continue;
            // Only the first routine found waiting on this id is resumed here, without the frame
            // check in Ready. Others waiting on it are picked up by RunPass.
            auto* w = std::get_if<WaitRoutine>(&p.handle.promise().wait);
            if (w && w->id == id && p.owner->gameObject()->activeInHierarchy()) {
                Resume(p);
                break;
            }
        }
    }
}

RoutineScheduler::RoutineState* RoutineScheduler::Find(std::uint64_t id) {
    for (auto& r : routines_) {
        if (r->id == id)
            return r.get();
    }
    return nullptr;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    RoutineState* r = Find(id);
    if (!r || r->done)
        return;
    // A coroutine cannot be destroyed while it is executing, so it is only marked; Resume destroys
    // it once it suspends.
    if (r->running) {
        r->stopped = true;
        return;
    }
    r->handle.destroy();
    r->handle = {};
    r->done = true;
    r->stopped = true;
    // Nested routines die with the routine that awaits them.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // The recursion takes whole chains: if 1 awaits 2 and 2 awaits 3, stopping 1 stops all
        // three. WaitFor sets no parentId, so a routine awaited that way is not stopped here.
        if (routines_[i]->parentId == id)
            Stop(routines_[i]->id);
    }
}

void RoutineScheduler::StopAllOf(const MonoBehaviour* owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->owner == owner && !routines_[i]->done)
            Stop(routines_[i]->id);
    }
}

bool RoutineScheduler::Ready(const RoutineState& r) {
    const EngineClock& clock = EngineState::Get().clock;
    // A routine that suspended in frame 7 is not ready before frame 8, even if it waits for zero
    // seconds.
    if (clock.frameCount() <= r.waitFrame)
        return false;
    const RoutineWait& wait = r.handle.promise().wait;
    if (std::holds_alternative<std::monostate>(wait) || std::holds_alternative<WaitNextFrame>(wait))
        return true;
    if (auto* g = std::get_if<WaitGameSeconds>(&wait))
        return clock.time() + EngineClock::kTimeEpsilon >= g->until;
    if (auto* rs = std::get_if<WaitRealSeconds>(&wait))
        return clock.realtime() + EngineClock::kTimeEpsilon >= rs->until;
    // An empty condition counts as met, since calling an empty std::function would throw.
    if (auto* c = std::get_if<WaitCondition>(&wait))
        return !c->ready || c->ready();
    if (auto* w = std::get_if<WaitRoutine>(&wait)) {
        const RoutineState* child = Find(w->id);
        // An id no longer in the list counts as finished. Ids start at 1, so waiting on an empty
        // handle (id 0) ends at the next frame's check.
        return !child || child->done;
    }
    return true;
}

void RoutineScheduler::RunPass() {
    // Routines added during the pass lie beyond this count; Start has already given them their
    // first run.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineState& r = *routines_[i];
        if (r.done || r.running)
            continue;
        bool ready = false;
        try {
            ready = Ready(r);
        } catch (...) {
            Debug::LogCurrentException("WaitUntil", r.owner->gameObject()->name());
            Stop(r.id);
            continue;
        }
        if (ready && !r.done)
            Resume(r);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) { return r->done && !r->running; });
}

void RoutineScheduler::Reset() {
    for (auto& r : routines_) {
        if (r->handle)
            r->handle.destroy();
    }
    // nextId_ carries on, so a handle kept from before the reset cannot match a new routine.
    routines_.clear();
    stack_.clear();
}

}  // namespace engine
