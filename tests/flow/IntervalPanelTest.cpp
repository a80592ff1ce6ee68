/*
 * Checks when the interval panel of the open world opens: only with an AdsManager present, its
 * flag on and the player on foot, at the end of a period taken from AdsManager. Tests create the
 * AdsManager first, then load the scene so the controller picks up its period, and play up to
 * either side of the period's end. The last test covers banners, analytics events and the coin
 * video, which pass through the same layer.
 */
#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/os/SystemServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "platform/ui/UIQuery.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "tests/flow/OpenWorldFixture.h"

using namespace engine;
using game::AdsManager;
using game::MGameController;

namespace {

/// The open world with (or without) the monetization layer that survives from the splash.
class IntervalPanel : public ContentTest {
protected:
    // Has to be called before Load, because the controller reads the period while the scene
    // starts. The returned pointer lets a test change the period later.
    AdsManager* StartAds(bool showIntervalPanel, int intervalPanelTimer) {
        auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        ads->showIntervalPanel = showIntervalPanel;
        ads->IntervalPanelTimer = intervalPanelTimer;
        return ads;
    }
    static MGameController& gc() { return *MGameController::Instance; }
    static bool Open() { return gc().IntervalPanel->activeSelf(); }
    /// Long runs in coarse frames; the delayed calls fire on the first frame past their time.
    static void Play(float seconds) { Runtime::Advance(seconds, 0.1f); }
};

TEST_F(IntervalPanel, NeverOpensWithoutTheMonetizationLayer) {
    Load("OpenWorld");
    EXPECT_EQ(gc().IntervalPanelTimer, 50);
    // 300 s spans six periods of 50 s, so a panel that opens late would also be caught.
    Play(300);
    EXPECT_FALSE(Open());
}

TEST_F(IntervalPanel, NeverOpensWhileTheRemoteFlagIsOff) {
    StartAds(false, 45);
    Load("OpenWorld");
    Play(300);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(gc().IsInvoking("TurnOnIntervalPanel")) << "still armed, trying every period";
}

TEST_F(IntervalPanel, OpensOncePerArmingAtTheRemotePeriod) {
    StartAds(true, 45);
    Load("OpenWorld");
    EXPECT_EQ(gc().IntervalPanelTimer, 45);
    // 44.9 s is short of the 45 s period and 45.1 s is past it. Once open, the panel is no longer
    // armed.
    Play(44.9f);
    EXPECT_FALSE(Open());
    Play(0.2f);
    EXPECT_TRUE(Open());
    EXPECT_EQ(gc().mapCanvas->sortingOrder(), -1);
    EXPECT_FALSE(gc().IsInvoking("TurnOnIntervalPanel"));

    gc().IntervalPanel->SetActive(false);  // the panel closes and re-arms the timer
    gc().ResetIntervalPanel();
    // The period counts from the reset and not from the first opening: closed at 44.8 s, open at
    // 45.1 s.
    Play(44.8f);
    EXPECT_FALSE(Open());
    Play(0.3f);
    EXPECT_TRUE(Open());
}

TEST_F(IntervalPanel, WaitsForThePlayerToBeBackOnFootAndOpensAtTheNextPeriodEnd) {
    StartAds(true, 45);
    Load("OpenWorld");
    gc().isPlayerInCar = true;
    // The period end at 45 s finds the player in the car and is skipped. The next one is at 90 s:
    // 60 + 29.8 = 89.8 s is still closed, 90.1 s is open.
    Play(60);
    EXPECT_FALSE(Open());
    gc().isPlayerInCar = false;
    Play(29.8f);
    EXPECT_FALSE(Open());
    Play(0.3f);
    EXPECT_TRUE(Open());
}

class RefusedPeriod : public IntervalPanel, public testing::WithParamInterface<int> {};

TEST_P(RefusedPeriod, KeepsThePreviousPeriodAndLogsTheRejectedValue) {
    AdsManager* ads = StartAds(true, GetParam());
    Load("OpenWorld");
    // Zero and negative periods are refused, so the controller keeps its own 50 and still opens
    // the panel on that period.
    EXPECT_EQ(gc().IntervalPanelTimer, 50);
    EXPECT_TRUE(
        log.ContainsFragment("IntervalPanelTimer " + std::to_string(GetParam()) + " refused; keeping 50"));
    Play(49.9f);
    EXPECT_FALSE(Open());
    Play(0.2f);
    EXPECT_TRUE(Open());

    // 30 is valid and replaces 50 at the reset. The refused value that follows must leave 30 in
    // place, not fall back to 50, and the timer must stay armed.
    ads->IntervalPanelTimer = 30;
    gc().ResetIntervalPanel();
    ads->IntervalPanelTimer = GetParam();
    gc().ResetIntervalPanel();
    EXPECT_EQ(gc().IntervalPanelTimer, 30) << "the last good period stays";
    EXPECT_TRUE(gc().IsInvoking("TurnOnIntervalPanel"));
}

INSTANTIATE_TEST_SUITE_P(Values, RefusedPeriod, testing::Values(0, -5));

TEST_F(IntervalPanel, BannersEventsAndCoinVideosGoThroughTheMonetizationLayer) {
    // The flag is off so that no panel gets in the way of the coin button.
    AdsManager* ads = StartAds(false, 45);
    ads->MrecStatus = true;
    Load("OpenWorld");
    Frame();
    EXPECT_TRUE(ads->BannerStatus()) << "adaptive banner shown at start";
    EXPECT_FALSE(ads->MrecStatus) << "rectangle banners hidden";

    gc().Log_FB_Event("SkateEnable");
    const auto events = sdk::ScriptedAnalytics::EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "SkateEnable"), events.end());

    // With no video ready the balance must stay at exactly 300 and the player is told through a
    // toast.
    PlayerPrefs::SetInt("coins", 300);
    UIQuery::FindButton("EarnCashOnRV")->Press();
    Advance(1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 300) << "no video ready: nothing granted";
    const auto toasts = os::SystemServices::ToastTexts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Video Ad not Available!"), toasts.end());
}

}  // namespace
