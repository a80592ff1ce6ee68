/*
 * Checks how the ads facade chooses between its two networks for interstitials and rewarded
 * videos, and how it looks after the stored reward, its single instance, analytics events and the
 * privacy link. The networks are fakes: a test sets their ready flags, calls the facade and reads
 * their show and load counters. A rewarded request stores a callback, and InvokeReward later runs
 * it and lets it go, so many tests call InvokeReward directly to see what is still stored. Pacing
 * depends on engine time, which Advance moves. StartNetworks comes first wherever a test needs the
 * networks.
 */
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "services/AdConstants.h"
#include "services/AnalyticsManager.h"
#include "services/ThreadDispatcher.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using engine::Time;

// --- interstitials -------------------------------------------------------------------------------

TEST_F(AdsTest, InterstitialIsAskedOfMaxFirstThenAdmobAndPacedByTheCooldown) {
    StartNetworks();
    max->interstitialReady = true;
    admob->interstitialReady = true;
    ads->NextInterstitialDelay = 10;

    ads->ShowInterstitialAd();
    EXPECT_EQ(max->interstitialShows, 1);
    EXPECT_EQ(admob->interstitialShows, 0);
    EXPECT_TRUE(ads->blockAppOpenOnResume);
    // The show sets two deadlines: the next interstitial waits the configured 10 s, and app-open
    // ads wait 1 s so that none follows directly on this one.
    EXPECT_FLOAT_EQ(ads->InterstitialTimer, Time::time() + 10.0f);
    EXPECT_FLOAT_EQ(ads->AppOpenTimer, Time::time() + 1.0f);

    // Within the cooldown: nothing, and nothing reported available although AdMob holds one.
    Advance(5.0f);
    EXPECT_FALSE(ads->IsIntertitialAvaliable());
    ads->ShowInterstitialAd();
    EXPECT_EQ(admob->interstitialShows, 0);

    // After it, MAX has none loaded (and is asked to load), so AdMob serves.
    Advance(5.5f);
    EXPECT_TRUE(ads->IsIntertitialAvaliable());
    // The count is taken after the availability query, so the difference below covers just the
    // loads started by the show request.
    int maxLoads = max->interstitialLoads;
    ads->ShowInterstitialAd();
    EXPECT_EQ(admob->interstitialShows, 1);
    EXPECT_EQ(max->interstitialLoads, maxLoads + 1);
}

TEST_F(AdsTest, InterstitialWithNothingLoadedAsksBothNetworksToLoadAndShowsNothing) {
    StartNetworks();
    ads->ShowInterstitialAd();
    EXPECT_EQ(max->interstitialLoads, 1);
    EXPECT_EQ(admob->interstitialLoads, 1);
    EXPECT_EQ(max->interstitialShows + admob->interstitialShows, 0);
    // The flag must stay off when nothing was shown. Left on, it would suppress the app-open ad on
    // the player's next ordinary return to the game.
    EXPECT_FALSE(ads->blockAppOpenOnResume);
}

TEST_F(AdsTest, ShowAllAdsOffStopsInterstitialsButNotTheTestInterstitialOrRewardedVideos) {
    StartNetworks();
    ads->ShowAllAds = false;
    max->interstitialReady = admob->interstitialReady = true;
    max->rewardedReady = true;

    ads->ShowInterstitialAd();
    EXPECT_EQ(max->interstitialShows + admob->interstitialShows, 0);

    // staticAd asks AdMob only.
    ads->ShowAdmobInterstitial("test_ads", true);
    EXPECT_EQ(max->interstitialShows, 0);
    EXPECT_EQ(admob->interstitialShows, 1);
    // The placement name passed by the caller reaches analytics even while ShowAllAds is off.
    EXPECT_EQ(game::AnalyticsManager::PlacementName(), "test_ads");

    EXPECT_TRUE(ads->ShowRewardedAD([] {}));
    EXPECT_EQ(max->rewardedShows, 1);
}

TEST_F(AdsTest, InterstitialRightAfterARewardedVideoIsHeldBack) {
    StartNetworks();
    max->rewardedReady = true;
    max->interstitialReady = true;
    ASSERT_TRUE(ads->ShowRewardedAD([] {}));
    // MAX has an interstitial ready, so the recent rewarded video is what makes the facade report
    // none available and ignore the request.
    Advance(1.0f);
    EXPECT_FALSE(ads->IsIntertitialAvaliable());
    ads->ShowInterstitialAd();
    EXPECT_EQ(max->interstitialShows, 0);
}

