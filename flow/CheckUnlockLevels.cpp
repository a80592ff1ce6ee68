/*
 * Enables level buttons up to the stored progress at start. UnlockAllLevels writes a new progress
 * and hides its button 0.3 s later, but leaves the level buttons as they are until Start runs
 * again.
 */
#include "flow/CheckUnlockLevels.h"

#include <algorithm>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

CheckUnlockLevels::CheckUnlockLevels() {
    RegisterMethod("UnlockAllLevels", &CheckUnlockLevels::UnlockAllLevels);
    RegisterMethod("hideButton", &CheckUnlockLevels::hideButton);
}

void CheckUnlockLevels::Start() {
    levelNo = engine::PlayerPrefs::GetInt(kProgressKey);
    engine::Debug::Log("Levels:  " + std::to_string(levelNo));
    // The progress is the highest open index, not a count: with 10 buttons, a stored 3 opens 0 to
    // 3 and a stored 12 is cut to 9. An empty list gives -1, so the loop is skipped.
    const int last = std::min(levelNo, static_cast<int>(Levels.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (Levels[static_cast<std::size_t>(i)])
            Levels[static_cast<std::size_t>(i)]->SetInteractable(true);
    }
}

void CheckUnlockLevels::UnlockAllLevels() {
    engine::PlayerPrefs::SetInt(kProgressKey, static_cast<int>(Levels.size()) - 1);
    Invoke("hideButton", 0.3f);
}

void CheckUnlockLevels::hideButton() {
    if (UnlockAllLevelsButton)
        UnlockAllLevelsButton->SetActive(false);
}

}  // namespace game
