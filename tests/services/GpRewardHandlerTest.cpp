/*
 * Checks which way a rewarded offer takes for a given state of the ads, and that its reward is
 * granted at most once. Each test sets the readiness flags on the fake networks and the facade,
 * calls one of the static offer functions, and compares the returned result, the number of grants
 * and the "not available" panel. InvokeReward then plays the part of the network reporting a
 * watched video. The last test covers the separate table of handlers chosen by the static
 * RewardType.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "services/GpRewardHandler.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using Result = game::GpRewardHandler::OfferResult;

class RewardedOfferTest : public AdsTest {
protected:
    RewardedOfferTest() {
        StartNetworks();
        auto* toast = engine::GameObject::Create("AdNotAvailableToast");
        // The panel starts inactive, so finding it active later means that an offer switched it
        // on.
        toast->SetActive(false);
        ads->AdNotAvailableToast = toast;
        Advance(0.5f);
    }
    bool PanelShown() const { return ads->AdNotAvailableToast && ads->AdNotAvailableToast->activeSelf(); }
};

TEST_F(RewardedOfferTest, FallbackOffersTakeTheFirstPathTheAdsAllow) {
    struct Case {
        const char* name;
        bool videoReady, interstitialReady, interstitialCooling, ridesFree, freeRideVariant;
        Result result;
        int grantsNow;  // before any video reports back
        bool panel;
    };
    // The rows follow the order of choice. A ready video wins even when rides are free, and its
    // reward waits for the video. Next comes an interstitial that is not cooling down, which
    // grants at once. A free grant needs both free rides and the free-ride variant of the call:
    // the last two rows each lack one of these and end at the panel.
    const Case cases[] = {
        {"video ready", true, true, false, false, false, Result::VideoStarted, 0, false},
        {"video ready, rides free", true, false, false, true, true, Result::VideoStarted, 0, false},
        {"only an interstitial", false, true, false, false, false, Result::GrantedWithInterstitial, 1, false},
        {"interstitial cooling down", false, true, true, false, false, Result::NotAvailable, 0, true},
        {"cooling down, rides free", false, true, true, true, true, Result::GrantedFree, 1, false},
        {"rides free, plain offer", false, false, false, true, false, Result::NotAvailable, 0, true},
        {"nothing", false, false, false, false, true, Result::NotAvailable, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Advance(2.0f);  // past the rewarded debounce
        // The panel stays active after a case that showed it, so it is switched off before the
        // next one.
        ads->AdNotAvailableToast->SetActive(false);
        max->rewardedReady = c.videoReady;
        admob->interstitialReady = c.interstitialReady;
        // The timer holds the game time until which interstitials wait: 100 s ahead blocks them
        // for the whole case, and 0 has already passed.
        ads->InterstitialTimer = c.interstitialCooling ? engine::Time::time() + 100.0f : 0.0f;
        ads->IsRidesFree = c.ridesFree;
        int grants = 0;
        auto reward = [&] { ++grants; };
        Result r = c.freeRideVariant ? game::GpRewardHandler::ShowRewardedWithFallbackOrFree(reward)
                                     : game::GpRewardHandler::ShowRewardedWithFallback(reward);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(grants, c.grantsNow);
        EXPECT_EQ(PanelShown(), c.panel);
        if (c.result == Result::VideoStarted) {
            ads->InvokeReward();  // the video is watched
            EXPECT_EQ(grants, 1);
        }
        if (c.result == Result::GrantedWithInterstitial) {
            EXPECT_EQ(admob->interstitialShows, 1);
        }
        admob->interstitialShows = 0;
        // A second report must find no pending reward. After a watched video the count has to stay
        // at 1 and not become 2.
        ads->InvokeReward();  // nothing left over
        EXPECT_LE(grants, 1);
    }
}

TEST_F(RewardedOfferTest, OfferPressedWithinTheDebounceGrantsNothingAndShowsNoPanel) {
    max->rewardedReady = true;
    int grants = 0;
    EXPECT_EQ(game::GpRewardHandler::ShowRewardedWithFallback([&] { ++grants; }), Result::VideoStarted);
    // The video is made ready again so that the refusal comes from the debounce: only one second
    // has passed, and a missing video cannot be the cause.
    max->rewardedReady = true;
    Advance(1.0f);
    // Adding 10 tells the two rewards apart. A final count of 1 means that the first reward stayed
    // pending and the refused one neither replaced it nor joined it.
    EXPECT_EQ(game::GpRewardHandler::ShowRewardedWithFallback([&] { grants += 10; }), Result::VideoRefused);
    EXPECT_FALSE(PanelShown());
    ads->InvokeReward();
    EXPECT_EQ(grants, 1);
}

TEST_F(RewardedOfferTest, VideoOnlyOfferWithNothingLoadedShowsOnlyTheLayersToast) {
    // An interstitial is ready on purpose: the video-only offer must not fall back to it.
    admob->interstitialReady = true;
    bool granted = false;
    EXPECT_EQ(game::GpRewardHandler::ShowRewardedVideoOnly([&] { granted = true; }), Result::VideoRefused);
    EXPECT_EQ(os::SystemServices::ToastTexts(), (std::vector<std::string>{"Video Ad not Available!"}));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(granted);
    EXPECT_EQ(admob->interstitialShows, 0);
}

TEST_F(RewardedOfferTest, WithoutTheFacadeOffersDoNothing) {
    engine::Object::Destroy(ads->gameObject());
    // The frame lets the destruction take effect before the offers look for the facade.
    Frame();
    bool granted = false;
    EXPECT_EQ(game::GpRewardHandler::ShowRewardedWithFallbackOrFree([&] { granted = true; }),
              Result::NoAdsManager);
    EXPECT_EQ(game::GpRewardHandler::ShowRewardedVideoOnly([&] { granted = true; }), Result::NoAdsManager);
    EXPECT_FALSE(granted);
}

TEST_F(RewardedOfferTest, RewardMethodRunsTheHandlerOfTheRecordedKind) {
    using Kind = game::RewardAdType;
    std::vector<Kind> ran;
    for (Kind k : {Kind::cheatSystem, Kind::deadDialog, Kind::SkateReward}) {
        // The kind is captured by value because the loop variable is gone when the handler runs.
        // deadDialog is registered but never selected, so its absence from the result shows that
        // other handlers stay quiet.
        game::GpRewardHandler::SetRewardHandler(k, [&ran, k] { ran.push_back(k); });
    }
    game::GpRewardHandler::RewardMethod();  // cheatSystem at start
    game::GpRewardHandler::RewardType = Kind::SkateReward;
    game::GpRewardHandler::RewardMethod();
    game::GpRewardHandler::RewardType = Kind::HealthReward;  // nobody registered: nothing
    game::GpRewardHandler::RewardMethod();
    EXPECT_EQ(ran, (std::vector<Kind>{Kind::cheatSystem, Kind::SkateReward}));
}

}  // namespace
