/*
 * Enables the course buttons up to the stored progress at start, with a ceiling of index 4.
 * UnlockAllLevels changes the stored progress, which Start reads the next time.
 */
#include "flow/CheckUnlockLevels_TS.h"

#include <algorithm>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

CheckUnlockLevels_TS::CheckUnlockLevels_TS() {
    RegisterMethod("UnlockAllLevels", &CheckUnlockLevels_TS::UnlockAllLevels);
    // Invoke finds hideButton by this string, so the two spellings must match.
    RegisterMethod("hideButton", &CheckUnlockLevels_TS::hideButton);
}

void CheckUnlockLevels_TS::Start() {
    levelNo = engine::PlayerPrefs::GetInt(kProgressKey);
    engine::Debug::Log("Levels:  " + std::to_string(levelNo));
    // Five courses; a stored progress past them opens the last, never a button that isn't there.
    const int last = std::min({levelNo, 4, static_cast<int>(Levels.size()) - 1});
    // With 5 buttons, a stored 2 opens 0 to 2 and a stored 9 opens 0 to 4. With 3 buttons the list
    // size is the tighter limit and the loop ends at 2.
    for (int i = 0; i <= last; ++i) {
        if (Levels[static_cast<std::size_t>(i)])
            Levels[static_cast<std::size_t>(i)]->SetInteractable(true);
    }
}

void CheckUnlockLevels_TS::UnlockAllLevels() {
    engine::PlayerPrefs::SetInt(kProgressKey, static_cast<int>(Levels.size()) - 1);
    Invoke("hideButton", 0.3f);
}

void CheckUnlockLevels_TS::hideButton() {
    if (UnlockAllLevelsButton)
        UnlockAllLevelsButton->SetActive(false);
}

}  // namespace game
