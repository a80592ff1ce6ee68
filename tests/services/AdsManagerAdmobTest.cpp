/*
 * Drives AdsManager_admob against a scripted ad network and scripted remote values, and checks
 * which ads it requests and shows, and when. Install publishes the remote values, builds the scene
 * objects and fills the manager's fields; the test then moves time with Frame and Advance and
 * reads the network's load and show counters, the log and the two scene images. Those counters
 * belong to a shared SDK object, so a test that installs the manager twice compares against a
 * count taken beforehand. A condition the manager reads at startup, such as the dependency status
 * or the memory size, is set before Install.
 */
#include "flow/QualityByRAM.h"
#include "platform/engine/GameObject.h"
#include "platform/os/DeviceInfo.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "services/AdsManager_admob.h"
#include "tests/support/GameTest.h"

namespace {

using game::AdsManager_admob;
using sdk::AdFormat;

class LegacyAdsTest : public GameTest {
protected:
    /// The manager in a scene, with its seven remote switches all on at the server.
    AdsManager_admob* Install(std::map<std::string, std::string> remote = {}) {
        std::map<std::string, std::string> values = {
            {"all_ads", "true"},   {"app_open", "true"},       {"banners", "true"},    {"get_in_car", "true"},
            {"extra_ads", "true"}, {"interval_panel", "true"}, {"free_rides", "false"}};
        // Overrides replace the defaults key by key, so a test names just the switch it changes:
        // passing banners as false leaves the other six as listed above.
        for (auto& [k, v] : remote)
            values[k] = v;
        // The values are published before the component exists, so a fetch it starts at any point
        // already finds them.
        sdk::ScriptedAnalytics::SetRemoteValues(values);
        auto* go = engine::GameObject::Create("AdsManager_admob");
        loading = engine::GameObject::Create("adloadingImage");
        // Both images start hidden, so a later activeSelf of true can only mean that the manager
        // switched one on.
        loading->SetActive(false);
        toast = engine::GameObject::Create("AdNotAvailableToast");
        toast->SetActive(false);
        auto* m = go->AddComponent<AdsManager_admob>();
        // The fields are filled straight after AddComponent, before the caller runs a frame. Keep
        // every assignment ahead of the first Frame or Advance, because the delayed ad requests
        // use these unit names.
        m->adsType = AdsManager_admob::AdsType::LiveAds;
        m->remoteStringName = "all_ads";
        m->remoteStringAppOpen = "app_open";
        m->remoteStringSBanners = "banners";
        m->remoteStringGetInCar = "get_in_car";
        m->remoteStringExtraAds = "extra_ads";
        m->remoteStringIntervalPanel = "interval_panel";
        m->remoteStringFreeRides = "free_rides";
        m->AppOpenAdID = "legacy-appopen";
        m->InterstitialAdID = "legacy-interstitial";
        m->BannerAdIDLeft = "legacy-left";
        m->BannerAdIDRight = "legacy-right";
        m->RectBannerAdID = "legacy-rect";
        m->RewardedVideoAdID = "legacy-rewarded";
        m->adloadingImage = loading;
        m->AdNotAvailableToast = toast;
        return m;
    }
    sdk::ScriptedAdNetwork& net() { return admob->network(); }
    // Runs four frames, which gives callbacks that are passed on from one frame to the next time
    // to finish, such as a show, its reward and its close.
    void Settle() {
        for (int i = 0; i < 4; ++i)
            Frame();
    }