// --- rewarded videos -----------------------------------------------------------------------------

TEST_F(AdsTest, RewardedVideoWhileOfflineShowsTheLongToastEvenWithAVideoLoaded) {
    StartNetworks();
    max->rewardedReady = true;
    os::SystemServices::SetInternetReachable(false);
    bool granted = false;
    EXPECT_FALSE(ads->ShowRewardedAD([&] { granted = true; }));
    // The second member of a toast record is true for the long duration and false for the short
    // one.
    EXPECT_EQ(os::SystemServices::Toasts(),
              (std::vector<os::ToastRecord>{{"Sorry, No Internet Connection!", true}}));
    EXPECT_EQ(max->rewardedShows, 0);
    // A refused request must not store its callback. If it did, this report would grant a reward
    // for a video that was not played.
    ads->InvokeReward();
    EXPECT_FALSE(granted);
}

TEST_F(AdsTest, SecondRewardedRequestWithinOneAndAHalfSecondsIsIgnoredSilently) {
    StartNetworks();
    max->rewardedReady = true;
    int first = 0, second = 0;
    ASSERT_TRUE(ads->ShowRewardedAD([&] { ++first; }));
    // The video is made ready again so that time alone can explain the refusal that follows: 1.4 s
    // is still inside the 1.5 s window.
    max->rewardedReady = true;
    Advance(1.4f);
    EXPECT_FALSE(ads->ShowRewardedAD([&] { ++second; }));
    EXPECT_TRUE(os::SystemServices::Toasts().empty());
    ads->InvokeReward();  // the first video's reward is still the one stored
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Now 1.6 s have passed since the first show, so the window is over. The ignored request did
    // not restart it.
    Advance(0.2f);
    EXPECT_TRUE(ads->ShowRewardedAD([&] { ++second; }));
}

TEST_F(AdsTest, RewardedVideoWithNoneLoadedShowsTheShortToastAndLeavesNoRewardBehind) {
    StartNetworks();
    bool granted = false;
    EXPECT_FALSE(ads->ShowRewardedAD([&] { granted = true; }, "Fuel"));
    EXPECT_EQ(os::SystemServices::Toasts(),
              (std::vector<os::ToastRecord>{{"Video Ad not Available!", false}}));
    // A failed request still asks both networks to load, which gives a later attempt a chance to
    // succeed.
    EXPECT_EQ(max->rewardedLoads, 1);
    EXPECT_EQ(admob->rewardedLoads, 1);
    // A stray report (an earlier video's display failure) must not grant it.
    ads->InvokeReward();
    EXPECT_FALSE(granted);
}

TEST_F(AdsTest, RewardReportedTwiceForOneShowIsGrantedOnce) {
    StartNetworks();
    admob->rewardedReady = true;
    int grants = 0;
    ASSERT_TRUE(ads->ShowRewardedAD([&] { ++grants; }));
    EXPECT_EQ(admob->rewardedShows, 1);  // MAX had none
    // The first report uses up the stored callback, so the second finds nothing to run. Without
    // that, one video could pay out twice.
    ads->InvokeReward();
    ads->InvokeReward();
    EXPECT_EQ(grants, 1);
}

TEST_F(AdsTest, RewardThatThrowsIsLoggedAndNotKeptForALaterReport) {
    StartNetworks();
    // The last check reads a line from the log, so logging is switched on before anything can
    // throw.
    game::AdConstants::EnableLogs();
    max->rewardedReady = true;
    int calls = 0;
    ASSERT_TRUE(ads->ShowRewardedAD([&] {
        ++calls;
        throw std::runtime_error("reward failed");
    }));
    // The adapter reports the reward earned, then (MAX) a display failure, through the queue.
    for (int i = 0; i < 2; ++i)
        game::ThreadDispatcher::Enqueue([] { game::AdsManager::Instance->InvokeReward(); });
    // The queued reports run here. The reward has to be dropped even though it throws; had it
    // stayed stored, the second report would run it again and calls would be 2.
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("[Dispatcher] Exception > Message : reward failed, StackTrace : "));
}

