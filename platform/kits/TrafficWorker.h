#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/kits/TrafficPlanner.h"

namespace kits {

/// The traffic spawner's worker thread. The main thread publishes the slot table of a pass (plain
/// data copied from the car list and the transform list) under the worker's lock; the thread takes
/// its copy of the table under the same lock, plans the pass without touching any engine object, and
/// posts the plan, which the main thread collects at its next pass. One pass is in flight at a time.
class TrafficWorker {
public:
    /// Starts the thread.
    TrafficWorker();
    /// Stops and joins the thread; a pass in flight is dropped.
    ~TrafficWorker();
    TrafficWorker(const TrafficWorker&) = delete;
    TrafficWorker& operator=(const TrafficWorker&) = delete;

    /// Main thread: publishes the table of a new pass. Call Collect for the previous one first
    /// (a plan not collected is replaced).
    void Publish(TrafficPassInput table);
    /// Main thread: the plan of the last published pass, waiting for the thread to finish it;
    /// nullopt when nothing was published since the last Collect.
    [[nodiscard]] std::optional<TrafficPassResult> Collect();
    /// Passes planned on the thread so far.
    [[nodiscard]] int plannedPasses() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<TrafficPassInput> table_;  // published, not yet taken by the thread
    bool inFlight_ = false;                  // published and not yet collected
    std::optional<TrafficPassResult> plan_;  // finished, not yet collected
    bool stopping_ = false;
    int planned_ = 0;
    std::thread thread_;
};

}  // namespace kits
