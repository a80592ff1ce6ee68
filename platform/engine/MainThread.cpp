/*
 * Remembers which thread counts as the main one and checks callers against it; the id is atomic,
 * so any thread may ask.
 */
#include "platform/engine/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {

namespace {
std::atomic<std::thread::id> g_mainThread{};
}

void SetMainThreadToCurrent() {
    g_mainThread.store(std::this_thread::get_id());
}

bool IsMainThread() {
    auto id = g_mainThread.load();
    if (id == std::thread::id{}) {
        // With no thread set yet, the first caller claims the role; if two race, one exchange wins
        // and the reload tells the other false.
        g_mainThread.compare_exchange_strong(id, std::this_thread::get_id());
        return g_mainThread.load() == std::this_thread::get_id();
    }
    return id == std::this_thread::get_id();
}

void AssertMainThread(const char* what) {
#if OW_THREAD_CHECKS
    if (!IsMainThread()) {
        std::fprintf(stderr, "%s may only be called from the main thread\n", what);
        std::abort();
    }
#else
    (void)what;
#endif
}

}  // namespace engine
