#pragma once

#include <array>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UI.h"

namespace game {

/// The settings panel: three quality choices mapped to engine quality levels by the device's
/// memory level, and the volume slider. Owns the "ticks" and "volume" preferences.
class settingpanel : public engine::MonoBehaviour {
public:
    settingpanel();

    static constexpr const char* kTicksKey = "ticks";
    static constexpr const char* kVolumeKey = "volume";

    /// Tick marks of the choices 0 low, 1 medium, 2 high.
    std::vector<engine::Ref<engine::GameObject>> ticks;
    engine::Ref<engine::Slider> voulmeslider;
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::GameObject> HighQualityNotAvailable;
    engine::Ref<engine::Button> HighQualityBtn;
    /// Engine quality level by choice (row) and memory level 1..6 (column).
    std::array<std::array<int, 6>, 3> qualityMap{
        {{0, 1, 1, 1, 2, 2}, {2, 2, 2, 3, 3, 3}, {3, 3, 3, 3, 4, 4}}};

    void OnEnable() override;

    void qualitysetting(int num);
    void volumesetting();
    void SetQualityLevel(int num);
    void ShowInter() {}

    /// The qualityMap column of a memory level: level - 1, levels below 2 and above 6 clamped.
    [[nodiscard]] static int ColumnForMemoryLevel(int ramLevel);
};

}  // namespace game
