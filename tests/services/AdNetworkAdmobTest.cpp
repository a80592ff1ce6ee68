/*
 * Exercises the AdMob adapter against a scripted SDK: start-up, consent flags, banners, MRECs and
 * the full-screen formats. Most tests start the adapter, script how the network answers, make a
 * request through the adapter or the facade, and let frames deliver the result. Two banner flows
 * also involve MAX, because the facade moves the banner slot between the networks and a failure in
 * one must not disturb the other. Calls that act at once are checked before the next frame, and
 * SDK answers after it.
 */
#include "platform/prefs/PlayerPrefs.h"
#include "tests/services/AdAdapterTestSupport.h"

namespace {

using sdk::AdFormat;

class AdmobAdapterTest : public adstest::AdAdapterTest {};

TEST_F(AdmobAdapterTest, StartUpSwitchesTheSdkAndPreloadsTheFullScreenUnitsOnceTheQueueRuns) {
    admob->ShowBanner();  // before start-up: only remembered
    admob->Initialize();
    // These switches are set inside Initialize, before the SDK reports ready, so they are checked
    // without running a frame.
    EXPECT_EQ(admobSdk->requestConfiguration().tagForChildDirectedTreatment, 0);
    EXPECT_EQ(admobSdk->requestConfiguration().tagForUnderAgeOfConsent, 0);
    EXPECT_FALSE(admobSdk->raiseAdEventsOnMainThread());
    EXPECT_FALSE(admobSdk->HasMainThreadRelay());
    EXPECT_FALSE(admob->IsInitialized());
    // True asks for a load, but before start-up none may go out: the interstitial count below is
    // still one.
    EXPECT_FALSE(admob->HasInterstitial(true));
    Settle();

    EXPECT_TRUE(admob->IsInitialized());
    EXPECT_TRUE(log.Contains("[Admob] Successfully initialized"));
    EXPECT_EQ(admobNet().LoadCount(AdFormat::Rewarded, "admob-rewarded"), 1);
    EXPECT_EQ(admobNet().LoadCount(AdFormat::Interstitial, "admob-interstitial"), 1);
    // App open has two units, each with its own preload.
    EXPECT_EQ(admobNet().LoadCount(AdFormat::AppOpen, "admob-appopen"), 1);
    EXPECT_EQ(admobNet().LoadCount(AdFormat::AppOpen, "admob-appopen-iad"), 1);
    EXPECT_TRUE(admob->HasInterstitial(false));
    EXPECT_TRUE(admob->HasRewarded(false));
    // The early want is kept, but no banner is asked for until the next ShowBanner.
    EXPECT_TRUE(admob->BannerStatus);
    EXPECT_FALSE(admob->HasBannerView());
    admob->ShowBanner();
    Settle();
    ASSERT_TRUE(admob->HasBannerView());
    EXPECT_TRUE(admob->bannerView->visible());
}

TEST_F(AdmobAdapterTest, EveryRequestCarriesTheNonPersonalisedFlagOfTheStoredConsent) {
    StartAdmob();
    for (auto [stored, npa] : {std::pair{1, "0"}, std::pair{0, "1"}}) {
        // Changed after start-up on purpose: the stored choice is read for each request, so a new
        // choice applies from the next one. Stored 1 gives npa "0", stored 0 gives "1".
        engine::PlayerPrefs::SetInt("UMP_isPersonalized", stored);
        admob->RequestInterstitial();
        // With a view in place ShowBanner would show that view again and send no request to
        // inspect.
        admob->DestroyBanner();
        admob->ShowBanner();
        EXPECT_EQ(admobSdk->LastRequest(AdFormat::Interstitial).Extra("npa"), npa) << stored;
        EXPECT_EQ(admobSdk->LastRequest(AdFormat::Banner).Extra("npa"), npa) << stored;
    }
}

TEST_F(AdmobAdapterTest, ACollapsibleBannerIsAskedForOnceAtTheSideOfItsPosition) {
    StartAdmob();
    struct Case {
        game::MaxAdPosition pos;
        const char* side;
        sdk::AdmobPosition view;
    };
    // Positions at the top ask for a "top" collapse and the rest for "bottom". The cast value 12
    // must end like Centered, with a centred view.
    for (Case c : {Case{game::MaxAdPosition::TopCenter, "top", sdk::AdmobPosition::Top},
                   Case{game::MaxAdPosition::TopRight, "top", sdk::AdmobPosition::TopRight},
                   Case{game::MaxAdPosition::BottomCenter, "bottom", sdk::AdmobPosition::Bottom},
                   Case{game::MaxAdPosition::Centered, "bottom", sdk::AdmobPosition::Center},
                   Case{static_cast<game::MaxAdPosition>(12), "bottom", sdk::AdmobPosition::Center}}) {
        // A failure is labelled by side and number, for example "bottom12", which tells apart the
        // cases that share a side.
        SCOPED_TRACE(c.side + std::to_string(static_cast<int>(c.pos)));
        ads->BannerPos = c.pos;
        ads->UseAdmobCollapsible = true;
        admob->DestroyBanner();
        admob->ShowBanner();
        EXPECT_EQ(admobSdk->LastRequest(AdFormat::Banner).Extra("collapsible"), c.side);
        EXPECT_EQ(admob->bannerView->position(), c.view);
        // The switch is cleared as the request goes out, while IsLoadingCollapsible keeps track of
        // that request until it is answered.
        EXPECT_FALSE(ads->UseAdmobCollapsible);
        EXPECT_TRUE(admob->IsLoadingCollapsible);
        admob->DestroyBanner();
        admob->ShowBanner();  // the setting was used up: an ordinary banner
        EXPECT_EQ(admobSdk->LastRequest(AdFormat::Banner).Extra("collapsible"), "");
        EXPECT_FALSE(admob->IsLoadingCollapsible);
    }
}

TEST_F(AdmobAdapterTest, CollapsingTheExpandedBannerHandsTheSlotToTheMaxBannerThreeSecondsLater) {
    StartMax();
    Advance(3.1f);  // MAX starts AdMob
    ASSERT_TRUE(admob->IsInitialized());
    // MAX has a banner ready, so the test shows that the collapsible switch takes precedence over
    // a loaded MAX banner.
    ASSERT_TRUE(max->bannerLoaded);
    ads->UseAdmobCollapsible = true;
    ads->ShowAdaptiveBanner();  // the collapsible AdMob banner, not the loaded MAX one
    Settle();
    ASSERT_TRUE(admob->bannerView);
    EXPECT_TRUE(admob->bannerView->expanded());
    EXPECT_EQ(admob->bannerImp.Format, game::AnalyticsManager::AdFormatX::CollapsibleBanner);
    EXPECT_FALSE(maxSdk->AdView(AdFormat::Banner, "max-banner").visible);

    admob->bannerView->Collapse();  // the player folds it
    Settle();
    EXPECT_FALSE(admob->IsLoadingCollapsible);
    EXPECT_EQ(admob->bannerImp.Format, game::AnalyticsManager::AdFormatX::Banner);
    // The three seconds run from the collapse. 2.8 s plus the settling frames is still short of
    // them, so AdMob keeps the slot; the next 0.3 s goes past them and MAX takes over.
    Advance(2.8f);
    EXPECT_TRUE(admob->bannerView->visible());
    Advance(0.3f);
    EXPECT_FALSE(admob->bannerView->visible());
    EXPECT_TRUE(maxSdk->AdView(AdFormat::Banner, "max-banner").visible);
    // The facade still reports a banner after the handover: the slot changed network, the wish for
    // a banner did not.
    EXPECT_TRUE(ads->BannerStatus());
}

TEST_F(AdmobAdapterTest, ABannerServedOrdinaryForACollapsibleRequestLeavesThatRouteThreeSecondsAfterLoading) {
    sdk::AdUnitScript ordinary;
    // The network fills the request but serves a banner that does not expand, so no collapse will
    // ever come to end the collapsible route.
    ordinary.collapsible = false;
    admobNet().SetUnitScript("admob-banner", ordinary);
    StartAdmob();
    ads->UseAdmobCollapsible = true;
    ads->ShowAdaptiveBanner();
    Settle();
    // Loading alone ends the collapsible state and sets the revenue format back to Banner; the
    // route itself changes after the delay below.
    EXPECT_FALSE(admob->IsLoadingCollapsible);
    EXPECT_EQ(admob->bannerImp.Format, game::AnalyticsManager::AdFormatX::Banner);
    Advance(3.1f);
    // No MAX banner here: the same view comes back as the ordinary banner.
    EXPECT_TRUE(admob->BannerStatus);
    EXPECT_TRUE(admob->bannerView->visible());
}

TEST_F(AdmobAdapterTest, AFailedCollapsibleRequestTakesTheOrdinaryRouteAtOnce) {
    StartAdmob();
    // Turned off after start-up, so just the banner request fails.
    admobNet().SetFill(AdFormat::Banner, false);
    ads->UseAdmobCollapsible = true;
    ads->ShowAdaptiveBanner();
    Settle();
    EXPECT_FALSE(admob->IsLoadingCollapsible);
    // ShowAdaptiveBanner again, with the switch used up: the existing view is shown.
    EXPECT_TRUE(admob->BannerStatus);
    // The last request is still the collapsible one. A second request would carry no "collapsible"
    // extra, because the switch was used up, so this shows that the fallback sent none.
    EXPECT_EQ(admobSdk->LastRequest(AdFormat::Banner).Extra("collapsible"), "bottom");
}

TEST_F(AdmobAdapterTest, AnMrecLoadedWhileNotWantedStaysHiddenAndAFailedOneGoesWithoutTakingMaxs) {
    StartMax();
    Advance(3.1f);
    // The facade does not want an MREC, but the adapter is called directly. The view may load and
    // must then stay hidden, because visibility follows the facade's wish.
    ads->MrecStatus = false;
    admob->ShowMREC();
    Settle();
    ASSERT_TRUE(admob->HasMrecView());
    EXPECT_EQ(admob->mrecView->size().width, 300);
    EXPECT_EQ(admob->mrecView->size().height, 250);
    EXPECT_FALSE(admob->mrecView->visible());

    // MAX must hold a loaded MREC before AdMob's fails, or the checks at the end would prove
    // nothing.
    ASSERT_TRUE(max->mrecCreated && max->mrecLoaded);
    admobNet().SetFill(AdFormat::Mrec, false);
    // Removes the loaded view, so that the next ShowMREC sends a request that can fail.
    admob->DestroyMREC();
    admob->ShowMREC();
    Settle();
    EXPECT_FALSE(admob->HasMrecView());
    EXPECT_TRUE(max->mrecCreated);
    EXPECT_TRUE(max->mrecLoaded);
}

TEST_F(AdmobAdapterTest, AClosedInterstitialReportsItsRevenueAndLoadsTheNext) {
    StartAdmob();
    ads->ShowInterstitialAd();  // MAX has not started: AdMob serves
    // Showing alone reports nothing; the event is sent when the network reports the impression as
    // paid, in a later frame.
    EXPECT_EQ(Revenue().size(), 0u);
    Settle();
    EXPECT_TRUE(log.Contains("Interstitial Closed Admob"));
    EXPECT_EQ(admobNet().ShowCount(AdFormat::Interstitial), 1);
    // Two loads: the preload at start-up and the one made when the ad closed.
    EXPECT_EQ(admobNet().LoadCount(AdFormat::Interstitial, "admob-interstitial"), 2);
    EXPECT_TRUE(admob->HasInterstitial(false));
    auto revenue = Revenue();
    ASSERT_EQ(revenue.size(), 1u);
    const auto& e = revenue[0];
    EXPECT_EQ(Param(e, "ad_platform"), "Admob");
    EXPECT_EQ(Param(e, "ad_source"), "Admob_Native");
    EXPECT_EQ(Param(e, "ad_unit_name"), "admob-interstitial");
    EXPECT_EQ(Param(e, "ad_format"), "Interstitial");
    EXPECT_EQ(Param(e, "currency"), "USD");
    // This is 0.0025 rounded to single precision and widened to double, so a comparison with the
    // literal 0.0025 would fail. Param would hide the difference by printing "0.002500".
    EXPECT_EQ(std::get<double>(e.parameters[4].value), 0.0024999999441206455);
}

TEST_F(AdmobAdapterTest, ARewardedVideoGrantsItsRewardOnceOnlyWhenWatched) {
    StartAdmob();
    for (bool watched : {true, false}) {
        admobNet().SetEarnsReward(watched);
        int granted = 0;
        Advance(2.0f);  // past the facade's debounce
        ASSERT_TRUE(ads->ShowRewardedAD([&] { ++granted; }));
        // Nothing is granted inside the call, even for a video that will be watched; the reward
        // comes with the network's answer.
        EXPECT_EQ(granted, 0);
        Settle();
        EXPECT_EQ(granted, watched ? 1 : 0);
        EXPECT_TRUE(admob->HasRewarded(false)) << "the next one is loaded on close";
    }
}

TEST_F(AdmobAdapterTest, TheAfterInterstitialUnitShowsAsSoonAsItLoadsWhileTheRegularOneOnlyLoads) {
    // The start-up loads get no answer, so neither app-open slot holds an ad when the show calls
    // come. With an ad in hand the calls would show it at once, and the on-load path would not be
    // reached.
    sdk::AdUnitScript unanswered;
    unanswered.answers = false;
    admobNet().SetScript(AdFormat::AppOpen, unanswered);
    StartAdmob();
    sdk::AdUnitScript slow;
    slow.latency = 2.0f;
    admobNet().SetScript(AdFormat::AppOpen, slow);

    // While these flags are set a load counts as still running, so the show calls below would not
    // ask for a new one.
    admob->LoadingAppOpen = admob->LoadingAppOpenIAD = false;  // the unanswered loads are given up
    admob->ShowAppOpen();
    admob->ShowAppOpen_IAD();
    EXPECT_TRUE(admob->ShowAppOpenIADOnLoad);
    EXPECT_FALSE(admob->ShowAppOpenOnLoad);
    // Just past the 2 s latency: both loads have answered, and the after-interstitial ad has been
    // shown and closed. The load that follows its close needs another 2 s, which is why that slot
    // is empty below.
    Advance(2.2f);
    EXPECT_EQ(admobNet().ShowCount(AdFormat::AppOpen), 1);
    EXPECT_FALSE(admob->appOpenAd_IAD) << "shown, closed and asked for again";
    EXPECT_TRUE(admob->appOpenAd);
    EXPECT_FALSE(admob->m_IsShowingAppOpenAd);
}

TEST_F(AdmobAdapterTest, AnAppOpenAdThatFailsToShowBringsTheBannerBackAndLoadsAgain) {
    StartAdmob();
    ads->ShowAdaptiveBanner();
    Settle();
    ASSERT_TRUE(admob->bannerView->visible());
    admobNet().SetShowFails(AdFormat::AppOpen, true);
    admob->ShowAppOpen();
    // The banner is hidden as soon as the show is requested, before the network answers, so a
    // failed show has to bring it back.
    EXPECT_FALSE(admob->bannerView->visible());
    Settle();
    EXPECT_TRUE(admob->bannerView->visible());
    EXPECT_TRUE(ads->BannerStatus());
    // One preload at start-up and one load after the failed show.
    EXPECT_EQ(admobNet().LoadCount(AdFormat::AppOpen, "admob-appopen"), 2);
    EXPECT_FALSE(admob->IsAnyAppOpenShowing());
}

TEST_F(AdmobAdapterTest, TestAdsLoadTheSampleUnitsAndNoAppOpenWhileAdmobDoesNotServeIt) {
    // Both settings must be in place before StartAdmob, because the preloads go out during
    // start-up.
    ads->TestAds = true;
    ads->UseAdmobAppopen = false;
    StartAdmob();
    EXPECT_EQ(admobNet().LastAdUnit(AdFormat::Interstitial), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(admobNet().LoadCount(AdFormat::AppOpen), 0);
    admob->ShowAppOpen();
    admob->ShowAppOpen_IAD();
    Settle();
    // Neither start-up nor an explicit show call may load app open while the facade has it
    // switched off for AdMob.
    EXPECT_EQ(admobNet().LoadCount(AdFormat::AppOpen), 0);
}

}  // namespace
