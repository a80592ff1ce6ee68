#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sdk {

/// What the fake consent service does on the next consent-information update.
enum class ConsentScript {
    NotRequired = 0,  // consent on file or outside the EEA: ads may be requested, no form
    Required = 1,     // a form must be shown; it waits for the player's answer
    UpdateError = 2,  // the update fails
    FormError = 3,    // the update succeeds, the form fails to show
};

enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };

/// An error the consent service reports.
struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

/// Debug settings of a consent request (geography 1 = EEA).
struct ConsentDebugSettings {
    int DebugGeography = 0;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> DebugSettings;
};

/// A fake of the consent service. Reports arrive on the service's own thread before the next
/// frame. A shown form takes the application's focus at the next frame and keeps it until the
/// player answers (AnswerForm) or FailForm; the answer is stored as the device's IAB TCF values,
/// then the dismissal is reported. Every member is safe from any thread; AnswerForm and FailForm
/// from the main thread (they give the focus back).
class ScriptedConsent {
public:
    using Done = std::function<void(std::optional<FormError> error)>;

    static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr const char* kGdprAppliesKey = "IABTCF_gdprApplies";
    /// Every purpose granted / every purpose refused, as the answers of the runner's player.
    static constexpr const char* kAllGranted = "1111111111";
    static constexpr const char* kAllRefused = "0000000000";

    // --- script ---
    static void SetScript(ConsentScript script);
    [[nodiscard]] static ConsentScript Script();
    /// Sets the device's shared-preference values, as the service would store them.
    static void SetSharedString(std::string key, std::string value);
    static void SetSharedInt(std::string key, int value);

    // --- SDK calls ---
    /// Updates the consent information; `done` (an error or none) runs on the service's thread.
    static void Update(const ConsentRequestParameters& parameters, Done done);
    /// Whether ads may be requested with the consent information on file.
    [[nodiscard]] static bool CanRequestAds();
    /// Loads and shows the consent form when one is required; `dismissed` runs on the service's
    /// thread once the form is answered or could not be shown (at once when none is required).
    static void LoadAndShowConsentFormIfRequired(Done dismissed);
    /// Shows the privacy-options form; an error when none is required.
    static void ShowPrivacyOptionsForm(Done dismissed);
    [[nodiscard]] static PrivacyOptionsRequirementStatus PrivacyOptionsRequirement();
    /// The device's shared application preferences; "" and 0 when missing.
    [[nodiscard]] static std::string GetSharedString(std::string_view key);
    [[nodiscard]] static int GetSharedInt(std::string_view key);

    // --- the player at the form ---
    [[nodiscard]] static bool FormShowing();
    /// Answers the showing form: stores the purpose text and gdprApplies, closes the form. False
    /// when no form is showing.
    static bool AnswerForm(const std::string& purposeConsents, int gdprApplies);
    /// Closes the showing form with an error. False when none is showing.
    static bool FailForm(const std::string& message);

    // --- observation ---
    [[nodiscard]] static std::optional<ConsentRequestParameters> LastParameters();
    [[nodiscard]] static int FormsShown();
    static void WaitIdle();
    [[nodiscard]] static std::thread::id ThreadId();
    /// Waits for the service's thread, then forgets everything.
    static void Reset();
};

}  // namespace sdk
