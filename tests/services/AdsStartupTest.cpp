/*
 * Checks the order in which the ad layer comes up: consent is asked, the answer or a 30-second
 * fallback reaches the main thread, MAX starts, and AdMob follows once MAX is ready. The tests
 * drive the facade through its start or its consent handler, step time with Frame and Advance,
 * then read the fakes' call counters and the captured log. A consent answer is only queued when it
 * arrives, so an expectation placed before the next Frame checks that nothing ran early.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using adstest::AdsTest;

class AdsStartupTest : public AdsTest {};

TEST_F(AdsStartupTest, InitializeRunsOnceAndAsksForConsent) {
    StartLayer();
    StartLayer();
    // Initialize has run twice here, so a repeated call must neither log nor gather again. MAX
    // stays at 0 because no answer came and the fallback is not yet due.
    EXPECT_EQ(log.Count("Initializing QelmoMonetization v4.4.0 Production"), 1);
    EXPECT_EQ(consent->gatherCalls, 1);
    EXPECT_EQ(max->initializeCalls, 0);
}

TEST_F(AdsStartupTest, ConsentAnswerStartsMaxAndTheLaterFallbackIsIgnored) {
    StartLayer();
    // Five seconds is well short of the fallback, so the start below can only come from the
    // answer.
    Advance(5.0f);
    consent->Complete("Consent Obtained Successfully");
    EXPECT_EQ(max->initializeCalls, 0);  // queued to the next pump
    Frame();
    EXPECT_TRUE(log.Contains("[Consent] Consent Obtained Successfully"));
    EXPECT_EQ(max->initializeCalls, 1);
    // 5 + 30 seconds passes the moment the fallback would have been due; by then it must neither
    // log nor start MAX again.
    Advance(30.0f);
    EXPECT_FALSE(log.Contains("[Consent] Consent Skipped"));
    EXPECT_EQ(max->initializeCalls, 1);
}

TEST_F(AdsStartupTest, WithoutAnAnswerMaxStartsAfterThirtySecondsOfRunningGameTime) {
    StartLayer();
    // The consent form pauses the game: paused time does not count.
    engine::Time::SetTimeScale(0.0f);
    Advance(40.0f);
    engine::Time::SetTimeScale(1.0f);
    // 29.5 running seconds leave the fallback pending and one more makes 30.5. Had the 40 paused
    // seconds counted, MAX would already have started.
    Advance(29.5f);
    EXPECT_EQ(max->initializeCalls, 0);
    Advance(1.0f);
    EXPECT_TRUE(log.Contains("[Consent] Consent Skipped"));
    EXPECT_EQ(max->initializeCalls, 1);
}

TEST_F(AdsStartupTest, AnswerAndFallbackQueuedTogetherAreBothLoggedAndStartMaxOnce) {
    StartLayer();
    // Stops just short of 30 seconds, so that the 0.1-second frame below crosses the limit with
    // the answer already in the queue.
    Advance(29.95f);
    consent->Complete("Consent CanRequestAds");  // queued; the fallback fires in the same pump
    Frame(0.1f);
    EXPECT_TRUE(log.Contains("[Consent] Consent CanRequestAds"));
    EXPECT_TRUE(log.Contains("[Consent] Consent Skipped"));
    EXPECT_EQ(max->initializeCalls, 1);
}

TEST_F(AdsStartupTest, DeviceMemoryDecidesWhetherMaxStarts) {
    struct Case {
        int memoryMB;
        bool disableOnSmallDevices;
        bool maxStarts;
    };
    // The limit is exclusive: with the switch on, 2047 MB blocks MAX and 2048 MB lets it start.
    // With the switch off, even 1024 MB starts it.
    const Case cases[] = {{2047, true, false}, {2048, true, true}, {1024, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memoryMB);
        engine::Runtime::Reset();
        // Without this, the failure line logged by the 2047 MB case would still be found when the
        // 2048 MB case expects none.
        log.Clear();
        os::DeviceInfo::SetSystemMemoryOverrideMB(c.memoryMB);
        // Each case builds its own facade and fakes after the reset; the fixture's ads, admob and
        // max are not used in this loop.
        auto* go = engine::GameObject::Create("AdsManager");
        auto* facade = go->AddComponent<game::AdsManager>();
        auto* a = go->AddComponent<adstest::FakeAdmob>();
        auto* m = go->AddComponent<adstest::FakeAppLovin>();
        facade->Admob = a;
        facade->Applovin = m;
        facade->DisableMaxOn2GBDevices = c.disableOnSmallDevices;
        facade->OnConsentReceived("Consent CanRequestAds");
        Frame();
        EXPECT_EQ(m->initializeCalls, c.maxStarts ? 1 : 0);
        // Without MAX, AdMob starts at once; with it, only once MAX is ready.
        EXPECT_EQ(a->initializeCalls, c.maxStarts ? 0 : 1);
        EXPECT_EQ(log.Contains("[Applovin] Failed to initialize MAX because of 2GB device!"), !c.maxStarts);
    }
}

TEST_F(AdsStartupTest, AdmobStartsThreeUnscaledSecondsAfterMaxIsReady) {
    StartLayer();
    consent->Complete("Consent CanRequestAds");
    Frame();
    ASSERT_EQ(max->initializeCalls, 1);
    // Marks the fake as initialized and schedules the AdMob start, which begins the wait measured
    // below.
    max->ReportReady();
    // A wait on scaled time would never end at scale 0, so a start after 2.9 + 0.2 = 3.1 seconds
    // proves that unscaled time is counted.
    engine::Time::SetTimeScale(0.0f);
    Advance(2.9f);
    EXPECT_EQ(admob->initializeCalls, 0);
    Advance(0.2f);
    EXPECT_EQ(admob->initializeCalls, 1);
}

TEST_F(AdsStartupTest, WithoutAMaxAdapterAdmobServesAlone) {
    // With no adapter there is no ready report to wait for, so the consent answer alone has to
    // start AdMob.
    ads->Applovin = nullptr;
    ads->OnConsentReceived("Consent CanRequestAds");
    Frame();
    EXPECT_EQ(admob->initializeCalls, 1);
}

TEST_F(AdsStartupTest, AdmobSwitchesDecideWhichUnitsItKeepsAndWhetherItStarts) {
    struct Case {
        bool useSdk, useAppopen, useCollapsible;
        bool starts;
        bool keepsBanner, keepsInterstitial;
    };
    // The app-open or the collapsible switch alone is enough to start AdMob. The banner ID
    // survives with the SDK or the collapsible switch, the interstitial ID only in the row with
    // the SDK switch.
    const Case cases[] = {
        {true, true, false, true, true, true},
        {false, false, true, true, true, false},
        {false, true, false, true, false, false},
        {false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useSdk << c.useAppopen << c.useCollapsible);
        // One facade and one fake serve all rows, so the counter is zeroed and the IDs are
        // refilled each time; an ID emptied by one row would otherwise stay empty in the next.
        admob->initializeCalls = 0;
        ads->UseAdmobSDK = c.useSdk;
        ads->UseAdmobAppopen = c.useAppopen;
        ads->UseAdmobCollapsible = c.useCollapsible;
        ads->BannerID = "banner";
        ads->InterstitialID = "inter";
        ads->AppOpenID_IAD = "iad";
        ads->InitializeAdmob();
        EXPECT_EQ(admob->initializeCalls, c.starts ? 1 : 0);
        EXPECT_EQ(ads->BannerID.empty(), !c.keepsBanner);
        EXPECT_EQ(ads->InterstitialID.empty(), !c.keepsInterstitial);
        EXPECT_EQ(ads->AppOpenID_IAD, "iad");
    }
}

TEST_F(AdsStartupTest, ConsentReportedFromAnotherThreadTakesEffectOnTheMainThread) {
    StartLayer();
    std::thread sdkThread([this] { consent->Complete("Consent Obtained Successfully"); });
    // After the join the callback has fully returned, so a count of 0 shows that it only queued
    // the start instead of running it on the other thread.
    sdkThread.join();
    EXPECT_EQ(max->initializeCalls, 0);
    Frame();
    EXPECT_EQ(max->initializeCalls, 1);
}

TEST_F(AdsStartupTest, AConsentAnswerArrivingAfterTheFacadeIsGoneDoesNothing) {
    ads->Initialize();
    Frame();
    ASSERT_EQ(consent->gatherCalls, 1);
    // The consent SDK outlives the facade (its own object here), as it does across a scene teardown.
    auto* sdk = engine::GameObject::Create("ConsentSdk")->AddComponent<adstest::FakeConsent>();
    // The fixture's consent fake sits on the facade's own object, so the callback has to be moved
    // out before Destroy takes both away.
    sdk->pending = std::move(consent->pending);
    // The Ref turns false once its target is destroyed, which the raw pointer ads could not tell.
    engine::Ref<game::AdsManager> facade = ads;
    engine::Object::Destroy(ads->gameObject());
    Frame();
    ASSERT_FALSE(facade) << "the facade is gone";
    std::thread sdkThread([sdk] { sdk->Complete("Consent Obtained Successfully"); });
    sdkThread.join();
    Frame();
    // The callback did run, but its target was gone, so not even the log line may appear.
    EXPECT_FALSE(log.Contains("[Consent] Consent Obtained Successfully"));
}

}  // namespace