TEST_F(AdsTest, RewardedAvailabilityAsksAdmobFirstAndLoadsWhatIsMissing) {
    StartNetworks();
    EXPECT_FALSE(ads->isAdmobRewardedVideoAvailable());
    // Asking about availability has a side effect: when a network has no video, the question
    // itself starts a load there.
    EXPECT_EQ(admob->rewardedLoads, 1);
    EXPECT_EQ(max->rewardedLoads, 1);
    admob->rewardedReady = true;
    EXPECT_TRUE(ads->isAdmobRewardedVideoAvailable());
    EXPECT_EQ(max->rewardedLoads, 1);  // MAX not asked once AdMob has one
    EXPECT_TRUE(ads->HasRewarded());
    EXPECT_EQ(admob->rewardedLoads, 1);  // HasRewarded starts no load
}

// --- singleton, analytics, privacy -----------------------------------------------------------------

TEST_F(AdsTest, SecondFacadeRemovesItsOwnObjectAndTheFirstStays) {
    auto* second = engine::GameObject::Create("AdsManager2");
    second->AddComponent<game::AdsManager>();
    // The object is watched through a Ref, which reads empty once the object is destroyed. The raw
    // pointer would dangle and could not be tested.
    engine::Ref<engine::GameObject> secondRef(second);
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(game::AdsManager::Instance.Get(), ads);
}

TEST_F(AdsTest, InstanceReadsEmptyOnceTheFacadeIsDestroyed) {
    engine::Object::Destroy(ads->gameObject());
    Frame();
    EXPECT_FALSE(game::AdsManager::Instance);
}

TEST_F(AdsTest, FacadeSurvivesASceneLoad) {
    // The new scene creates one unrelated object, so a facade found after the load can only be the
    // one carried over from before.
    engine::SceneManager::RegisterScene("Other", [] { engine::GameObject::Create("Thing"); });
    engine::SceneManager::LoadSceneNow("Other");
    ASSERT_TRUE(game::AdsManager::Instance);
    EXPECT_EQ(game::AdsManager::Instance.Get(), ads);
}

TEST_F(AdsTest, GameEventsReachTheAnalyticsRecordInOrder) {
    ads->Log_FB_Event("mission_complete");
    ads->Log_FB_Event("drone_mode");
    EXPECT_EQ(sdk::ScriptedAnalytics::EventNames(),
              (std::vector<std::string>{"mission_complete", "drone_mode"}));
}

TEST_F(AdsTest, PrivacyLinkPushesTheAppOpenTimerAndOpensTheUrlOrToasts) {
    ads->PrivacyPolicy = "";
    ads->VisitPrivacyPolicy();
    EXPECT_EQ(os::SystemServices::ToastTexts(), (std::vector<std::string>{"PrivacyPolicy is missing!"}));
    // The timer is pushed back even when the link is missing and just a toast appears, so the push
    // does not depend on a page being opened.
    EXPECT_FLOAT_EQ(ads->AppOpenTimer, Time::time() + 1.0f);
    ads->PrivacyPolicy = "https://example.test/privacy";
    ads->VisitPrivacyPolicy();
    EXPECT_EQ(os::SystemServices::OpenedURLs(), (std::vector<std::string>{"https://example.test/privacy"}));
}

TEST_F(AdsTest, AdvertisingIdIsLoggedAndNeverReturned) {
    // The result is empty although an ID exists; the value reaches the log and not the caller.
    EXPECT_EQ(ads->GetAdvertisingID(), "");
    EXPECT_TRUE(log.Contains(std::string("Ad ID: ") + os::SystemServices::kDefaultAdvertisingId));
    EXPECT_TRUE(log.Contains("Limit Ad Tracking Enabled: False"));
}

TEST_F(AdsTest, SampleAppOpenUnitIsNoneWhileAdmobAppOpenIsOff) {
    using F = game::AnalyticsManager::AdFormatX;
    EXPECT_EQ(game::AdConstants::GetAdmobTestID(F::AppOpen), "ca-app-pub-3940256099942544/9257395921");
    ads->UseAdmobAppopen = false;
    // With AdMob app-open switched off the lookup gives nullopt rather than an empty string. Other
    // formats ignore that switch, as the MRec lookup shows.
    EXPECT_EQ(game::AdConstants::GetAdmobTestID(F::AppOpen), std::nullopt);
    EXPECT_EQ(game::AdConstants::GetAdmobTestID(F::MRec), "ca-app-pub-3940256099942544/6300978111");
}

}  // namespace
