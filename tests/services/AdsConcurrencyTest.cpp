/*
 * Tests the main-thread queue under load from other threads, then the facade with a network that
 * reports from its own thread. Producers queue actions while the test thread runs frames; the
 * queue has to run them there, once and in order, even when one throws. ThreadedMax gives the
 * facade the same conditions: its SDK callbacks pass through the queue, except the revenue report.
 * With it the tests check that a reward is granted once and that consent racing the fallback timer
 * starts MAX once.
 */
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/ScriptedAdNetwork.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "services/AdConstants.h"
#include "services/AnalyticsManager.h"
#include "services/ThreadDispatcher.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using game::ThreadDispatcher;

// --- the main-thread queue -------------------------------------------------------------------------

class DispatcherConcurrencyTest : public adstest::AdsTest {
protected:
    /// Frames until `done` holds or a generous deadline passes.
    template <class Pred>
    bool PumpUntil(Pred done) {
        // A real-time limit, because producer threads do not follow game time. A lost action then
        // shows up as false after twenty seconds, not as an endless loop.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Frame();
            std::this_thread::yield();
        }
        return true;
    }
};

TEST_F(DispatcherConcurrencyTest, ActionsFromSeveralProducersAllRunOnceInEachProducersOrderOnTheMainThread) {
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 2000;
    // Written only by queued actions, i.e. on the main thread.
    std::vector<std::vector<int>> seen(kProducers);
    // Plain ints are enough as long as the actions run on the main thread, which is the thread
    // that reads them between frames.
    int nested = 0;
    int offMainThread = 0;
    // Start gate: the producers spin until all of them exist, so that their work overlaps and the
    // first does not finish before the last is created.
    std::atomic<bool> go{false};

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kPerProducer; ++i) {
                // The index values are copied because the action runs later, when the producer's
                // loop has moved on.
                ThreadDispatcher::Enqueue([&, p, i] {
                    if (!engine::IsMainThread())
                        ++offMainThread;
                    seen[p].push_back(i);
                    // An action that queues another: it runs in the same drain, no deadlock.
                    if (i % 100 == 0)
                        ThreadDispatcher::Enqueue([&] { ++nested; });
                });
            }
        });
    }
    go.store(true);
    bool finished = PumpUntil([&] {
        std::size_t total = 0;
        for (auto& s : seen)
            total += s.size();
        // 4 producers with 2000 actions give 8000 entries. Each producer nests one action per
        // hundred, 20 in all, which makes 80.
        return total == kProducers * kPerProducer && nested == kProducers * kPerProducer / 100;
    });
    // Joined before any ASSERT: an early return would destroy running threads, and that ends the
    // whole program.
    for (auto& t : producers)
        t.join();
    // One more frame after the expected totals, so that an action run twice would still show in
    // the checks below.
    Frame();

    ASSERT_TRUE(finished);
    EXPECT_EQ(offMainThread, 0);
    EXPECT_EQ(nested, kProducers * kPerProducer / 100);
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kPerProducer));
        // Order is promised within one producer only; how the four interleave is left open.
        for (int i = 0; i < kPerProducer; ++i)
            ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
    EXPECT_EQ(ThreadDispatcher::PendingCount(), 0u);
}

TEST_F(DispatcherConcurrencyTest, TenActionsQueuedDuringOneFrameRunInOrderInTheNextDrainDespiteOneThrowing) {
    game::AdConstants::EnableLogs();
    std::vector<int> ran;
    std::thread sdk([&] {
        for (int i = 0; i < 10; ++i) {
            // The index is copied, but ran is shared by reference. It is touched by the main
            // thread alone, when the queue is drained.
            ThreadDispatcher::Enqueue([&ran, i] {
                ran.push_back(i);
                // Thrown after the push, so 4 is still in the list. Entries 5 to 9 show that the
                // drain went on past the exception.
                if (i == 4)
                    throw std::runtime_error("handler failed");
            });
        }
    });
    // After the join all ten actions are queued, so the empty list below means that none ran on
    // the producing thread.
    sdk.join();
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(log.Contains("[Dispatcher] Exception > Message : handler failed, StackTrace : "));
}

// --- the facade with a network that reports on its own thread ---------------------------------------

/// A MAX-shaped adapter over the scripted SDK: every SDK callback is queued to the main thread,
/// except the paid-impression report, which is sent at once from the SDK's thread.
class ThreadedMax : public game::IAdNetworkAppLovin {
public:
    std::shared_ptr<sdk::ScriptedAdNetwork> network = std::make_shared<sdk::ScriptedAdNetwork>("AppLovin");

    int initializeCalls = 0;

