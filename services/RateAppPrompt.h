#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Marks, once per installation and after `delayBeforePrompt` seconds of game time, that the
/// player has been asked to rate the game (the asking is a log line only).
class RateAppPrompt : public engine::MonoBehaviour {
public:
    static constexpr const char* kPromptedKey = "RateAppPrompted";

    void Start() override;
    /// "RateAppPrompted" is 1.
    [[nodiscard]] static bool HasAlreadyPrompted();
    void ShowRatePrompt();
    void SetPrompted();

    float delayBeforePrompt = 60.0f;
    bool hasPrompted = false;

private:
    engine::Routine WaitAndPrompt();
};

}  // namespace game
