/*
 * Checks which network the ads facade uses for banners, MRECs and app-open ads, and when it holds
 * an app-open ad back. The facade remembers whether a banner is wanted, apart from which network
 * shows it, and the MAX load and failure handlers use that to hand the banner over. App-open ads
 * pass through several gates: a timer, a block set by other full-screen ads, a check for one
 * already showing and a count of interstitials closed in the open world. Tests set the fakes'
 * state by hand and then read their counters.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using game::AdmobAdPosition;
using game::MaxAdPosition;

class AdsRoutingTest : public AdsTest {
protected:
    void EnterOpenWorld() {
        // The scene holds one plain object, so its name is all that can tell the facade it is in
        // the open world.
        engine::SceneManager::RegisterScene("OpenWorld", [] { engine::GameObject::Create("World"); });
        engine::SceneManager::LoadSceneNow("OpenWorld");
    }
    void GoToBackgroundAndBack() {
        engine::Runtime::SetApplicationPaused(true);
        // Real time passes while the game is paused. The frame after the resume lets an app-open
        // ad requested by the return actually be shown.
        engine::Runtime::PassRealTime(5.0f);
        engine::Runtime::SetApplicationPaused(false);
        Frame();
    }
};

// --- banners and MRECs -----------------------------------------------------------------------------

TEST_F(AdsRoutingTest, BannerGoesToMaxOnceItsBannerHasLoadedElseAdmobCoversIt) {
    StartNetworks();
    ads->ShowAdaptiveBanner();
    EXPECT_TRUE(ads->BannerStatus());
    EXPECT_EQ(max->bannerInits, 1);  // created, loading
    EXPECT_EQ(admob->bannerShows, 1);

    max->bannerLoaded = true;
    // OnMaxBannerLoaded returns a callable, and the second pair of parentheses runs it. AdMob's
    // covering banner is then hidden and MAX's shown, so the two do not overlap.
    ads->OnMaxBannerLoaded()();  // the MAX adapter's arbitration
    EXPECT_EQ(admob->bannerHides, 1);
    EXPECT_EQ(max->bannerShows, 1);

    ads->ShowAdaptiveBanner();
    EXPECT_EQ(max->bannerShows, 2);
    EXPECT_EQ(admob->bannerShows, 1);
}

TEST_F(AdsRoutingTest, BannerArbitrationLeavesACollapsibleAdmobBannerAlone) {
    StartNetworks();
    ads->ShowAdaptiveBanner();
    // While this flag is set, neither the loaded nor the failed handler may touch a banner on
    // either network.
    admob->IsLoadingCollapsible = true;
    ads->OnMaxBannerLoaded()();
    ads->OnMaxBannerFailed()();
    EXPECT_EQ(admob->bannerHides, 0);
    EXPECT_EQ(max->bannerShows + max->bannerHides, 0);

    admob->IsLoadingCollapsible = false;
    ads->HideBanner();
    ads->OnMaxBannerFailed()();  // not wanted: AdMob stays hidden
    EXPECT_FALSE(admob->BannerStatus);
}

TEST_F(AdsRoutingTest, NoBannerOrMrecWhileShowAllAdsIsOff) {
    StartNetworks();
    ads->ShowAllAds = false;
    ads->ShowAdaptiveBanner();
    ads->ShowRectBanner();
    EXPECT_FALSE(ads->BannerStatus());
    EXPECT_FALSE(ads->MrecStatus);
    // Counters do not go below zero, so a sum of zero proves that each one is zero.
    EXPECT_EQ(admob->bannerShows + max->bannerInits + max->mrecShows + admob->mrecShows, 0);
}

TEST_F(AdsRoutingTest, CollapsibleSwitchSendsTheBannerToAdmob) {
    StartNetworks();
    ads->UseAdmobCollapsible = true;
    ads->ShowAdaptiveBanner();
    // MAX's banner is not even created here, so no MAX load can later take the place of the
    // collapsible one.
    EXPECT_EQ(max->bannerInits, 0);
    EXPECT_EQ(admob->bannerShows, 1);
}

TEST_F(AdsRoutingTest, MrecUsesMaxWhenLoadedAndAdmobOnlyWhileItHoldsABannerView) {
    StartNetworks();
    ads->ShowRectBanner();  // MAX creates its MREC; AdMob has no banner view
    EXPECT_TRUE(ads->MrecStatus);
    EXPECT_TRUE(max->mrecCreated);
    EXPECT_EQ(admob->mrecShows, 0);

    // MAX's MREC exists but has not loaded. Now that AdMob holds a banner view, it can fill the
    // gap.
    admob->bannerView = true;
    ads->ShowRectBanner();
    EXPECT_EQ(admob->mrecShows, 1);

    max->mrecLoaded = true;
    ads->ShowRectBanner();
    EXPECT_EQ(max->mrecShows, 1);
    EXPECT_EQ(admob->mrecShows, 1);

    // The fake's MREC view is set by hand before hiding, and the hide then reaches both networks,
    // whichever one was showing.
    admob->mrecView = true;
    ads->HideRectBanners();
    EXPECT_FALSE(ads->MrecStatus);
    EXPECT_EQ(max->mrecHides, 1);
    EXPECT_EQ(admob->mrecHides, 1);
}

TEST_F(AdsRoutingTest, HiddenBannersComeBackOnlyIfTheBannerWasWanted) {
    StartNetworks();
    ads->ShowAdaptiveBanner();
    // HideAllBanners records that a banner was showing, which is what ResumeAllBanners goes by
    // when it restores it.
    ads->HideAllBanners();
    EXPECT_FALSE(ads->BannerStatus());
    EXPECT_TRUE(ads->BannerWasActive());
    ads->ResumeAllBanners();
    EXPECT_TRUE(ads->BannerStatus());

    // HideBanner withdraws the wish itself, so the following hide and resume have nothing to bring
    // back.
    ads->HideBanner();
    ads->HideAllBanners();
    ads->ResumeAllBanners();
    EXPECT_FALSE(ads->BannerStatus());
}

TEST_F(AdsRoutingTest, RepositionMovesBothBannersOnlyWhenThePositionChanges) {
    StartNetworks();
    admob->bannerView = true;
    ads->BannerPos = MaxAdPosition::BottomCenter;
    // Asking for the position already held is a no-op on both networks; just the change to
    // TopCenter below causes a move.
    ads->RepositionBanner(MaxAdPosition::BottomCenter);
    EXPECT_EQ(max->bannerMoves, 0);
    EXPECT_EQ(admob->setPositions, 0);
    ads->RepositionBanner(MaxAdPosition::TopCenter);
    EXPECT_EQ(max->bannerMoves, 1);
    EXPECT_EQ(admob->lastPosition, AdmobAdPosition::Top);
}

TEST_F(AdsRoutingTest, MaxPositionsMapToAdmobPositions) {
    // The middle row, 3 to 5, becomes Center, and so do 9 and -1 outside the range, so an unknown
    // value still gives a usable position.
    const std::pair<int, AdmobAdPosition> cases[] = {
        {0, AdmobAdPosition::TopLeft},    {1, AdmobAdPosition::Top},     {2, AdmobAdPosition::TopRight},
        {3, AdmobAdPosition::Center},     {4, AdmobAdPosition::Center},  {5, AdmobAdPosition::Center},
        {6, AdmobAdPosition::BottomLeft}, {7, AdmobAdPosition::Bottom},  {8, AdmobAdPosition::BottomRight},
        {9, AdmobAdPosition::Center},     {-1, AdmobAdPosition::Center},
    };
    for (auto [max, admob] : cases) {
        EXPECT_EQ(game::AdsManager::ToAdmobPosition(static_cast<MaxAdPosition>(max)), admob) << max;
    }
    EXPECT_EQ(ads->GetBannerHeight(), 100);
}

// --- app-open ads ----------------------------------------------------------------------------------

TEST_F(AdsRoutingTest, FirstInterstitialClosedInTheOpenWorldIsNotFollowedByAnAppOpenLaterOnesAre) {
    StartNetworks();
    ads->ShowAppOpenAd_AfterIAD();  // outside the open world: nothing, and it does not count
    EnterOpenWorld();
    // The first close inside the open world is used up without an ad. Waiting a full second rules
    // out a merely delayed show.
    ads->ShowAppOpenAd_AfterIAD();
    Advance(1.0f);
    EXPECT_EQ(admob->appOpenIadShows, 0);

    // The second close schedules an ad. Nothing appears after 0.3 s and it has been shown by 0.4
    // s, so the delay lies between the two.
    ads->ShowAppOpenAd_AfterIAD();
    Advance(0.3f);
    EXPECT_EQ(admob->appOpenIadShows, 0);
    Advance(0.1f);
    EXPECT_EQ(admob->appOpenIadShows, 1);

    // Routed to MAX when AdMob app-open is off and MAX has one ready.
    ads->UseAdmobAppopen = false;
    max->appOpenReady = true;
    ads->ShowAppOpenAd_AfterIAD();
    Advance(0.5f);
    EXPECT_EQ(max->appOpenShows, 1);
}

TEST_F(AdsRoutingTest, AfterInterstitialAppOpenWaitsForGameTime) {
    StartNetworks();
    EnterOpenWorld();
    ads->ShowAppOpenAd_AfterIAD();
    // The first call uses up the skipped interstitial, so this second one is what starts the
    // delay.
    ads->ShowAppOpenAd_AfterIAD();
    // At time scale zero no game time passes, so two seconds do not use up the delay. It runs out
    // after the scale is restored.
    engine::Time::SetTimeScale(0.0f);
    Advance(2.0f);
    EXPECT_EQ(admob->appOpenIadShows, 0);
    engine::Time::SetTimeScale(1.0f);
    Advance(0.5f);
    EXPECT_EQ(admob->appOpenIadShows, 1);
}

TEST_F(AdsRoutingTest, ReturningFromAFullScreenAdShowsNoAppOpenOtherReturnsDo) {
    StartNetworks();
    max->interstitialReady = true;
    ads->ShowInterstitialAd();
    GoToBackgroundAndBack();  // the interstitial's own activity
    EXPECT_TRUE(log.Contains("App Resumed from Pause"));
    EXPECT_EQ(admob->appOpenShows, 0);

    // The first return used up the block set by the interstitial. Two seconds also clear the
    // one-second app-open timer, so neither gate holds back the next return.
    Advance(2.0f);  // past the app-open timer
    GoToBackgroundAndBack();
    EXPECT_EQ(admob->appOpenShows, 1);

    // An app-open display blocks the next return too.
    ads->OnAppOpenDisplayed();
    // The wait takes the app-open timer out of the picture, leaving the block set by the display
    // as the reason no ad appears.
    Advance(2.0f);
    GoToBackgroundAndBack();
    EXPECT_EQ(admob->appOpenShows, 1);
}

TEST_F(AdsRoutingTest, AppOpenIsHeldBackByItsTimerAndWhileOneIsShowing) {
    StartNetworks();
    ads->ExtendAppOpenTime();
    ads->ShowAppOpenAd();
    Frame();
    EXPECT_EQ(admob->appOpenShows, 0);
    // 1.1 s gets past the one-second timer, so the showing flag set next is the sole reason for
    // the second refusal.
    Advance(1.1f);
    admob->m_IsShowingAppOpenAd = true;
    ads->ShowAppOpenAd();
    Frame();
    EXPECT_EQ(admob->appOpenShows, 0);
    admob->m_IsShowingAppOpenAd = false;
    ads->ShowAppOpenAd();
    Frame();
    EXPECT_EQ(admob->appOpenShows, 1);
}

TEST_F(AdsRoutingTest, AppOpenAutoShowIsArmedOnlyWithConsentOnFile) {
    StartNetworks();
    ads->SetAppOpenAutoShow(true);
    EXPECT_FALSE(admob->ShowAppOpenOnLoad);
    consent->consentOnFile = true;
    ads->SetAppOpenAutoShow(true);
    EXPECT_TRUE(admob->ShowAppOpenOnLoad);
    // With AdMob app-open off, arming goes to MAX instead and still depends on consent.
    ads->UseAdmobAppopen = false;
    ads->SetAppOpenAutoShow(true);
    EXPECT_TRUE(max->ShowAppOpenOnLoad);
    // Switching off clears both networks, not just the one in use. AdMob was armed earlier and
    // would otherwise stay so after the change to MAX.
    ads->SetAppOpenAutoShow(false);
    EXPECT_FALSE(admob->ShowAppOpenOnLoad);
    EXPECT_FALSE(max->ShowAppOpenOnLoad);
}

TEST_F(AdsRoutingTest, FocusChangesAreLoggedWithTheAppCycleTag) {
    engine::Runtime::SetApplicationFocus(false);
    EXPECT_TRUE(log.Contains("[AppCycle] OnApplicationFocus : False"));
}

}  // namespace
