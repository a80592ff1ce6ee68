/*
 * Carries a consent request from the service's first answer, through a form when one is needed, to
 * a single outcome text, and stores the answers in PlayerPrefs. GatherConsent parks the caller's
 * callback in m_OnComplete; OnUpdated either completes at once or asks for the form, and
 * OnFormDismissed reads the purposes before completing. These paths end in Complete, which takes
 * the callback out before running it. While a form is pending, a focus loss freezes game time and
 * wraps m_OnComplete so that completion restores it.
 */
#include "services/AdmobConsentController.h"

#include <utility>

#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "services/AdsManager.h"
#include "services/DebugAds.h"
#include "services/ThreadDispatcher.h"

namespace game {

using engine::PlayerPrefs;

namespace {
// Positions (from 1) of the purposes that personalised ads need.
constexpr int kPurposes[] = {1, 2, 3, 4, 7, 9, 10};
// The highest position read is 10, so a shorter text would be indexed past its end.
constexpr int kPurposeTextLength = 10;

std::string FloatText(float v) {
    std::string text = std::to_string(v);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}
}  // namespace

// Reads true once a consent run has completed with any outcome, since GatherConsent's wrapper
// stores 1 without looking at the text.
bool AdmobConsentController::HasUserConsent() {
    return PlayerPrefs::GetInt(kHasUserConsentKey, 0) == 1;
}

bool AdmobConsentController::isPersonalized() {
    return PlayerPrefs::GetInt(kIsPersonalizedKey, 1) == 1;
}

bool AdmobConsentController::isEurArea() {
    return PlayerPrefs::GetInt(kIsEurAreaKey, 0) == 1;
}

bool AdmobConsentController::PrivacyOptionsRequired() {
    return sdk::ScriptedConsent::PrivacyOptionsRequirement() ==
           sdk::PrivacyOptionsRequirementStatus::Required;
}

sdk::ConsentDebugSettings AdmobConsentController::GetDebugSettings() const {
    return sdk::ConsentDebugSettings{1, {TestDeviceID}};
}

sdk::ConsentRequestParameters AdmobConsentController::GetRequestParameters(bool debugConsent,
                                                                           bool targetUnderAge) const {
    sdk::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = targetUnderAge;
    if (debugConsent)
        parameters.DebugSettings = GetDebugSettings();
    return parameters;
}

void AdmobConsentController::GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete) {
    // The flag is stored after the caller's callback returns, so code run directly inside that
    // callback still reads the earlier value, while work it queues for later reads 1.
    m_OnComplete = [onComplete = std::move(onComplete)](const std::string& outcome) {
        if (onComplete)
            onComplete(outcome);
        PlayerPrefs::SetInt(kHasUserConsentKey, 1);
    };
    engine::Ref<AdmobConsentController> self(this);
    sdk::ScriptedConsent::Update(GetRequestParameters(debugConsent, targetUnderAge),
                                 [self](std::optional<sdk::FormError> error) {
                                     ThreadDispatcher::Enqueue([self, error = std::move(error)] {
                                         if (self)
                                             self->OnUpdated(error);
                                     });
                                 });
}

void AdmobConsentController::OnUpdated(std::optional<sdk::FormError> error) {
    if (error) {
        Complete("Consent UpdateError : " + error->Message);
        return;
    }
    // No form is needed here, so the purposes are not read again and the stored personalisation
    // answer stays as it was.
    if (sdk::ScriptedConsent::CanRequestAds()) {
        Complete("Consent CanRequestAds");
        return;
    }
    // Set before the form is requested, so the focus loss the form causes finds it; the auto-show
    // is switched off so an app-open ad does not appear over the form.
    consentFlag.store(true);
    if (AdsManager::Instance)
        AdsManager::Instance->SetAppOpenAutoShow(false);
    engine::Ref<AdmobConsentController> self(this);
    sdk::ScriptedConsent::LoadAndShowConsentFormIfRequired([self](std::optional<sdk::FormError> formError) {
        ThreadDispatcher::Enqueue([self, formError = std::move(formError)] {
            if (self)
                self->OnFormDismissed(formError);
        });
    });
}