    void Initialize() override {
        ++initializeCalls;
        // Becomes empty once the component is destroyed, so a late answer from the SDK does
        // nothing. It is tested inside the queued action, on the main thread, where the component
        // is also used.
        engine::Ref<ThreadedMax> self(this);
        network->Initialize([self] {
            ThreadDispatcher::Enqueue([self] {
                if (!self)
                    return;
                self->isInitialized = true;
                self->ScheduleAdmobStart();
            });
        });
    }
    bool HasInterstitial(bool doRequest) override { return Has(sdk::AdFormat::Interstitial, doRequest); }
    bool HasRewarded(bool doRequest) override { return Has(sdk::AdFormat::Rewarded, doRequest); }
    void ShowInterstitial() override { network->Show(sdk::AdFormat::Interstitial, {}); }
    void ShowRewardedAd() override {
        // Looks the facade up when the action runs, not when it is queued, because it may be gone
        // by then.
        auto grant = [] {
            ThreadDispatcher::Enqueue([] {
                if (game::AdsManager::Instance)
                    game::AdsManager::Instance->InvokeReward();
            });
        };
        sdk::ShowCallbacks cb;
        cb.rewarded = grant;
        cb.failedToShow = [grant](const std::string&) { grant(); };  // MAX grants on display failure
        // Skips the queue, so analytics is called on the network's thread while the main thread
        // may be running a frame.
        cb.paid = [](std::int64_t, const std::string&) { sdk::ScriptedAnalytics::LogEvent("ad_impression"); };
        network->Show(sdk::AdFormat::Rewarded, std::move(cb));
    }
    // The tests below need start-up and the full-screen videos, so the banner, MREC and app-open
    // calls do nothing.
    void InitializeBannerAds() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void UpdateBannerPosition(game::MaxAdPosition) override {}
    void InitializeMrecAds() override {}
    void ShowMrec() override {}
    void HideMrec() override {}
    void DestroyMrec() override {}
    void UpdateMrecPosition(game::MaxAdPosition) override {}
    void ShowAppOpen() override {}
    bool IsAppOpenAvailable() const override { return false; }
    bool IsTablet() override { return false; }

private:
    // A call that starts a load still returns false; the ad can be found by a later call. Before
    // start-up is reported no load is sent, even when one is asked for.
    bool Has(sdk::AdFormat format, bool doRequest) {
        if (!isInitialized)
            return false;
        if (network->IsReady(format))
            return true;
        if (doRequest)
            network->Load(format, "unit", {});
        return false;
    }
};

class FacadeConcurrencyTest : public DispatcherConcurrencyTest {
protected:
    FacadeConcurrencyTest() {
        sdk::ScriptedAdNetwork::SetDeterministic(false);  // the worker races the frames
        // Takes the facade's Applovin slot, so calls meant for MAX reach this adapter from here
        // on.
        threaded = ads->gameObject()->AddComponent<ThreadedMax>();
        ads->Applovin = threaded;
    }
    void Settle() {
        // Waits first, so that what the network had to report is in the queue before the frame
        // drains it.
        threaded->network->WaitIdle();
        Frame();
    }
    ThreadedMax* threaded = nullptr;
};

TEST_F(FacadeConcurrencyTest, RewardReportedFromTheNetworkThreadIsGrantedOnceOnTheMainThread) {
    ads->OnConsentReceived("Consent CanRequestAds");
    Frame();
    Settle();  // SDK ready, reported through the queue
    ASSERT_TRUE(threaded->IsInitialized());
    // Marks a rewarded ad as ready without a load, so the show can start at once.
    threaded->network->SetLoaded(sdk::AdFormat::Rewarded, true);

    int grants = 0;
    bool onMain = false;
    ASSERT_TRUE(ads->ShowRewardedAD([&] {
        ++grants;
        onMain = engine::IsMainThread();
    }));
    // The same show also reports a display failure afterwards.
    threaded->network->Post(
        [] { ThreadDispatcher::Enqueue([] { game::AdsManager::Instance->InvokeReward(); }); });
    Settle();
    // InvokeReward is reached twice, once for the earned reward and once from the posted action.
    // The first call uses up the pending reward, so the second must grant nothing.
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(sdk::ScriptedAnalytics::EventNames(), (std::vector<std::string>{"ad_impression"}));

    // AdMob follows 3 s of unscaled time after MAX reported ready.
    Advance(3.1f);
    EXPECT_EQ(admob->initializeCalls, 1);
}

TEST_F(FacadeConcurrencyTest, ConsentRacingTheThirtySecondFallbackStartsMaxOnce) {
    ads->Initialize();
    // Stops 0.1 s before the fallback, so that it fires while the other thread is already sending
    // consent.
    Advance(29.9f);
    std::atomic<bool> stop{false};
    std::thread consentSdk([&] {
        // Consent is reported over and over from a foreign thread, so the facade must bring each
        // report to the main thread and ignore those that come after the start.
        while (!stop.load())
            ads->OnConsentReceived("Consent Obtained Successfully");
    });
    Advance(0.5f);
    stop.store(true);
    // Joined before the counters are read. The frame that follows runs reports still in the queue,
    // and a late one must not start MAX again.
    consentSdk.join();
    Frame();
    Settle();
    EXPECT_EQ(threaded->initializeCalls, 1);
    EXPECT_TRUE(threaded->IsInitialized());
    // AdMob is scheduled once.
    Advance(3.5f);
    EXPECT_EQ(admob->initializeCalls, 1);
}

}  // namespace
