#pragma once

namespace engine {

/// The device screen in pixels (landscape, 1920 × 1080 until set). There is no display: the size
/// only feeds the camera projection and the UI. Reset to the defaults by Runtime::Reset.
class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
    static constexpr float kDefaultDpi = 160.0f;

    /// Width and height in pixels (always ≥ 1).
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    /// Sets the size in pixels; sizes below 1 are refused with a logged error.
    static void SetResolution(int width, int height);
    /// Dots per inch of the display.
    [[nodiscard]] static float dpi();
    /// Sets the dpi; values that are not positive are refused with a logged error.
    static void SetDpi(float dpi);
    /// Back to 1920 × 1080 at the default dpi (Runtime::Reset does this too).
    static void Reset();
};

}  // namespace engine
