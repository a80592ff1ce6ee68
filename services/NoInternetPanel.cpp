/*
 * Freezes the game behind the offline panel for as long as the panel object lives. Start pauses
 * time and audio and hides the banners; OnDestroy undoes this, so whatever removes the panel also
 * resumes the game. The retry button either asks the panel's manager to hide it or, while still
 * offline, tells the player through a toast or the Wi-Fi settings.
 */
#include "services/NoInternetPanel.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/Time.h"
#include "platform/os/SystemServices.h"
#include "services/AdConstants.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/DebugAds.h"
#include "services/InternetPanelManager.h"
#include "services/MobileToast.h"

namespace game {

namespace {
constexpr const char* kNoInternet = "No Internet Connection!";
}

NoInternetPanel::NoInternetPanel() {
    RegisterMethod("Panel_RetryBtn", &NoInternetPanel::Panel_RetryBtn);
}

void NoInternetPanel::Start() {
    PauseBackground(true);
    if (AdsManager::Instance)
        AdsManager::Instance->HideAllBanners();
    AnalyticsManager::ReportCustomEvent(AnalyticsManager::AnalyticsType::Extras, {"InternetPopup", "Show"});
}

void NoInternetPanel::OnDestroy() {
    PauseBackground(false);
    // Start hid the banners without regard to their state, so one comes back only if a banner was
    // active.
    if (AdsManager::Instance && AdsManager::Instance->BannerWasActive())
        AdsManager::Instance->ShowAdaptiveBanner();
    AnalyticsManager::ReportCustomEvent(AnalyticsManager::AnalyticsType::Extras, {"InternetPopup", "Hide"});
}

// Each flag pairs one pause with one resume. A time scale of 0.5 is saved, set to 0 and later put
// back to 0.5; without pausedTime a second pause would save the 0 and the game would stay frozen.
// Resuming without an earlier pause does nothing.
void NoInternetPanel::PauseBackground(bool value) {
    if (PauseTimeScale) {
        if (value && !pausedTime) {
            // A game paused behind its own dialog must stay paused when the panel goes.
            foundTimeScale = engine::Time::timeScale();
            pausedTime = true;
            engine::Time::SetTimeScale(0.0f);
        } else if (!value && pausedTime) {
            pausedTime = false;
            engine::Time::SetTimeScale(foundTimeScale);
        }
    }
    if (MuteAudioListner) {
        if (value && !pausedAudio) {
            foundAudioPause = engine::AudioListener::pause();
            pausedAudio = true;
            engine::AudioListener::SetPause(true);
        } else if (!value && pausedAudio) {
            pausedAudio = false;
            engine::AudioListener::SetPause(foundAudioPause);
        }
    }
}

void NoInternetPanel::Panel_RetryBtn() {
    if (AdConstants::InternetAvailable()) {
        // Nothing is resumed here; that happens in OnDestroy once the panel is gone.
        if (AdsManager::Instance && AdsManager::Instance->InternetPanel)
            AdsManager::Instance->InternetPanel->Hide(true);
    } else {
        ShowToast();
    }
}

void NoInternetPanel::ShowToast() {
    if (os::SystemServices::SystemLanguage() == "English") {
        MobileToast::Show(kNoInternet, false);
    } else {
        OpenWifiSettings();
    }
}

void NoInternetPanel::OpenWifiSettings() {
    // If the settings can't be opened, the player still gets the toast, whatever the language.
    if (!os::SystemServices::OpenWifiSettings()) {
        DebugAds::LogError(
            DebugTag::AppCycle,
            "Exception > Message : the Wi-Fi network picker could not be opened, StackTrace : ");
        MobileToast::Show(kNoInternet, false);
    }
}

}  // namespace game
