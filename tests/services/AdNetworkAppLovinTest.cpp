/*
 * Exercises the MAX adapter against a scripted SDK, with attention to timing: the staggered
 * start-up, the single retry after a failed load, and the banner and MREC refresh. Settings are
 * placed on the facade before StartMax, because the adapter reads them when it initializes or
 * creates its views. Tests then advance game time in steps that stop just before and just after a
 * delay, and compare load counts, view state or revenue events.
 */
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/services/AdAdapterTestSupport.h"

namespace {

using sdk::AdFormat;

class MaxAdapterTest : public adstest::AdAdapterTest {};

TEST_F(MaxAdapterTest, StartUpPassesConsentPreparesTheUnitsInTurnAndStartsAdmobThreeSecondsLater) {
    // Stored 0 must reach the SDK as two opposite switches: doNotSell true and hasUserConsent
    // false.
    engine::PlayerPrefs::SetInt("UMP_isPersonalized", 0);
    max->Initialize();
    ads->MaxInterstitial = "changed-later";  // ids are copied once, at Initialize
    EXPECT_FALSE(maxSdk->switches().invokeEventsOnMainThread);
    EXPECT_FALSE(max->IsInitialized());
    Settle();
    ASSERT_TRUE(max->IsInitialized());
    EXPECT_TRUE(maxSdk->switches().doNotSell);
    EXPECT_FALSE(maxSdk->switches().hasUserConsent);
    EXPECT_TRUE(log.Contains("[Applovin] DoNotSell : True"));
    EXPECT_TRUE(log.Contains("[Applovin] HasUserConsent : False"));
    // The load went out after the facade's id had changed, yet it uses the old one, which proves
    // the copy.
    EXPECT_EQ(maxNet().LastAdUnit(AdFormat::Interstitial), "max-interstitial");
    EXPECT_TRUE(max->bannerCreated);
    EXPECT_TRUE(max->mrecCreated);
    EXPECT_EQ(maxNet().LoadCount(AdFormat::AppOpen, "max-appopen"), 1);

    // The rewarded video and AdMob wait in unscaled time: a paused game does not hold them up.
    engine::Time::SetTimeScale(0.0f);
    Advance(2.9f);
    EXPECT_FALSE(admob->IsInitialized());
    Advance(0.3f);
    EXPECT_TRUE(log.Contains("[Admob] Initializing..."));
    EXPECT_EQ(maxNet().LoadCount(AdFormat::Rewarded), 0);
    // 2.9 + 0.3 + 1.9 gives 5.1 s since MAX was ready, so the rewarded load goes out about five
    // seconds in, some two seconds after AdMob starts.
    Advance(1.9f);
    EXPECT_EQ(maxNet().LoadCount(AdFormat::Rewarded, "max-rewarded"), 1);
}

TEST_F(MaxAdapterTest, AFailedLoadIsRetriedOnceUntilAReadyAdRearmsTheRetry) {
    maxNet().SetFill(AdFormat::Interstitial, false);
    StartMax();  // first load fails
    Advance(2.1f);
    EXPECT_EQ(maxNet().LoadCount(AdFormat::Interstitial), 2) << "one retry after 2 s";
    Advance(10.0f);
    EXPECT_EQ(maxNet().LoadCount(AdFormat::Interstitial), 2) << "the second failure waits";
    // With no ad held this sends load 3. It fails too, and since a plain request does not arm the
    // retry again, the count stays at 3 after another three seconds.
    EXPECT_FALSE(max->HasInterstitial(true));  // a load request of the game
    Settle();
    Advance(3.0f);
    EXPECT_EQ(maxNet().LoadCount(AdFormat::Interstitial), 3);

    maxNet().SetFill(AdFormat::Interstitial, true);
    EXPECT_FALSE(max->HasInterstitial(true));
    Settle();
    // Finding the ad ready is what arms the retry, so this call is a needed step as well as a
    // check.
    EXPECT_TRUE(max->HasInterstitial(false));  // found ready: the retry is armed again
    maxNet().SetFill(AdFormat::Interstitial, false);
    max->ShowInterstitial();
    Settle();  // closed: the next load fails, and is retried once
    Advance(2.1f);
    // The first load, its retry and the failed request make 3, the filled one is 4, the load after
    // closing is 5 and its retry is 6.
    EXPECT_EQ(maxNet().LoadCount(AdFormat::Interstitial), 6);
    EXPECT_TRUE(log.Contains("Interstitial Closed Max"));
}

TEST_F(MaxAdapterTest, ARewardedVideoThatFailsToDisplayStillGrantsTheRewardOnce) {
    StartMax();
    // The first rewarded load goes out about five seconds after MAX is ready.
    Advance(5.1f);
    ASSERT_TRUE(max->HasRewarded(false));
    for (bool displays : {true, false}) {
        maxNet().SetShowFails(AdFormat::Rewarded, !displays);
        Advance(2.0f);
        // The previous show used up the ad. If none is held this asks for one, and the frames let
        // it arrive before the show.
        if (!max->HasRewarded(true))
            Settle();
        int granted = 0;
        ASSERT_TRUE(ads->ShowRewardedAD([&] { ++granted; }));
        Settle();
        // MAX grants in both cases, unlike AdMob, where an unwatched video gives nothing.
        EXPECT_EQ(granted, 1) << (displays ? "watched" : "display failed");
    }
}

TEST_F(MaxAdapterTest, BannerAndMrecTakeTheirWidthAndRefreshFromTheFacadeWhenCreated) {
    // Set before StartMax, because the banner and the MREC are created during start-up and take
    // these values then.
    ads->BannerSize = game::BannerWidth::Half;
    ads->BannerRefreshRate = 30;
    ads->MRecRefreshRate = 15;
    StartMax();
    ads->BannerRefreshRate = 5;  // too late: the banner exists
    auto banner = maxSdk->AdView(AdFormat::Banner, "max-banner");
    EXPECT_EQ(banner.width, 320.0f);
    EXPECT_EQ(banner.extras["adaptive_banner"], "true");
    EXPECT_EQ(banner.extras["ad_refresh_seconds"], "30");
    EXPECT_TRUE(banner.autoRefresh);
    EXPECT_EQ(maxSdk->AdView(AdFormat::Mrec, "max-mrec").extras["ad_refresh_seconds"], "15");
    // Counts from the current number of loads: after 29 s there is no new one, and 30.5 s brings
    // exactly one, matching the 30 s rate.
    const int loads = banner.loads;
    Advance(29.0f);
    EXPECT_EQ(maxSdk->AdView(AdFormat::Banner, "max-banner").loads, loads);
    Advance(1.5f);
    EXPECT_EQ(maxSdk->AdView(AdFormat::Banner, "max-banner").loads, loads + 1);
}

TEST_F(MaxAdapterTest, AnMrecThatRefreshesWhileNotWantedStaysHidden) {
    StartMax();
    ads->ShowRectBanner();
    EXPECT_TRUE(maxSdk->AdView(AdFormat::Mrec, "max-mrec").visible);
    ads->HideRectBanners();
    Advance(10.5f);  // a refresh
    EXPECT_FALSE(maxSdk->AdView(AdFormat::Mrec, "max-mrec").visible);
    maxNet().SetFill(AdFormat::Mrec, false);
    // Sets the adapter's own wish again, so there is something for the failed refresh to forget.
    max->ShowMrec();
    Advance(10.5f);  // a failed refresh hides it and forgets the want
    EXPECT_FALSE(max->MrecStatus);
    maxNet().SetFill(AdFormat::Mrec, true);
    Advance(10.5f);
    // The fill is back and the refresh succeeds, but the wish was dropped, so the view must not
    // reappear by itself.
    EXPECT_FALSE(maxSdk->AdView(AdFormat::Mrec, "max-mrec").visible);
}

TEST_F(MaxAdapterTest, AppOpenShowsOnceAtATimeAndAFailedShowBringsTheBannerBack) {
    // Leaves app open to MAX in this test.
    ads->UseAdmobAppopen = false;
    StartMax();
    ads->ShowAdaptiveBanner();
    Settle();
    ASSERT_TRUE(maxSdk->AdView(AdFormat::Banner, "max-banner").visible);
    ASSERT_TRUE(max->IsAppOpenAvailable());
    max->ShowAppOpen();
    EXPECT_FALSE(maxSdk->AdView(AdFormat::Banner, "max-banner").visible);
    // A single frame delivers the display event but not yet the close, so the showing state can be
    // seen.
    Frame();
    EXPECT_TRUE(max->IsAppOpenShowing());
    EXPECT_TRUE(ads->blockAppOpenOnResume);
    Settle();
    EXPECT_FALSE(max->IsAppOpenShowing());
    EXPECT_TRUE(maxSdk->AdView(AdFormat::Banner, "max-banner").visible);
    EXPECT_EQ(maxNet().ShowCount(AdFormat::AppOpen), 1) << "its own return shows no other";

    // Set by hand to stand for an ad on screen: a second show must be refused and the count stays
    // at 1.
    max->m_IsShowingAppOpenAd = true;
    max->ShowAppOpen();
    Settle();
    EXPECT_EQ(maxNet().ShowCount(AdFormat::AppOpen), 1);
    // Has to be cleared, or the failing show below would be refused as well and never reach the
    // network.
    max->m_IsShowingAppOpenAd = false;

    maxNet().SetShowFails(AdFormat::AppOpen, true);
    const int loads = maxNet().LoadCount(AdFormat::AppOpen);
    max->ShowAppOpen();
    Settle();
    EXPECT_TRUE(maxSdk->AdView(AdFormat::Banner, "max-banner").visible);
    EXPECT_EQ(maxNet().LoadCount(AdFormat::AppOpen), loads + 1);
}

TEST_F(MaxAdapterTest, RevenueReportsCarryThePayingNetworkAndTheTabletTestIsAskedOnce) {
    // The amount is in millionths: 12000 becomes 0.012. It is compared as an exact double below,
    // so it must not pass through single precision on the way.
    maxNet().SetRevenue(12000, "USD");
    StartMax();
    ads->ShowInterstitialAd();
    Settle();
    auto revenue = Revenue();
    ASSERT_FALSE(revenue.empty());
    const auto& e = revenue.back();
    EXPECT_EQ(Param(e, "ad_platform"), "AppLovin");
    EXPECT_EQ(Param(e, "ad_source"), "AppLovin");
    EXPECT_EQ(Param(e, "ad_unit_name"), "max-interstitial");
    EXPECT_EQ(Param(e, "ad_format"), "Interstitial");
    EXPECT_EQ(std::get<double>(e.parameters[4].value), 0.012);

    maxSdk->SetTablet(true);
    EXPECT_EQ(ads->GetBannerHeight(), 140);
    EXPECT_TRUE(max->IsTablet());
    // The height query and IsTablet both need the answer, yet the SDK is asked once: the adapter
    // keeps the first reply.
    EXPECT_EQ(maxSdk->switches().tabletQuestions, 1);
}

}  // namespace
