#include "flow/QualityByRAM.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/os/DeviceInfo.h"

namespace game {

int QualityByRAM::LevelForMegabytes(int megabytes) {
    if (megabytes <= 3072)
        return 1;
    if (megabytes <= 4095)
        return 2;
    if (megabytes <= 5119)
        return 3;
    if (megabytes <= 6143)
        return 4;
    if (megabytes <= 8192)
        return 5;
    return 6;
}

void QualityByRAM::ApplyQualitySettingsByRAM() {
    // The device service already falls back to a safe figure when the memory can't be read.
    int megabytes = os::DeviceInfo::SystemMemorySizeMB();
    RAM_Level = LevelForMegabytes(megabytes);
    engine::Debug::Log("RAM Level: " + std::to_string(RAM_Level) +
                       "   (Detected RAM: " + std::to_string(megabytes) + " MB)");
}

}  // namespace game
