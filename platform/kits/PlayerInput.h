#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kits {

/// The character-controller package's virtual input: buttons pressed on the touch HUD (the
/// "Action" button that starts and stops the drive ability). A press waits until an ability
/// consumes it or the next frame ends. Cleared by Runtime::Reset. Main thread only.
class PlayerInput {
public:
    static constexpr const char* kAction = "Action";

    /// Records a press of `button`.
    static void PressButton(std::string_view button);
    /// True once per press of `button` that has not been consumed yet.
    [[nodiscard]] static bool ConsumeButtonDown(std::string_view button);
    /// True while a press of `button` waits to be consumed.
    [[nodiscard]] static bool IsButtonDown(std::string_view button);

private:
    struct Press {
        std::string button;
        int frame;
    };
    static void DropStalePresses();
    static std::vector<Press>& presses();
};

}  // namespace kits
