#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/ScriptedConsent.h"
#include "services/IAdmobConsentController.h"

namespace game {

/// Runs the consent flow once per start: asks the consent service, shows its form when one is
/// required (the game paused behind it), reads the IAB TCF answer and stores it. Main thread only;
/// the service's reports are queued to the main thread before they have any effect.
class AdmobConsentController : public IAdmobConsentController {
public:
    static constexpr const char* kHasUserConsentKey = "UMP_initializeAds";
    static constexpr const char* kIsPersonalizedKey = "UMP_isPersonalized";
    static constexpr const char* kIsEurAreaKey = "UMP_isEurArea";

    void GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete) override;
    /// Shows the privacy-options form; `onComplete` gets the error text, or none on success.
    void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string> error)> onComplete);
    /// Reads the TCF purposes: personalised only when purposes 1, 2, 3, 4, 7, 9 and 10 are granted.
    void CheckPurposeConsent();
    /// Same length and every character equal.
    [[nodiscard]] static bool CompareStringWithChars(const std::string& consent, const std::string& aquired);
    [[nodiscard]] sdk::ConsentRequestParameters GetRequestParameters(bool debugConsent,
                                                                     bool targetUnderAge) const;
    [[nodiscard]] sdk::ConsentDebugSettings GetDebugSettings() const;

    void OnApplicationFocus(bool focus) override;

    [[nodiscard]] bool hasUserConsent() const override { return HasUserConsent(); }
    [[nodiscard]] static bool HasUserConsent();
    /// Personalised ads allowed ("UMP_isPersonalized", 1 until an answer says otherwise).
    [[nodiscard]] static bool isPersonalized();
    /// GDPR applies according to the TCF values ("UMP_isEurArea").
    [[nodiscard]] static bool isEurArea();
    /// The service says a privacy-options entry must be offered.
    [[nodiscard]] static bool PrivacyOptionsRequired();

    /// The consent service's hashed id of a test device (used only with debugConsent).
    std::string TestDeviceID = "8F3A1C5E9B7D2F4A6C8E0B1D3F5A7C9E_";
    std::function<void(const std::string&)> m_OnComplete;
    /// A form is about to be shown: the next focus loss pauses the game.
    std::atomic<bool> consentFlag{false};
    float lastTimeScale = 1.0f;

private:
    void Complete(const std::string& outcome);
    void OnUpdated(std::optional<sdk::FormError> error);
    void OnFormDismissed(std::optional<sdk::FormError> error);
};

}  // namespace game
