/*
 * Covers the small components around the ads facade: tagged logging, the rewarded button, the
 * timed ad dialog, a standalone interstitial, the hidden log switch and the installation of the
 * facade in a scene. Each test builds the game objects it needs and drives them with presses,
 * frames and advanced time. The outcome is then read from the captured log, object state, stored
 * preferences or the scripted network's counters.
 */
#include <memory>

#include "content/AdsContent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAdNetwork.h"
#include "platform/ui/Button.h"
#include "services/AdConstants.h"
#include "services/AdDialog.h"
#include "services/AdmobInterstitial.h"
#include "services/DebugAds.h"
#include "services/MonetizationDebugger.h"
#include "services/RewardedAdAdapter.h"
#include "services/ThreadDispatcher.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using adstest::AdsTest;

TEST_F(AdsTest, TaggedLogPrintsTheTagNameInBrackets) {
    game::DebugAds::Log(game::DebugTag::Admob, "Initializing...");
    game::DebugAds::LogWarning(game::DebugTag::AppCycle, "TimeScale : 0");
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "[Admob] Initializing...");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "[AppCycle] TimeScale : 0");
}

TEST_F(AdsTest, RewardedButtonRaisesItsEventOnceTheRewardIsEarned) {
    StartNetworks();
    max->rewardedReady = true;
    auto* go = engine::GameObject::Create("WatchButton");
    auto* adapter = go->AddComponent<game::RewardedAdAdapter>();
    adapter->PlacementName = "DoubleCoins";
    int raised = 0;
    adapter->OnRewardComplete.AddListener([&] { ++raised; });
    auto* button = go->AddComponent<engine::Button>();
    // The handler is bound by its name as text, so a renamed method would not be caught when this
    // is compiled.
    button->onClick().AddPersistentListener(adapter, "CallRewardedAd");

    ASSERT_TRUE(button->Press());
    // The press only starts the video. The event waits for the reward, which the test reports
    // itself through InvokeReward.
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(game::AnalyticsManager::PlacementName(), "DoubleCoins");
    ads->InvokeReward();
    EXPECT_EQ(raised, 1);
}

class AdDialogTest : public GameTest {};

TEST_F(AdDialogTest, ShownAgainAfterBeingHiddenLogsThreeSecondsAfterTheSecondShowing) {
    auto* dialog = engine::GameObject::Create("AdDialog");
    auto* continueBtn = engine::GameObject::Create("continueBtn", dialog->transform());
    // Starts hidden, so that finding it active later proves the dialog turned it on.
    continueBtn->SetActive(false);
    dialog->AddComponent<game::AdDialog>()->continueBtn = continueBtn;

    // Two seconds of the first showing pass before the dialog is hidden. A timer that outlived the
    // hiding would log one second into the second showing and break the 2.9 s check.
    Advance(2.0f);
    dialog->SetActive(false);
    dialog->SetActive(true);
    Advance(2.9f);
    EXPECT_FALSE(log.Contains("Gameplay ad is running"));
    Advance(0.2f);
    EXPECT_EQ(log.Count("Gameplay ad is running"), 1);
    EXPECT_FALSE(continueBtn->activeSelf());
    // Now 5.1 s into the second showing: the button appears after the log line, at some point
    // between 3.1 s and here.
    Advance(2.0f);
    EXPECT_TRUE(continueBtn->activeSelf());

    dialog->GetComponent<game::AdDialog>()->Continue();
    EXPECT_FALSE(continueBtn->activeSelf());
    EXPECT_FALSE(dialog->activeSelf());
}

class AdmobInterstitialTest : public GameTest {
protected:
    void Settle() {
        // Order matters: the network must finish answering before the frame, so that its callbacks
        // are already queued. The extra drain runs whatever was queued during the frame.
        network->WaitIdle();
        Frame();
        game::ThreadDispatcher::ExecuteEvents();
    }
    std::shared_ptr<sdk::ScriptedAdNetwork> network = std::make_shared<sdk::ScriptedAdNetwork>("Admob");
};

