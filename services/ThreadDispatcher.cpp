#include "services/ThreadDispatcher.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>

#include "platform/engine/MainThread.h"
#include "platform/engine/Runtime.h"
#include "services/AdConstants.h"
#include "services/DebugAds.h"

namespace game {

namespace {
struct Queue {
    std::mutex lock;
    std::deque<ThreadDispatcher::Action> actions;
    // False from an Enqueue until a drain has emptied the queue; lets the idle pump skip the lock.
    std::atomic<bool> empty{true};
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

const engine::ResetHook kReset{[] { ThreadDispatcher::Clear(); }};

void RunGuarded(const ThreadDispatcher::Action& action) {
    try {
        action();
    } catch (const std::exception& e) {
        if (AdConstants::UseLogs())
            DebugAds::LogException(DebugTag::Dispatcher, e);
    } catch (...) {
        if (AdConstants::UseLogs())
            DebugAds::LogUnknownException(DebugTag::Dispatcher);
    }
}
}  // namespace

void ThreadDispatcher::Enqueue(Action action) {
    auto& q = TheQueue();
    std::lock_guard guard(q.lock);
    q.actions.push_back(std::move(action));
    q.empty.store(false, std::memory_order_release);
}

void ThreadDispatcher::ExecuteEvents() {
    auto& q = TheQueue();
    if (q.empty.load(std::memory_order_acquire))
        return;
    engine::AssertMainThread("ThreadDispatcher::ExecuteEvents");
    // One action at a time under the lock, run outside it: an action may queue more (they run in
    // this drain) and SDK threads are never blocked behind a running action.
    for (;;) {
        Action action;
        {
            std::lock_guard guard(q.lock);
            if (q.actions.empty()) {
                q.empty.store(true, std::memory_order_release);
                return;
            }
            action = std::move(q.actions.front());
            q.actions.pop_front();
        }
        if (action)
            RunGuarded(action);
    }
}

std::size_t ThreadDispatcher::PendingCount() {
    auto& q = TheQueue();
    std::lock_guard guard(q.lock);
    return q.actions.size();
}

void ThreadDispatcher::Clear() {
    auto& q = TheQueue();
    std::deque<Action> dropped;
    {
        std::lock_guard guard(q.lock);
        dropped.swap(q.actions);
        q.empty.store(true, std::memory_order_release);
    }
}

}  // namespace game
