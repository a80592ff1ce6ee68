#pragma once

namespace engine {

/// Hardware keys the game reads. Android's back key arrives as Escape.
enum class KeyCode { Escape };

/// Key presses. There is no keyboard: the runner and tests press keys, and a press is seen as
/// "down" for the whole of the next frame. Main thread only.
class Input {
public:
    /// True during the frame in which `key` went down.
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    /// Presses and releases `key`: GetKeyDown reports it throughout the next frame that runs.
    static void PressKey(KeyCode key);
};

}  // namespace engine
