/*
 * Keeps delayed calls in an unsorted list and, on each pass, picks the due ones, sorts them and
 * runs them one by one. Called methods may add or cancel entries meanwhile, so the pass holds ids,
 * not iterators or pointers, and looks each entry up again just before its call.
 */
#include "platform/engine/InvokeScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineClock.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/MonoBehaviour.h"

namespace engine {

void InvokeScheduler::Add(MonoBehaviour* target, std::string method, double due, float period, int frame) {
    entries_.push_back({nextId_++, target, std::move(method), due, period, frame});
}

void InvokeScheduler::Cancel(const MonoBehaviour* target) {
    std::erase_if(entries_, [target](const Entry& e) { return e.target == target; });
}

void InvokeScheduler::Cancel(const MonoBehaviour* target, std::string_view method) {
    std::erase_if(entries_, [&](const Entry& e) { return e.target == target && e.method == method; });
}

bool InvokeScheduler::IsInvoking(const MonoBehaviour* target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [target](const Entry& e) { return e.target == target; });
}

bool InvokeScheduler::IsInvoking(const MonoBehaviour* target, std::string_view method) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.target == target && e.method == method; });
}

void InvokeScheduler::RunPass(double now, int frame) {
    std::vector<std::pair<double, std::uint64_t>> due;
    for (auto& e : entries_) {
        if (e.createdFrame < frame && e.due <= now + EngineClock::kTimeEpsilon)
            due.emplace_back(e.due, e.id);
    }
    // Pairs sort by due time, then by id; ids only grow, so equal times run in scheduling order.
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [id = id](const Entry& e) { return e.id == id; });
        if (it == entries_.end())
            continue;  // cancelled by an earlier call
        MonoBehaviour* target = it->target;
        // Copied out because the entry may be erased below, or moved when the called method
        // schedules another.
        std::string method = it->method;
        if (it->period > 0) {
            // Advances from the due time, not from now, so late frames cause no drift. With due
            // 1.0, period 0.5 and now 2.2, it runs once and is next due at 1.5, which a later
            // frame catches up.
            it->due += it->period;
            it->createdFrame = frame;
        } else {
            entries_.erase(it);
        }
        bool found = false;
        Guarded("Invoke", target, [&] { found = target->CallMethod(method); });
        if (!found)
            Debug::LogError("Trying to Invoke method: " + target->name() + "." + method +
                            " couldn't be called.");
    }
}

}  // namespace engine
