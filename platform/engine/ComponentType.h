#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class Component;

/// The concrete class of a component, one record per class, stamped on the component when it is
/// added (or cloned). Lookups compare the record's address for an exact match; other answers
/// ("is a BoxCollider a Collider?") are worked out once per pair of classes and remembered.
struct ComponentType {
    /// Dense number of the class, given on its first lookup that is not an exact match; 0 until then.
    std::atomic<std::uint32_t> index{0};

    /// The dense number of this class, handing one out if it has none yet.
    [[nodiscard]] std::uint32_t Index() {
        std::uint32_t i = index.load(std::memory_order_relaxed);
        return i != 0 ? i : Assign();
    }

private:
    std::uint32_t Assign();
};

/// The record of class T.
template <class T>
inline ComponentType kComponentTypeOf{};

namespace detail {

// Answers for one requested type T, by the dense number of the concrete class: 0 unknown,
// 2 "not a T", odd values (offset * 2 + 1) "a T, this many bytes from the Component".
// Classes numbered past this are looked up with dynamic_cast every time (still correct).
inline constexpr std::uint32_t kCachedTypes = 1024;
template <class T>
inline std::atomic<std::int32_t> kCastAnswers[kCachedTypes]{};

}  // namespace detail

}  // namespace engine
