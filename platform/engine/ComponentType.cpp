#include "platform/engine/ComponentType.h"

namespace engine {

namespace {
// Classes are numbered from 1 in the order of their first inexact lookup; the numbers only index
// the per-type answer tables, so they need not be the same from run to run.
std::atomic<std::uint32_t> gNextIndex{1};
}  // namespace

std::uint32_t ComponentType::Assign() {
    std::uint32_t fresh = gNextIndex.fetch_add(1, std::memory_order_relaxed);
    std::uint32_t expected = 0;
    // Two threads racing for one class: the first number given wins, the other is left unused.
    if (index.compare_exchange_strong(expected, fresh, std::memory_order_relaxed)) {
        return fresh;
    }
    return expected;
}

}  // namespace engine
