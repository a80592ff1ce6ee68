#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

/// Slot table behind `Ref<T>`: an object holds a slot and a serial; a reference holds both
/// and reads as empty once the slot's serial has moved on. Serials are never reused, even
/// across runtime resets, so a recycled slot never aliases an old reference.
class ObjectRegistry {
public:
    struct Handle {
        std::uint32_t slot = 0;
        std::uint64_t serial = 0;  // 0 = null
    };

    static Handle Register(Object* object);
    static void Unregister(Handle handle);
    /// The live object behind a handle, or nullptr.
    static Object* Resolve(Handle handle) {
        auto& slots = Slots();
        if (handle.serial == 0 || handle.slot >= slots.size())
            return nullptr;
        const Slot& s = slots[handle.slot];
        return s.serial == handle.serial ? s.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint64_t serial = 0;
    };
    static std::vector<Slot>& Slots();
};

}  // namespace engine
