#include "missions_npc/MTimer.h"

#include <cmath>

#include "flow/MGameController.h"
#include "platform/engine/Color.h"
#include "platform/engine/Time.h"
#include "platform/kits/Tween.h"

namespace game {

namespace {

int WholeSeconds() {
    return static_cast<int>(std::trunc(engine::Time::timeAsDouble()));
}

}  // namespace

void MTimer::StartTime(int min, int sec) {
    StopWarning();
    current_time = WholeSeconds();
    minutes = min;
    seconds = sec;
    minutes_prefix.clear();
    seconds_prefix.clear();
    isTimeStart = true;
    if (minutes > 0 || seconds > 0)
        ShowTime(seconds);  // 00:00 is never shown: that countdown ends on its first frame
}

void MTimer::Update() {
    if (!isTimeStart)
        return;
    const int now = WholeSeconds();
    int left = seconds - (now - current_time);
    // A minute rolls over when the seconds drop below zero, so M:00 is shown and lasts a second
    // like any other; several minutes may go at once after a long frame.
    if (left < 0 && minutes > 0) {
        while (left < 0 && minutes > 0) {
            left += 60;
            --minutes;
        }
        seconds = left;
        current_time = now;
    }
    if (minutes <= 0 && left <= 0) {
        if (beepAudioSource)
            beepAudioSource->Stop();
        isTimeStart = false;
        if (MGameController::Instance)
            MGameController::Instance->MissionFailed();
        return;
    }
    ShowTime(left);
    if (minutes == 0 && left == 10 && !warningStarted_) {
        // Once per countdown: the blink and the beep run on until zero or until the timer hides.
        warningStarted_ = true;
        if (mission_time_text) {
            mission_time_text->SetColor(engine::Color::red());
            kits::Tween::Fade(mission_time_text.Get(), 0.0f, 1.0f).SetLoops(-1, kits::LoopType::Yoyo);
        }
        if (beepAudioSource)
            beepAudioSource->Play();
    }
}

void MTimer::OnDisable() {
    if (beepAudioSource)
        beepAudioSource->Stop();
    StopWarning();
}

std::string MTimer::DisplayText() const {
    return mission_time_text ? mission_time_text->text() : std::string();
}

void MTimer::ShowTime(int secondsLeft) {
    seconds_prefix = secondsLeft <= 9 ? "0" : "";
    minutes_prefix = minutes <= 9 ? "0" : "";
    if (mission_time_text)
        mission_time_text->SetText(minutes_prefix + std::to_string(minutes) + ":" + seconds_prefix +
                                   std::to_string(secondsLeft));
}

void MTimer::StopWarning() {
    warningStarted_ = false;
    if (!mission_time_text)
        return;
    kits::Tween::Kill(mission_time_text.Get());
    mission_time_text->SetColor(engine::Color::black());
}

}  // namespace game
