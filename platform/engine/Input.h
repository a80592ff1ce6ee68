#pragma once

namespace engine {

/// Hardware keys the game reads. Android's back key arrives as Escape.
enum class KeyCode { Escape };

/// Key presses and touches. There is no keyboard or touch screen: the runner and tests press keys
/// (a press is seen as "down" for the whole of the next frame) and put fingers on the screen (the
/// runner holds one down for the frame of each tap). Reset to nothing by Runtime::Reset. Main
/// thread only.
class Input {
public:
    /// True during the frame in which `key` went down.
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    /// Presses and releases `key`: GetKeyDown reports it throughout the next frame that runs.
    static void PressKey(KeyCode key);

    /// Fingers touching the screen this frame.
    [[nodiscard]] static int touchCount();
    /// Sets the fingers on the screen until changed again (negative counts as none).
    static void SetTouchCount(int count);
};

}  // namespace engine
