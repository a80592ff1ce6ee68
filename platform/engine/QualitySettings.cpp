/*
 * Keeps one current level and answers queries by looking it up in a fixed table of presets. Writes
 * either clamp the level or restore the default, so the lookup needs no bounds check. A hook ties
 * the restore to the runtime's reset.
 */
#include "platform/engine/QualitySettings.h"

#include <algorithm>
#include <array>

#include "platform/engine/MainThread.h"
#include "platform/engine/Runtime.h"

namespace engine {

namespace {

struct Preset {
    const char* name;
    float lodBias;
    int maximumLODLevel;
};

constexpr std::array<Preset, QualitySettings::kLevelCount> kPresets{{
    {"Very Low", 0.4f, 1},
    {"Low", 0.7f, 0},
    {"Medium", 1.0f, 0},
    {"High", 1.5f, 0},
    {"Very High", 2.0f, 0},
}};

int level = QualitySettings::kDefaultLevel;
ResetHook resetLevel{[] { QualitySettings::Reset(); }};

const Preset& Current() {
    return kPresets[static_cast<std::size_t>(level)];
}

}  // namespace

int QualitySettings::GetQualityLevel() {
    return level;
}

void QualitySettings::SetQualityLevel(int newLevel) {
    AssertMainThread("QualitySettings.SetQualityLevel");
    // Out-of-range requests snap to the nearest preset: 9 becomes 4, -1 becomes 0.
    level = std::clamp(newLevel, 0, kLevelCount - 1);
}

std::string QualitySettings::levelName() {
    return Current().name;
}

float QualitySettings::lodBias() {
    return Current().lodBias;
}

int QualitySettings::maximumLODLevel() {
    return Current().maximumLODLevel;
}

void QualitySettings::Reset() {
    level = kDefaultLevel;
}

}  // namespace engine
