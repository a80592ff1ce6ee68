/*
 * Waits out a delay in a coroutine, then logs the prompt and stores a flag in the preferences so
 * that later starts stop at once.
 */
#include "services/RateAppPrompt.h"

#include "platform/engine/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void RateAppPrompt::Start() {
    if (HasAlreadyPrompted())
        return;
    StartCoroutine(WaitAndPrompt());
}

engine::Routine RateAppPrompt::WaitAndPrompt() {
    co_await engine::WaitForSeconds(delayBeforePrompt);
    // Both flags are read again because ShowRatePrompt is public and may have been called during
    // the wait.
    if (!hasPrompted && !HasAlreadyPrompted())
        ShowRatePrompt();
}

bool RateAppPrompt::HasAlreadyPrompted() {
    return engine::PlayerPrefs::GetInt(kPromptedKey, 0) == 1;
}

void RateAppPrompt::ShowRatePrompt() {
    engine::Debug::Log("Rate App Prompt Shown (if allowed by system)");
    SetPrompted();
}

void RateAppPrompt::SetPrompted() {
    engine::PlayerPrefs::SetInt(kPromptedKey, 1);
    engine::PlayerPrefs::Save();
    hasPrompted = true;
}

}  // namespace game
