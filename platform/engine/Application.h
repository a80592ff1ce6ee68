#pragma once

namespace engine {

/// Application-wide settings. There is no display: the target frame rate is recorded only.
class Application {
public:
    /// Frames per second the game asks for (-1: the platform's default).
    [[nodiscard]] static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
