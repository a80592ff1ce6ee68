#pragma once

#include "platform/engine/Runtime.h"

namespace game {

/// The device's memory level, measured once before the first scene loads; culling and quality
/// settings read it. Never placed in a scene.
class QualityByRAM {
public:
    /// 1 (least memory) to 6 (most); 0 until measured.
    static inline int RAM_Level = 0;

    /// Reads the device's total memory, stores its level in RAM_Level and logs both.
    static void ApplyQualitySettingsByRAM();
    /// The level of a total memory size in whole megabytes.
    [[nodiscard]] static int LevelForMegabytes(int megabytes);

private:
    static inline engine::ResetHook resetLevel{[] { RAM_Level = 0; }};
};

}  // namespace game