void AdmobConsentController::OnFormDismissed(std::optional<sdk::FormError> error) {
    if (error) {
        Complete("Consent ShowError : " + error->Message);
        return;
    }
    // Comes before Complete so that whoever is waiting on the outcome already reads the new
    // answers.
    CheckPurposeConsent();
    Complete("Consent Obtained Successfully");
}

void AdmobConsentController::Complete(const std::string& outcome) {
    // A form that never took the focus must not leave the next focus loss freezing the game.
    consentFlag.store(false);
    // Emptied before the call: a second completion finds nothing, and a new GatherConsent started
    // from the callback keeps the one it stores.
    auto chain = std::exchange(m_OnComplete, nullptr);
    if (chain)
        chain(outcome);
}

void AdmobConsentController::OnApplicationFocus(bool focus) {
    // The exchange runs only on a focus loss and uses the flag up. A second loss therefore does
    // not save the frozen scale 0 as the one to restore.
    if (focus || !consentFlag.exchange(false))
        return;
    lastTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    DebugAds::Log(DebugTag::AppCycle, "TimeScale : 0");
    engine::Ref<AdmobConsentController> self(this);
    // The earlier callback runs first with the game still frozen, and then the saved scale
    // returns, so a game running at 0.5 resumes at 0.5.
    m_OnComplete = [previous = std::move(m_OnComplete), self](const std::string& outcome) {
        if (previous)
            previous(outcome);
        if (!self)
            return;
        engine::Time::SetTimeScale(self->lastTimeScale);
        DebugAds::Log(DebugTag::AppCycle, "TimeScale : " + FloatText(self->lastTimeScale));
    };
}

void AdmobConsentController::CheckPurposeConsent() {
    const std::string purposes =
        sdk::ScriptedConsent::GetSharedString(sdk::ScriptedConsent::kPurposeConsentsKey);
    const int gdprApplies = sdk::ScriptedConsent::GetSharedInt(sdk::ScriptedConsent::kGdprAppliesKey);
    DebugAds::Log(DebugTag::Consent,
                  "PurposeConsents = " + purposes + ", gdprApplies = " + std::to_string(gdprApplies));
    // Both answers of one consent check are one commit.
    engine::PrefsTransaction answers;
    PlayerPrefs::SetInt(kIsEurAreaKey, gdprApplies == 1 ? 1 : 0);
    bool personalized = false;
    // A missing or short text leaves personalized false. With 1111001011, positions 1, 2, 3, 4, 7,
    // 9 and 10 give 1111111 and it becomes true; a 0 at position 7 gives 1111011 and it stays
    // false.
    if (static_cast<int>(purposes.size()) >= kPurposeTextLength) {
        std::string granted;
        for (int position : kPurposes)
            granted += purposes[static_cast<std::size_t>(position - 1)];
        personalized = CompareStringWithChars("1111111", granted);
    }
    PlayerPrefs::SetInt(kIsPersonalizedKey, personalized ? 1 : 0);
}

bool AdmobConsentController::CompareStringWithChars(const std::string& consent, const std::string& aquired) {
    return consent == aquired;
}

void AdmobConsentController::ShowPrivacyOptionsForm(
    std::function<void(std::optional<std::string>)> onComplete) {
    engine::Ref<AdmobConsentController> self(this);
    sdk::ScriptedConsent::ShowPrivacyOptionsForm(
        [self, onComplete = std::move(onComplete)](std::optional<sdk::FormError> error) mutable {
            ThreadDispatcher::Enqueue([self, onComplete = std::move(onComplete), error = std::move(error)] {
                // An error leaves the stored answers untouched; on success they are refreshed
                // before the caller hears of it, and the caller is told even when this component
                // is gone.
                if (error) {
                    if (onComplete)
                        onComplete(error->Message);
                    return;
                }
                if (self)
                    self->CheckPurposeConsent();
                if (onComplete)
                    onComplete(std::nullopt);
            });
        });
}

}  // namespace game
