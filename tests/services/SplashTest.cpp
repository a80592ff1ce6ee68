/*
 * Follows the game from its splash scene to the next scene, and checks the loading bars and the
 * touch guard for app-open ads. The policy tests boot the registered content and press its
 * buttons, because accepting the policy is what starts the ads layer and the loading bar. The
 * loading bar tests skip that scene: they create one component, call OnPolicyAccepted themselves
 * and step time to just before and just after each threshold.
 */
#include <string>

#include "content/Content.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIQuery.h"
#include "services/AdConstants.h"
#include "services/AvoidAppOpen.h"
#include "services/DemoLoading.h"
#include "services/MonetizationDebugger.h"
#include "services/SplashLoadingDummy.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using engine::SceneManager;
using engine::UIQuery;

// --- the policy splash as the build starts it ---------------------------------------------------

class PolicySplashTest : public GameTest {
protected:
    void Boot() {
        // Registration comes first because the load by index 0 refers to the scenes it registers.
        content::RegisterAll();
        SceneManager::LoadSceneNow(0);
        Frame();
    }
    // A missing instance counts as not started, so this can be asked before the layer exists.
    static bool LayerStarted() {
        return game::AdsManager::Instance && game::AdsManager::Instance->IsInitialized();
    }
};

TEST_F(PolicySplashTest, AFirstStartWaitsForTheAcceptButtonThenLoadsTheMenu) {
    Boot();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "PolicySplash");
    ASSERT_NE(UIQuery::FindButton("AcceptBtn"), nullptr);
    ASSERT_NE(UIQuery::FindButton("PolicyBtn"), nullptr);
    EXPECT_NE(engine::Object::FindObjectOfType<game::MonetizationDebugger>(), nullptr);
    // Twice the length of the ten-second bar: had it been running, the menu would be loaded by
    // now.
    Advance(20.0f);
    EXPECT_FALSE(LayerStarted()) << "nothing starts before the policy is accepted";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "PolicySplash");

    ASSERT_TRUE(UIQuery::FindButton("PolicyBtn")->Press());
    EXPECT_EQ(os::SystemServices::OpenedURLs().size(), 1u);

    ASSERT_TRUE(UIQuery::FindButton("AcceptBtn")->Press());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::AdConstants::kPrivacyPolicyKey), 1) << "stored at once";
    EXPECT_TRUE(LayerStarted());
    EXPECT_EQ(UIQuery::FindButton("AcceptBtn"), nullptr) << "the panel's canvas is off";
    // The bar is still short of its ten seconds at 9.5 s and past them at 10.5 s.
    Advance(9.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "PolicySplash");
    Advance(1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(PolicySplashTest, OnceAcceptedLaterStartsGoStraightToTheLoadingBar) {
    // Stored before the boot because the splash acts on it in its first frame.
    engine::PlayerPrefs::SetInt(game::AdConstants::kPrivacyPolicyKey, 1);
    Boot();
    EXPECT_TRUE(LayerStarted()) << "in the splash's first frame";
    EXPECT_EQ(UIQuery::FindButton("AcceptBtn"), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<game::MonetizationDebugger>(), nullptr);
    Advance(10.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

// --- the two loading bars -----------------------------------------------------------------------

class LoadingBarTest : public adstest::AdsTest {
protected:
    LoadingBarTest() {
        SceneManager::RegisterScene("Next", [] {});
        admob->Initialize();
    }
    template <class Bar>
    Bar* MakeBar() {
        auto* bar = engine::GameObject::Create("Loading")->AddComponent<Bar>();
        // The bar gets its first frame before the caller sets its target scene. It does not need
        // the target until OnPolicyAccepted starts the loading.
        Frame();
        return bar;
    }
};

TEST_F(LoadingBarTest, TheAdsBarAsksForOneAppOpenAdPastEightyPerCentThenLoadsItsScene) {
    auto* loading = MakeBar<game::DemoLoading>();
    loading->Scenename = "Next";
    loading->OnPolicyAccepted();
    // The bar takes ten seconds, so the steps stop at 79, 82, 99 and 101 per cent. The ad must be
    // requested between the first two and the scene loaded between the last two, with no second
    // request on the way.
    Advance(7.9f);
    EXPECT_EQ(admob->appOpenShows, 0);
    Advance(0.3f);
    EXPECT_EQ(admob->appOpenShows, 1);
    EXPECT_TRUE(loading->onetime);
    Advance(1.7f);
    EXPECT_NE(SceneManager::GetActiveScene().name, "Next");
    Advance(0.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
    EXPECT_EQ(admob->appOpenShows, 1);
}

TEST_F(LoadingBarTest, ALongFrameCanFinishTheAdsBarWithoutAnAppOpenRequest) {
    auto* loading = MakeBar<game::DemoLoading>();
    loading->Scenename = "Next";
    loading->OnPolicyAccepted();
    Advance(7.0f);
    // The request belongs to the stretch between 80 and 100 per cent. Going from 7 s to 12 s at
    // once, no frame lands there, and the scene loads without an ad.
    Frame(5.0f);  // 70 % to past 100 % in one frame
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
    EXPECT_EQ(admob->appOpenShows, 0);
}

TEST_F(LoadingBarTest, ThePlainBarLoadsItsBuildIndexAfterSevenSecondsWithoutAds) {
    // RegisterScene returns the build index, which this bar uses in place of a scene name.
    const int next = SceneManager::RegisterScene("Indexed", [] {});
    auto* loading = MakeBar<game::SplashLoadingDummy>();
    loading->SceneToLoadIndex = next;
    loading->OnPolicyAccepted();
    Advance(6.9f);
    EXPECT_NE(SceneManager::GetActiveScene().name, "Indexed");
    Advance(0.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Indexed");
    EXPECT_EQ(admob->appOpenShows, 0);
}

TEST_F(LoadingBarTest, TouchesDisarmTheAutoShownAppOpenAdOnceAfterTheFirstSecond) {
    consent->consentOnFile = true;
    admob->ShowAppOpenOnLoad = true;
    auto* avoid = engine::GameObject::Create("AvoidAppOpen");
    avoid->AddComponent<game::AvoidAppOpen>();
    engine::Input::SetTouchCount(1);
    Advance(0.9f);
    EXPECT_TRUE(admob->ShowAppOpenOnLoad) << "touches in the first second do not count";
    // The touch is lifted before the first second ends and stays off until 1.4 s. This separates
    // the two conditions: time alone must not disarm the ad, and the next touch must.
    engine::Input::SetTouchCount(0);
    Advance(0.5f);
    EXPECT_TRUE(admob->ShowAppOpenOnLoad);
    engine::Input::SetTouchCount(1);
    Frame();
    EXPECT_FALSE(admob->ShowAppOpenOnLoad);
    EXPECT_FALSE(avoid->activeSelf());

    admob->ShowAppOpenOnLoad = true;  // armed again later in the run
    auto* later = engine::GameObject::Create("AvoidAppOpen");
    later->AddComponent<game::AvoidAppOpen>();
    // The touch count is still 1, so a working copy would disarm the ad within these two seconds.
    // The flag staying true shows that the later copy does nothing but switch itself off.
    Advance(2.0f);
    EXPECT_FALSE(later->activeSelf()) << "a later copy switches itself off";
    EXPECT_TRUE(admob->ShowAppOpenOnLoad);
}

}  // namespace
