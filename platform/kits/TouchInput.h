#pragma once

#include <string>
#include <string_view>

namespace kits {

/// The touch-input package: virtual axes ("Horizontal", "Vertical") held by on-screen sticks, and
/// virtual buttons ("Jump") held while a finger is on them. The motorbike kit and the flight
/// package read them each frame. Values are clamped to -1..1. Cleared by Runtime::Reset. Main
/// thread only.
class TouchInput {
public:
    static constexpr const char* kHorizontal = "Horizontal";
    static constexpr const char* kVertical = "Vertical";
    static constexpr const char* kJump = "Jump";

    /// Holds axis `name` at `value` (clamped to -1..1) until set again or released.
    static void SetAxis(std::string_view name, float value);
    /// The axis as held; 0 for an axis never set.
    [[nodiscard]] static float GetAxis(std::string_view name);
    /// Holds (true) or lets go of (false) button `name`.
    static void SetButton(std::string_view name, bool held);
    [[nodiscard]] static bool GetButton(std::string_view name);
    /// Lets go of every axis and button.
    static void ReleaseAll();
};

}  // namespace kits
