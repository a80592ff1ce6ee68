/*
 * Checks how the connection poll reports changes and how the no-internet panel opens, pauses the
 * game and closes again. Tests switch the device's reachability and then let time pass, change
 * scene, ask the facade directly or press the retry button, depending on what should make the
 * panel react. The panel appears only with ShowInternetPopup on, and its Visibility decides
 * whether the poll or a scene change drives it. A test that changes Visibility calls Initialize
 * afterwards to apply it.
 */
#include "content/AdsContent.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "services/NoInternetPanel.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using game::InternetPanelManager;

class InternetPanelTest : public AdsTest {
protected:
    InternetPanelTest() {
        // The template has to be registered under the name that resourcePath gets next, or the
        // manager has nothing to build the panel from.
        content::RegisterAdsTemplates();
        panel->resourcePath = content::AdsTemplateNames::kInternetPanel;
    }
    engine::GameObject* ShownPanel() const { return panel->Panel.Get(); }
    void PressRetry() {
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(ShownPanel());
        auto* retry = ShownPanel()->transform()->Find("RetryBtn");
        ASSERT_TRUE(retry);
        EXPECT_TRUE(retry->gameObject()->GetComponent<engine::Button>()->Press());
    }
};

TEST_F(InternetPanelTest, PollReportsTheFirstChangeAfterThreeSecondsThenEveryTwo) {
    std::vector<std::pair<float, bool>> reports;
    ads->SetInternetCallback(
        [&](bool online) { reports.emplace_back(engine::Time::unscaledTime(), online); });
    Advance(10.0f);
    EXPECT_TRUE(reports.empty());  // nothing while the device stays online

    os::SystemServices::SetInternetReachable(false);
    // A little more than the two-second interval, so at least one poll falls inside. Even if two
    // did, only the first sees a change, hence exactly one report.
    Advance(2.1f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].second);
    os::SystemServices::SetInternetReachable(true);
    Advance(2.1f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].second);
}

TEST_F(InternetPanelTest, OfflineAtStartIsReportedJustAfterThreeSeconds) {
    os::SystemServices::SetInternetReachable(false);
    std::vector<float> reports;
    ads->SetInternetCallback([&](bool) { reports.push_back(engine::Time::unscaledTime()); });
    Advance(2.9f);
    EXPECT_TRUE(reports.empty());
    Advance(0.2f);
    ASSERT_EQ(reports.size(), 1u);
}

TEST_F(InternetPanelTest, WithThePopupOffGoingOfflineShowsNoPanelInAnyMode) {
    for (auto mode :
         {InternetPanelManager::PopupStatus::OnDemand, InternetPanelManager::PopupStatus::OnUpdateLoop,
          InternetPanelManager::PopupStatus::OnSceneChange}) {
        panel->Visibility = mode;
        panel->Initialize();
        os::SystemServices::SetInternetReachable(false);
        // Four seconds cover the first poll at three seconds as well as the later two-second
        // interval. The direct request that follows must be ignored too.
        Advance(4.0f);
        ads->ShowInternetPanel(true);
        EXPECT_FALSE(ShownPanel()) << static_cast<int>(mode);
        // Going back online, with time for a poll to notice, lets the next mode start from the
        // same state and see a real change to offline.
        os::SystemServices::SetInternetReachable(true);
        Advance(4.0f);
    }
}

TEST_F(InternetPanelTest, PanelFollowsThePollPausesTheGameAndPutsBackWhatItFound) {
    ads->ShowInternetPopup = true;
    panel->Visibility = InternetPanelManager::PopupStatus::OnUpdateLoop;
    panel->Initialize();
    ads->ShowAdaptiveBanner();
    // A scale of 0.5 shows that the panel puts back the value it found: a plain reset to 1 would
    // fail the check at the end.
    engine::Time::SetTimeScale(0.5f);

    os::SystemServices::SetInternetReachable(false);
    Advance(3.5f);
    ASSERT_TRUE(ShownPanel());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_FALSE(ads->BannerStatus());  // banners hidden behind the panel

    os::SystemServices::SetInternetReachable(true);
    // The game stands still at scale 0 while the panel is up, so this poll can only come if it
    // runs on real time.
    Advance(2.5f);
    EXPECT_FALSE(ShownPanel());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_TRUE(ads->BannerStatus());  // it was shown before
}

TEST_F(InternetPanelTest, GamePausedBehindItsDialogStaysPausedWhenThePanelGoes) {
    ads->ShowInternetPopup = true;
    // The game is already paused when the panel opens, so the value to put back is 0, and closing
    // the panel must not resume play.
    engine::Time::SetTimeScale(0.0f);
    os::SystemServices::SetInternetReachable(false);
    ads->ShowInternetPanel(true);
    Frame();
    ASSERT_TRUE(ShownPanel());
    os::SystemServices::SetInternetReachable(true);
    PressRetry();
    Frame();
    EXPECT_FALSE(ShownPanel());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(InternetPanelTest, RetryWhileOfflineToastsInEnglishAndOpensTheWifiPickerOtherwise) {
    ads->ShowInternetPopup = true;
    os::SystemServices::SetInternetReachable(false);
    ads->ShowInternetPanel(true);
    Frame();
    PressRetry();
    EXPECT_EQ(os::SystemServices::Toasts(),
              (std::vector<os::ToastRecord>{{"No Internet Connection!", false}}));
    EXPECT_EQ(os::SystemServices::WifiSettingsOpenCount(), 0);

    // Followed over the three presses, the toast count goes 1, 1, 2: English toasts, German opens
    // the picker without a toast, and a picker that fails falls back to a toast. The device stays
    // offline throughout, so the panel stays open.
    os::SystemServices::SetSystemLanguage("German");
    PressRetry();
    EXPECT_EQ(os::SystemServices::WifiSettingsOpenCount(), 1);
    EXPECT_EQ(os::SystemServices::Toasts().size(), 1u);

    os::SystemServices::SetWifiSettingsAvailable(false);  // picker fails: toast instead
    PressRetry();
    EXPECT_EQ(os::SystemServices::Toasts().size(), 2u);
    EXPECT_TRUE(ShownPanel());
}

TEST_F(InternetPanelTest, SceneChangeModeTestsTheInternetAtEverySceneChange) {
    ads->ShowInternetPopup = true;
    // OnSceneChange is the default: the component subscribed when it was enabled.
    engine::SceneManager::RegisterScene("A", [] {});
    engine::SceneManager::RegisterScene("B", [] {});
    os::SystemServices::SetInternetReachable(false);
    // The panel must be up as soon as the load returns, with no frame in between. Its removal
    // after scene B is checked one frame later.
    engine::SceneManager::LoadSceneNow("A");
    EXPECT_TRUE(ShownPanel());
    os::SystemServices::SetInternetReachable(true);
    engine::SceneManager::LoadSceneNow("B");
    Frame();
    EXPECT_FALSE(ShownPanel());
}

}  // namespace
