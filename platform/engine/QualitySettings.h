#pragma once

#include <string>

namespace engine {

/// The engine's quality presets, 0 (lowest) to 4 (highest). Nothing is drawn headless; a preset
/// carries the figures the level-of-detail and camera-culling pieces read. The level lives for the
/// whole run (it survives scene loads) and starts at kDefaultLevel. Main thread only.
class QualitySettings {
public:
    static constexpr int kLevelCount = 5;
    static constexpr int kDefaultLevel = 2;

    /// The preset in use, 0..4.
    [[nodiscard]] static int GetQualityLevel();
    /// Switches to preset `level`, clamped to 0..4.
    static void SetQualityLevel(int level);
    /// The preset's name ("Very Low", "Low", "Medium", "High", "Very High").
    [[nodiscard]] static std::string levelName();

    /// Multiplies an object's on-screen height before its level of detail is picked: below 1 the
    /// coarser levels (and culling) come sooner, above 1 later.
    [[nodiscard]] static float lodBias();
    /// The most detailed level a level-of-detail group may draw (0 = every level).
    [[nodiscard]] static int maximumLODLevel();

    /// Back to kDefaultLevel (the runtime's reset does this).
    static void Reset();
};

}  // namespace engine
