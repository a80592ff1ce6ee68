/*
 * Shows the privacy button when consent rules require it and runs the options form behind it. A
 * press opens the form through the ads manager's consent controller; its answer refreshes the
 * button, then goes to analytics and the mediation network.
 */
#include "services/ConsentSettings.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "services/AdmobConsentController.h"
#include "services/AdsManager.h"
#include "services/DebugAds.h"
#include "services/FirebaseAnalytics.h"
#include "services/IAdNetworkAppLovin.h"
#include "services/MobileToast.h"

namespace game {

ConsentSettings::ConsentSettings() {
    RegisterMethod("OpenSettings", &ConsentSettings::OpenSettings);
}

void ConsentSettings::Start() {
    UpdateVisibility();
}

void ConsentSettings::UpdateVisibility() {
    if (SettingsBtn)
        SettingsBtn->SetActive(AdmobConsentController::PrivacyOptionsRequired());
}

void ConsentSettings::OpenSettings() {
    if (isLoading)
        return;
    auto* consent = AdsManager::Instance
                        ? dynamic_cast<AdmobConsentController*>(AdsManager::Instance->AdmobConsent.Get())
                        : nullptr;
    if (!consent)
        return;
    // Set before the form opens, so further presses are ignored until the callback clears it.
    isLoading = true;
    MobileToast::Show("Loading Consent!", false);
    // The answer may come after this component is gone, so the callback tests self before using
    // it.
    engine::Ref<ConsentSettings> self(this);
    consent->ShowPrivacyOptionsForm([self](std::optional<std::string> error) {
        if (!self)
            return;
        self->UpdateVisibility();
        // Cleared ahead of the error check, so a failed form can be opened again.
        self->isLoading = false;
        if (error) {
            DebugAds::LogError(DebugTag::Consent, "Failed to show privacy options with error : " + *error);
            return;
        }
        self->ApplyConsentSettings();
    });
}

void ConsentSettings::ApplyConsentSettings() {
    FirebaseAnalytics::UpdateConsentStatus();
    const bool personalized = AdmobConsentController::isPersonalized();
    // The two flags are always opposites: a personalized answer passes false, true.
    if (AdsManager::Instance && AdsManager::Instance->Applovin)
        AdsManager::Instance->Applovin->SetPrivacyFlags(!personalized, personalized);
}

}  // namespace game