TEST_F(AdmobInterstitialTest, ShowWithNothingLoadedStartsALoadAndShowsNothing) {
    network->SetFill(sdk::AdFormat::Interstitial, false, "No fill");
    auto* go = engine::GameObject::Create("Interstitial");
    auto* inter = go->AddComponent<game::AdmobInterstitial>();
    // The network and the unit id must be set before the first frame, because Start uses both for
    // its request.
    inter->network = network;
    inter->interstitialId = "unit-1";
    Frame();  // Start requests one
    Settle();
    EXPECT_TRUE(log.Contains("Failed To Load: interstitialNo fill"));
    EXPECT_EQ(network->LoadCount(sdk::AdFormat::Interstitial), 1);

    // Nothing is held, so the call turns into load 2. That load fails as well, and no show is
    // counted.
    inter->ShowInterstitial();
    Settle();
    EXPECT_EQ(network->LoadCount(sdk::AdFormat::Interstitial), 2);
    EXPECT_EQ(network->ShowCount(sdk::AdFormat::Interstitial), 0);

    network->SetFill(sdk::AdFormat::Interstitial, true);
    // Read when a unit is requested, so switching it on after Start still changes the next load.
    inter->TestAds = true;
    inter->ShowInterstitial();  // still none held: another load, of the sample unit
    Settle();
    EXPECT_TRUE(inter->bool_interstitialId);
    EXPECT_EQ(network->LastAdUnit(sdk::AdFormat::Interstitial), "ca-app-pub-3940256099942544/1033173712");
    inter->ShowInterstitial();  // shown, and the next one requested when it closes
    // Two rounds: the first delivers the show and its close, the second the answer to the load
    // that the close started.
    Settle();
    Settle();
    EXPECT_EQ(network->ShowCount(sdk::AdFormat::Interstitial), 1);
    // One load from Start, two from show calls that held no ad, and one after the ad closed.
    EXPECT_EQ(network->LoadCount(sdk::AdFormat::Interstitial), 4);
    EXPECT_TRUE(log.Contains("Interstitial ad paid 2500 USD."));
}

class MonetizationDebuggerTest : public GameTest {};

TEST_F(MonetizationDebuggerTest, FivePressesInTheBottomRightCornerTurnLogsOnWithinTenSeconds) {
    auto* go = engine::GameObject::Create("MonetizationDebugger");
    auto* dbg = go->AddComponent<game::MonetizationDebugger>();
    // Becomes empty when the object is destroyed, so the check at the end does not touch a dead
    // pointer as dbg would.
    engine::Ref<engine::GameObject> ref(go);
    // This press must not count. If it did, the four presses below would already make five and
    // logs would be on too early.
    EXPECT_FALSE(dbg->Press(100.0f, 100.0f));  // elsewhere on the screen
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(dbg->Press(1800.0f, 1000.0f));
    EXPECT_FALSE(game::AdConstants::UseLogs());
    EXPECT_TRUE(os::SystemServices::Toasts().empty());
    // The fifth press is some way from the other four and still counts, so the corner is an area
    // reaching at least this far.
    dbg->Press(1537.0f, 811.0f);
    EXPECT_TRUE(game::AdConstants::UseLogs());
    EXPECT_EQ(os::SystemServices::ToastTexts(), (std::vector<std::string>{"Logs Enabled"}));
    // The choice is stored as well as applied, so it can be read back in a later run.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UseLogs"), 1);

    Advance(10.1f);
    EXPECT_FALSE(ref);  // the switch is gone after its first ten seconds
}

class AdsContentTest : public GameTest {};

TEST_F(AdsContentTest, InstalledFacadeInitializesOnItsFirstFrameAndSurvivesSceneLoads) {
    engine::SceneManager::RegisterScene("Splash", [] { content::InstallAdsManager(); });
    engine::SceneManager::RegisterScene("MainMenu", [] {});
    engine::SceneManager::LoadSceneNow("Splash");
    ASSERT_TRUE(game::AdsManager::Instance);
    // Installing does not initialize; that happens in the first frame, once the scene's objects
    // are in place.
    EXPECT_FALSE(game::AdsManager::Instance->IsInitialized());
    Frame();
    EXPECT_TRUE(game::AdsManager::Instance->IsInitialized());
    EXPECT_TRUE(log.Contains("Initializing QelmoMonetization v4.4.0 Production"));

    engine::SceneManager::LoadSceneNow("MainMenu");
    ASSERT_TRUE(game::AdsManager::Instance);
    // A second install returns the existing facade, so a scene that installs it again does not
    // create a duplicate.
    EXPECT_EQ(content::InstallAdsManager(), game::AdsManager::Instance.Get());
    ASSERT_TRUE(game::AdsManager::Instance->AdNotAvailableToast);

    // Nothing ready: the fallback panel shows, then hides itself.
    game::AdsManager::Instance->AdNotAvailableToast->SetActive(true);
    Advance(2.1f);
    EXPECT_FALSE(game::AdsManager::Instance->AdNotAvailableToast->activeSelf());
}

}  // namespace
