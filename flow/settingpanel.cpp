/*
 * Applies the player's stored quality choice and sound volume each time the panel is shown, and
 * stores new ones as they are picked. A choice passes through qualitysetting, which moves the tick
 * and saves the row, then through SetQualityLevel, which combines the row with the device's memory
 * level to find the engine level.
 */
#include "flow/settingpanel.h"

#include <algorithm>

#include "flow/QualityByRAM.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/QualitySettings.h"
#include "platform/kits/Tween.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

settingpanel::settingpanel() {
    RegisterMethod("volumesetting", &settingpanel::volumesetting);
    RegisterMethod("ShowInter", &settingpanel::ShowInter);
}

int settingpanel::ColumnForMemoryLevel(int ramLevel) {
    // Level 4 gives column 3, 0 gives column 0 and 8 gives column 5, so the result is always a
    // valid qualityMap column.
    return std::clamp(ramLevel, 1, 6) - 1;
}

void settingpanel::OnEnable() {
    if (cg) {
        kits::Tween::Kill(cg.Get());
        kits::Tween::Fade(cg, 1.0f, 1.0f);
    }
    qualitysetting(PlayerPrefs::GetInt(kTicksKey, 1));
    engine::AudioListener::SetVolume(PlayerPrefs::GetFloat(kVolumeKey, 1.0f));
    const int ram = QualityByRAM::RAM_Level;
    // With the default map the high row yields 4 only from memory level 5; below that it yields 3,
    // so the notice replaces the button.
    if (HighQualityNotAvailable)
        HighQualityNotAvailable->SetActive(ram < 5);
    if (HighQualityBtn)
        HighQualityBtn->SetInteractable(ram > 4);
    Invoke("ShowInter", 1.1f);
}

void settingpanel::qualitysetting(int num) {
    // A damaged store can hold any row; keep to the three that exist.
    num = std::clamp(num, 0, static_cast<int>(qualityMap.size()) - 1);
    // All ticks go off first, so at most one stays lit whichever was lit before.
    for (auto& tick : ticks) {
        if (tick)
            tick->SetActive(false);
    }
    if (num < static_cast<int>(ticks.size()) && ticks[static_cast<std::size_t>(num)])
        ticks[static_cast<std::size_t>(num)]->SetActive(true);
    PlayerPrefs::SetInt(kTicksKey, num);
    SetQualityLevel(num);
}

void settingpanel::SetQualityLevel(int num) {
    num = std::clamp(num, 0, static_cast<int>(qualityMap.size()) - 1);
    const int column = ColumnForMemoryLevel(QualityByRAM::RAM_Level);
    // Choice 1 at memory level 4 reads row 1, column 3, which is 3 in the default map.
    engine::QualitySettings::SetQualityLevel(
        qualityMap[static_cast<std::size_t>(num)][static_cast<std::size_t>(column)]);
}

void settingpanel::volumesetting() {
    if (!voulmeslider)
        return;
    const float volume = voulmeslider->value();
    engine::AudioListener::SetVolume(volume);
    PlayerPrefs::SetFloat(kVolumeKey, volume);
}

}  // namespace game
