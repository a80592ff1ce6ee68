#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/engine/ObjectRegistry.h"

namespace engine {

/// Weak handle to an engine object (a GameObject or a component). Reads as empty once the
/// object is destroyed (at the end of the frame in which Destroy was called, or when its
/// scene unloads), so "is it still there?" is a plain null test and no access can dangle.
/// Copyable and cheap (slot + serial). The raw pointer from Get() is valid until the end of
/// the current frame at least; do not keep it across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit by design, as fields are assigned from lookups
        if (object)
            handle_ = object->refHandle();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : handle_(other.handle()) {}

    [[nodiscard]] T* Get() const {
        auto* object = ObjectRegistry::Resolve(handle_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT: lets a Ref pass where a pointer is taken

    /// The same object as a U, or empty when it is not one.
    template <class U>
    [[nodiscard]] Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }
    void Reset() { handle_ = {}; }
    /// True when both name the same object (or both are empty / destroyed).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    [[nodiscard]] ObjectRegistry::Handle handle() const { return handle_; }

private:
    ObjectRegistry::Handle handle_{};
};

}  // namespace engine
