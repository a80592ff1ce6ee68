#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace game {

/// The mission countdown on the HUD, in whole seconds of game time (it stands still while the
/// game is paused). Started only through MGameController::SetTime; at zero it calls
/// MGameController::MissionFailed once. Hiding its object stops it. Main thread only.
class MTimer : public engine::MonoBehaviour {
public:
    engine::Ref<engine::AudioSource> beepAudioSource;
    engine::Ref<engine::Text> mission_time_text;

    bool isTimeStart = false;
    int current_time = 0;
    int minutes = 0;
    int seconds = 0;
    std::string minutes_prefix;
    std::string seconds_prefix;

    /// Starts the countdown at min:sec (black text, any earlier warning blink stopped).
    void StartTime(int min, int sec);

    void Update() override;
    void OnDisable() override;

    /// What the HUD shows ("MM:SS"); empty before the first start.
    [[nodiscard]] std::string DisplayText() const;

private:
    void ShowTime(int secondsLeft);
    void StopWarning();

    bool warningStarted_ = false;
};

}  // namespace game
