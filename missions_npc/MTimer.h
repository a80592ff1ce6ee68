#pragma once

#include "platform/engine/Engine.h"

namespace game {

/// The mission countdown on the HUD, started only through MGameController::SetTime.
/// (Counting down and failing at zero come with the mission timer; for now it records its start.)
class MTimer : public engine::MonoBehaviour {
public:
    bool isTimeStart = false;
    int minutes = 0;
    int seconds = 0;

    /// Starts the countdown at min:sec.
    void StartTime(int min, int sec) {
        minutes = min;
        seconds = sec;
        isTimeStart = true;
    }
};

}  // namespace game
