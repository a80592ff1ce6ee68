#pragma once

#include <cstddef>
#include <functional>

namespace game {

/// The main-thread queue of the monetization layer. Ad-network and consent callbacks arrive on
/// the SDKs' own threads and are queued here; the facade's frame pump runs them on the main
/// thread. All state is static: the queue lives for the whole process.
class ThreadDispatcher {
public:
    using Action = std::function<void()>;

    /// Queues `action` for the next drain. Safe from any thread, also from inside a running action
    /// (it then runs in the same drain). Never blocks for longer than the queue's short lock.
    static void Enqueue(Action action);
    /// Runs every queued action in the order queued, on the main thread, outside the lock; actions
    /// queued meanwhile run in the same drain. One that throws is logged (when the layer's logs are
    /// on) and the rest still run. Returns at once, without locking, when nothing was queued.
    static void ExecuteEvents();
    /// Actions waiting for the next drain. Safe from any thread.
    [[nodiscard]] static std::size_t PendingCount();
    /// Drops whatever is queued (the runtime reset does this between tests).
    static void Clear();
};

}  // namespace game