    // The fixture holds the shared pointer for its whole life, which keeps the reference returned
    // by net() valid throughout a test.
    std::shared_ptr<sdk::AdmobSdk> admob = sdk::AdmobSdk::Shared();
    engine::GameObject* loading = nullptr;
    engine::GameObject* toast = nullptr;
};

TEST_F(LegacyAdsTest, AdsAreRequestedOnTheirDelaysOnlyOnceTheRemoteSwitchesAreIn) {
    auto* m = Install({{"banners", "false"}});
    Frame();
    EXPECT_TRUE(m->isFirstOpen());
    // The requests are staggered. After 0.1 s the rewarded video has been requested but no
    // app-open ad, by 0.6 s the app-open ad has been too, and by 3.1 s the interstitial.
    Advance(0.1f);
    EXPECT_TRUE(m->isFirebaseEnable);
    EXPECT_FALSE(m->SBannersEnabled());
    EXPECT_EQ(net().LoadCount(AdFormat::Rewarded, "legacy-rewarded"), 1);
    EXPECT_EQ(net().LoadCount(AdFormat::AppOpen), 0);
    Advance(0.5f);
    EXPECT_EQ(net().LoadCount(AdFormat::AppOpen, "legacy-appopen"), 1);
    Advance(2.5f);
    EXPECT_EQ(net().LoadCount(AdFormat::Interstitial, "legacy-interstitial"), 1);
    EXPECT_FALSE(m->BannerLeft()) << "banners are switched off remotely";
    EXPECT_TRUE(log.Contains("Interstitial 1 Loaded."));
    EXPECT_TRUE(log.Contains("App Open Ad Loaded Successfully."));
    AdsManager_admob::setFirstOpenFalse();
    EXPECT_FALSE(m->isFirstOpen());
}

TEST_F(LegacyAdsTest, WithTheDependencyCheckFailingNoAdIsEverRequested) {
    // The status is set before Install so that the manager's dependency check already meets the
    // failure.
    sdk::ScriptedAnalytics::SetDependencyStatus(sdk::DependencyStatus::UnavailableMissing);
    auto* m = Install();
    Advance(5.0f);
    EXPECT_FALSE(m->isFirebaseEnable);
    for (AdFormat f :
         {AdFormat::Banner, AdFormat::Mrec, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        EXPECT_EQ(net().LoadCount(f), 0);
    // A count of one after five seconds shows that the failure is logged once and not repeated
    // while the manager keeps running.
    EXPECT_EQ(log.Count("Firebase initialization failed: Could not resolve all Firebase dependencies: 2"), 1);
}

TEST_F(LegacyAdsTest,
       TheRewardRunsOnceOnTheFrameAfterItAndIsForgottenASecondLaterUnlessANewerShowReplacedIt) {
    auto* m = Install();
    // 3.5 s is past the last staggered request, which is out by 3.1 s, so each full-screen format
    // has had time to load.
    Advance(3.5f);
    ASSERT_TRUE(m->isAdmobRewardedVideoAvailable());
    int first = 0;
    m->ShowRewardedAD([&] { ++first; });
    Settle();
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(log.Contains("User rewarded from Rewarded Video Ad."));
    // The callback has already run but is still stored. It is dropped about a second later, which
    // is why the check after a further 1.1 s finds it empty.
    ASSERT_TRUE(m->OnAdCompleted);
    Advance(1.1f);
    EXPECT_FALSE(m->OnAdCompleted);

    // A second show inside the second after the first reward keeps its own callback.
    Settle();
    m->ShowRewardedAD([&] { ++first; });
    Settle();
    EXPECT_EQ(first, 2);
    int second = 0;
    // With no reward earned, the next show stores a callback that does not run, so second stays 0
    // and the stored callback can be watched on its own.
    net().SetEarnsReward(false);
    Advance(0.5f);
    m->ShowRewardedAD([&] { ++second; });
    net().SetFill(AdFormat::Rewarded, false);  // the reload after this show fails
    // 0.5 s and 0.6 s add up to 1.1 s since the rewarded show, so its one-second cleanup is due.
    // It must leave the newer callback in place, or the player would lose the reward of the video
    // now showing.
    Advance(0.6f);                             // the first one's forgetting falls due now
    EXPECT_TRUE(m->OnAdCompleted);
    EXPECT_TRUE(log.Contains("Failed to load Rewarded Video: No fill"));

    // Nothing is loaded after the failed reload, so this request ends in the toast. The callback
    // stored by the earlier show is cleared too, and neither one runs.
    m->ShowRewardedAD([&] { ++second; });
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_FALSE(m->OnAdCompleted);
    EXPECT_EQ(second, 0);
}

TEST_F(LegacyAdsTest, AnInterstitialComesAfterASecondAndAHalfBehindTheLoadingImageThenItsCallbackRuns) {
    game::QualityByRAM::RAM_Level = 4;
    auto* m = Install();
    Advance(3.5f);
    int done = 0;
    m->ShowAdmobInterstitial([&] { ++done; });
    EXPECT_TRUE(loading->activeSelf());
    // 1.4 s falls just short of the 1.5 s wait and the next 0.2 s passes it, so the two checks
    // enclose the moment of the show.
    Advance(1.4f);
    EXPECT_EQ(net().ShowCount(AdFormat::Interstitial), 0);
    Advance(0.2f);
    Settle();
    EXPECT_EQ(net().ShowCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(loading->activeSelf());
    // Closed: the app-open ad follows on this memory level, and the next interstitial loads.
    EXPECT_EQ(net().ShowCount(AdFormat::AppOpen), 1);
    // One load came from startup and the second from the reload after closing.
    EXPECT_EQ(net().LoadCount(AdFormat::Interstitial), 2);
}

TEST_F(LegacyAdsTest, AReturnFindingAdShowingClearSetsItAndShowsAReadyAppOpenAdTheNextOnlyClearsIt) {
    auto* m = Install();
    Advance(3.5f);
    ASSERT_TRUE(m->IsAdAvailable());
    // The flag is cleared by hand so that the coming return takes the branch that sets it and
    // shows an ad. Were it set, the return would just clear it.
    m->AdShowing = false;
    // Pausing and then resuming is what the manager sees as the player leaving and coming back.
    engine::Runtime::SetApplicationPaused(true);
    engine::Runtime::SetApplicationPaused(false);
    EXPECT_TRUE(m->AdShowing);
    Settle();  // the ad covers the game and leaves: that return clears the flag
    EXPECT_EQ(net().ShowCount(AdFormat::AppOpen), 1);
    EXPECT_FALSE(m->AdShowing);
    EXPECT_TRUE(m->IsAdAvailable()) << "the next one loaded on close";
}

TEST_F(LegacyAdsTest, AppOpenAdsNeedElevenHundredMegabytes) {
    // The two sizes sit on either side of the limit: 1099 MB counts as low-end and gives no
    // app-open show, while 1100 MB gives one.
    for (auto [memory, loads] : {std::pair{1099, 0}, std::pair{1100, 1}}) {
        SCOPED_TRACE(memory);
        os::DeviceInfo::SetSystemMemoryOverrideMB(memory);
        // The network keeps counting across both rounds, so each round compares with the count at
        // its own start.
        const int before = net().ShowCount(AdFormat::AppOpen);
        auto* m = Install();
        Advance(3.5f);
        EXPECT_EQ(m->isLowEndDevice, loads == 0);
        EXPECT_EQ(m->IsAdmobAvaliable(), loads == 1);
        m->ShowAppOpenAd();
        Settle();
        EXPECT_EQ(net().ShowCount(AdFormat::AppOpen) - before, loads);
        // The manager is destroyed and a frame is run to complete the removal, so that the next
        // round does not have two managers requesting ads.
        engine::Object::Destroy(m->gameObject());
        Frame();
    }
}

}  // namespace
