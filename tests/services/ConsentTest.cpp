/*
 * Runs the real consent controller against a scripted consent service and checks the outcome it
 * reports, the answer it stores and how it pauses the game behind the form. A test picks a script,
 * gathers consent directly or through the facade, and answers or fails the form if one shows.
 * Frames run between these steps because results arrive in later frames. Preferences and the
 * service's shared values are static, so the looping tests rewrite what they read in each pass.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/os/SystemServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "platform/sdk/ScriptedConsent.h"
#include "services/AdmobConsentController.h"
#include "services/ConsentSettings.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using engine::PlayerPrefs;
using game::AdmobConsentController;
using sdk::ConsentScript;
using sdk::ScriptedConsent;

/// The facade (which pumps the main-thread queue) with the real consent controller over the fake
/// consent service.
class ConsentTest : public adstest::AdsTest {
protected:
    // The base fixture has already wired its FakeConsent, so the facade is pointed at the real
    // controller here. The inherited consent member then takes no part in these tests.
    ConsentTest() {
        controller = ads->gameObject()->AddComponent<AdmobConsentController>();
        ads->AdmobConsent = controller;
        Frame();
    }
    /// Gathers consent directly and runs the frames in which the service answers.
    void Gather() {
        // Goes past the facade, so the outcome lands in outcomes and does not start the networks.
        controller->GatherConsent(false, false,
                                  [this](const std::string& outcome) { outcomes.push_back(outcome); });
        Frame();
        Frame();
    }
    // Gives the showing form its purpose text and GDPR flag, then runs the frames that deliver the
    // answer. A failed ASSERT leaves only this helper, not the test that called it.
    void Answer(const std::string& purposes, int gdprApplies) {
        ASSERT_TRUE(ScriptedConsent::AnswerForm(purposes, gdprApplies));
        Frame();
        Frame();
    }
    static int Pref(const char* key, int fallback) { return PlayerPrefs::GetInt(key, fallback); }

    AdmobConsentController* controller = nullptr;
    // Kept in order of arrival, so comparing the whole list also shows an outcome that was
    // reported twice.
    std::vector<std::string> outcomes;
};

TEST_F(ConsentTest, EachOutcomeCompletesOnceAndMarksConsentGathered) {
    struct Case {
        ConsentScript script;
        const char* outcome;
    };
    const Case cases[] = {
        {ConsentScript::NotRequired, "Consent CanRequestAds"},
        {ConsentScript::UpdateError,
         "Consent UpdateError : Error making request: the consent server could not be reached."},
        {ConsentScript::FormError, "Consent ShowError : Failed to load the consent form."},
    };
    for (const auto& c : cases) {
        // Each case starts from empty preferences plus a stored refusal. None of these scripts
        // gets an answer from the player, so that 0 has to survive.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(AdmobConsentController::kIsPersonalizedKey, 0);  // stored by an earlier run
        outcomes.clear();
        ScriptedConsent::SetScript(c.script);
        Gather();
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
        EXPECT_TRUE(AdmobConsentController::HasUserConsent()) << c.outcome;
        EXPECT_FALSE(AdmobConsentController::isPersonalized()) << "no answer read: " << c.outcome;
        EXPECT_FALSE(ScriptedConsent::FormShowing());
    }
}

TEST_F(ConsentTest, ThePurposeTextDecidesPersonalisationAndGdprTheArea) {
    struct Case {
        const char* purposes;
        int gdprApplies;
        bool personalized;
        bool eurArea;
    };
    // Character n of the text stands for purpose n, counted from 1. In 1111001011 purposes 5, 6
    // and 8 are refused and personalisation is still allowed; 111100101 ends before purpose 10,
    // which counts as a refusal. The area follows the GDPR flag alone, as the last row shows.
    const Case cases[] = {
        {"1111111111", 1, true, true},       // every purpose granted
        {"1111110111", 1, false, true},      // purpose 7 refused
        {"1111001011", 1, true, true},       // exactly purposes 1, 2, 3, 4, 7, 9 and 10
        {"111100101", 1, false, true},       // the same, nine characters
        {"", 0, false, false},               // nothing stored
        {"11111111111111", 0, true, false},  // longer texts are fine; GDPR does not apply
    };
    for (const auto& c : cases) {
        // The shared values are written directly, so no form is needed, and both are replaced in
        // every pass so nothing carries over.
        ScriptedConsent::SetSharedString(ScriptedConsent::kPurposeConsentsKey, c.purposes);
        ScriptedConsent::SetSharedInt(ScriptedConsent::kGdprAppliesKey, c.gdprApplies);
        controller->CheckPurposeConsent();
        EXPECT_EQ(AdmobConsentController::isPersonalized(), c.personalized) << c.purposes;
        EXPECT_EQ(AdmobConsentController::isEurArea(), c.eurArea) << c.purposes;
        EXPECT_TRUE(log.Contains(std::string("[Consent] PurposeConsents = ") + c.purposes +
                                 ", gdprApplies = " + std::to_string(c.gdprApplies)));
    }
}

TEST_F(ConsentTest, TheGameIsPausedBehindTheFormAndResumesAtItsFormerScale) {
    ScriptedConsent::SetScript(ConsentScript::Required);
    // A scale other than 1 is needed to tell restoring the former value from simply setting it to
    // 1.
    engine::Time::SetTimeScale(0.5f);
    Gather();
    EXPECT_TRUE(ScriptedConsent::FormShowing());
    EXPECT_FALSE(engine::Runtime::applicationFocused()) << "the form took the focus";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.Contains("[AppCycle] TimeScale : 0"));
    Advance(40.0f);
    EXPECT_TRUE(outcomes.empty()) << "the form waits for the player";

    Answer("1111111111", 1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"Consent Obtained Successfully"});
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(log.Contains("[AppCycle] TimeScale : 0.5"));
    EXPECT_TRUE(AdmobConsentController::isPersonalized());
    EXPECT_TRUE(AdmobConsentController::isEurArea());
    EXPECT_TRUE(AdmobConsentController::HasUserConsent());
}

TEST_F(ConsentTest, AFormThatFailsStillRestoresTheTimeScale) {
    ScriptedConsent::SetScript(ConsentScript::Required);
    Gather();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    // A form can end by failing as well as by an answer. Both ways must hand the time scale back,
    // or the game would stay frozen at 0.
    ASSERT_TRUE(ScriptedConsent::FailForm("The user closed the form."));
    Frame();
    Frame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"Consent ShowError : The user closed the form."});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ConsentTest, AFormThatNeverTookTheFocusLeavesLaterFocusLossesAlone) {
    ScriptedConsent::SetScript(ConsentScript::FormError);
    Gather();
    ASSERT_EQ(outcomes.size(), 1u);
    // No form took the focus, so this loss is not the controller's. If it were still waiting for
    // its form, it would pause the game here.
    engine::Runtime::SetApplicationFocus(false);  // the player pulls down the notification shade
    engine::Runtime::SetApplicationFocus(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ConsentTest, TheFacadeLogsTheAnswerAndStartsTheNetworksOnce) {
    ScriptedConsent::SetScript(ConsentScript::Required);
    StartLayer();
    // With the frame inside StartLayer this makes three, enough for the form to come up.
    Frame();
    Frame();
    ASSERT_TRUE(ScriptedConsent::FormShowing());
    EXPECT_EQ(max->initializeCalls, 0);
    // Purpose 7 is refused, yet MAX starts all the same: the answer decides personalisation, not
    // whether the networks run.
    Answer("1111110111", 1);
    EXPECT_TRUE(log.Contains("[Consent] Consent Obtained Successfully"));
    EXPECT_EQ(max->initializeCalls, 1);
    EXPECT_FALSE(AdmobConsentController::isPersonalized());
}

TEST_F(ConsentTest, ThePrivacyButtonOpensTheFormOnceAndPassesTheNewAnswerOn) {
    ScriptedConsent::SetScript(ConsentScript::Required);
    auto* button = engine::GameObject::Create("ConsentSettingsBtn");
    auto* settings = engine::GameObject::Create("ConsentSettings")->AddComponent<game::ConsentSettings>();
    // Assigned before the next frame, so that the component has its button by the time it runs.
    settings->SettingsBtn = button;
    Frame();
    EXPECT_TRUE(button->activeSelf()) << "privacy options are required in the EEA";

    settings->OpenSettings();
    // This press comes while the first is still loading and must be ignored, which leaves one
    // toast and one form.
    settings->OpenSettings();
    EXPECT_EQ(os::SystemServices::ToastTexts(), std::vector<std::string>{"Loading Consent!"});
    Frame();
    EXPECT_EQ(ScriptedConsent::FormsShown(), 1);
    // Refusing every purpose has to reach MAX as do-not-sell true and user consent false.
    Answer("0000000000", 1);
    // If this stayed set, the next press would be ignored and the second half of the test could
    // not open anything.
    EXPECT_FALSE(settings->isLoading);
    EXPECT_EQ(max->privacyCalls, 1);
    EXPECT_TRUE(max->doNotSell);
    EXPECT_FALSE(max->hasUserConsent);

    // With no form required, opening fails: the error is logged, the button hides, and the privacy
    // flags are not sent again, so their count stays at 1.
    ScriptedConsent::SetScript(ConsentScript::NotRequired);
    settings->OpenSettings();
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains(
        "[Consent] Failed to show privacy options with error : Privacy options form is not required."));
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(max->privacyCalls, 1);
}

}  // namespace
