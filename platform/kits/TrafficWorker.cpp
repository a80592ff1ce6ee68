/*
 * Plans traffic passes on a background thread. Publish stores a table, Run takes it and posts a
 * plan, and Collect waits for that plan. The shared fields are guarded by mutex_, and changed_
 * wakes both sides.
 */
#include "platform/kits/TrafficWorker.h"

#include <utility>

namespace kits {

// thread_ is declared last, so the mutex and the flags exist before Run uses them.
TrafficWorker::TrafficWorker() : thread_([this] { Run(); }) {}

TrafficWorker::~TrafficWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so Run cannot miss it between its check and its sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TrafficWorker::Publish(TrafficPassInput table) {
    {
        std::lock_guard lock(mutex_);
        table_ = std::move(table);
        // An uncollected older plan must not pass for this table's.
        plan_.reset();
        inFlight_ = true;
    }
    changed_.notify_all();
}

std::optional<TrafficPassResult> TrafficWorker::Collect() {
    std::unique_lock lock(mutex_);
    if (!inFlight_)
        return std::nullopt;
    changed_.wait(lock, [this] { return plan_.has_value() || stopping_; });
    inFlight_ = false;
    return std::exchange(plan_, std::nullopt);
}

int TrafficWorker::plannedPasses() const {
    std::lock_guard lock(mutex_);
    return planned_;
}

void TrafficWorker::Run() {
    for (;;) {
        TrafficPassInput table;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return table_.has_value() || stopping_; });
            if (stopping_)
                return;
            table = std::move(*table_);
            table_.reset();
        }
        // Planned without the lock, so Publish need not wait for it.
        TrafficPassResult plan = TrafficPlanner::Plan(table);
        {
            std::lock_guard lock(mutex_);
            // A newer table published meanwhile supersedes this plan.
            if (!table_) {
                plan_ = std::move(plan);
                ++planned_;
            }
        }
        changed_.notify_all();
    }
}

}  // namespace kits
