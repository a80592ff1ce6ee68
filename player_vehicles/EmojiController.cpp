/*
 * Cycles through a list of objects, hiding them all before showing one. Enabling restarts at the
 * first and, when automatic, schedules the next by its registered name; disabling cancels that.
 */
#include "player_vehicles/EmojiController.h"

namespace game {

EmojiController::EmojiController() {
    RegisterMethod("TurnOnNextEmoji", &EmojiController::TurnOnNextEmoji);
    RegisterMethod("TurnOffAllEmojis", &EmojiController::TurnOffAllEmojis);
}

void EmojiController::OnEnable() {
    CurrentEmojiIndex = 0;
    TunrOnAEmoji(0);
    if (isAutomatic)
        InvokeRepeating("TurnOnNextEmoji", kPeriod, kPeriod);
}

void EmojiController::OnDisable() {
    CancelInvoke("TurnOnNextEmoji");
    CurrentEmojiIndex = 0;
}

void EmojiController::TunrOnAEmoji(int index) {
    // Checked before anything is hidden, so a bad index leaves the current emoji showing.
    if (index < 0 || index >= static_cast<int>(AllEmojis.size()))
        return;
    TurnOffAllEmojis();
    if (const auto& emoji = AllEmojis[static_cast<std::size_t>(index)])
        emoji->SetActive(true);
}

void EmojiController::TurnOnNextEmoji() {
    if (AllEmojis.empty())
        return;
    // With four emojis, index 3 wraps to 0. An emoji shown directly through TunrOnAEmoji does not
    // move this index.
    CurrentEmojiIndex = (CurrentEmojiIndex + 1) % static_cast<int>(AllEmojis.size());
    TunrOnAEmoji(CurrentEmojiIndex);
}

void EmojiController::TurnOffAllEmojis() {
    for (const auto& emoji : AllEmojis) {
        if (emoji)
            emoji->SetActive(false);
    }
}

}  // namespace game
