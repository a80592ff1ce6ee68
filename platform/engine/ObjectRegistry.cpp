/*
 * Hands each object a slot and a serial that has not been used before, and recycles slots through
 * a free list, so the table grows only when no slot is free.
 */
#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/Object.h"

namespace engine {

namespace {
// The tables outlive every object, also during static destruction at exit.
std::vector<std::uint32_t>& FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>;
    return *free;
}
std::uint64_t g_nextSerial = 1;
}  // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static auto* slots = new std::vector<Slot>;
    return *slots;
}

ObjectRegistry::Handle ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index] = {object, g_nextSerial++};
    return {index, slots[index].serial};
}

void ObjectRegistry::Unregister(Handle handle) {
    auto& slots = Slots();
    // A stale or repeated handle is ignored; freeing its slot twice would give the same slot to
    // two objects.
    if (handle.serial == 0 || handle.slot >= slots.size() || slots[handle.slot].serial != handle.serial)
        return;
    // Serial 0 matches no live handle, so old references read as empty at once.
    slots[handle.slot] = {};
    FreeSlots().push_back(handle.slot);
}

}  // namespace engine
