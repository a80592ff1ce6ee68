#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// The offline panel itself (on the "Prefabs/InternetPanel" template): pauses the game and hides
/// the banners while it is up, and offers a retry button bound to Panel_RetryBtn.
class NoInternetPanel : public engine::MonoBehaviour {
public:
    NoInternetPanel();

    void Start() override;
    void OnDestroy() override;

    /// Retry: online removes the panel and resumes the game; offline shows the toast (English) or
    /// opens the Wi-Fi picker (any other system language).
    void Panel_RetryBtn();
    /// Pauses (true) or resumes (false) the game and its audio behind the panel. Resuming puts
    /// back the time scale and audio pause found when pausing.
    void PauseBackground(bool value);

    bool PauseTimeScale = true;
    bool MuteAudioListner = true;

private:
    void ShowToast();
    void OpenWifiSettings();

    bool pausedTime = false;
    float foundTimeScale = 1.0f;
    bool pausedAudio = false;
    bool foundAudioPause = false;
};

}  // namespace game
