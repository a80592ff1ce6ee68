/*
 * Exercises the scripted ad networks and the banner views built on them, from load to refresh to
 * destruction, and lastly the engine's log switch. Loads are answered on a network's own thread
 * once their latency has passed in game time, so the load test steps the clock, waits for that
 * thread to go idle and only then reads the answers. Values that callbacks write are kept behind a
 * mutex or in atomics. Refreshes follow the same stepped clock and have to stop when a view is
 * destroyed.
 */
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/sdk/AdmobBannerView.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/MaxSdk.h"
#include "tests/support/GameTest.h"

namespace {

using sdk::AdFormat;

class AdNetworkSdkTest : public GameTest {};

TEST_F(AdNetworkSdkTest, EachUnitAnswersAsScriptedOnTheNetworksThreadWhenItsLatencyHasPassed) {
    sdk::ScriptedAdNetwork net("Net");
    sdk::AdUnitScript slow;
    slow.latency = 2.0f;
    sdk::AdUnitScript failing;
    failing.fills = false;
    failing.errorCode = 2;
    sdk::AdUnitScript silent;
    // A silent unit never calls back, unlike a failing one, which does answer with ok false and an
    // error code.
    silent.answers = false;
    net.SetScript(AdFormat::Rewarded, slow);  // the format's script ...
    net.SetUnitScript("fails", failing);      // ... below each unit's own
    net.SetUnitScript("silent", silent);

    struct Answer {
        // Reading a missing unit from the map creates a default entry, so this flag is what tells
        // no answer from a failed one.
        bool came = false, ok = false, onWorker = false;
        int code = 0;
    };
    std::map<std::string, Answer> answers;  // written on the worker, read after WaitIdle
    std::mutex mutex;
    for (const char* unit : {"slow", "fails", "silent"}) {
        // The unit name and worker id are captured by value because the callback can run after
        // this loop iteration has ended.
        net.Load(AdFormat::Rewarded, unit, [&, unit, worker = net.workerId()](const sdk::LoadResult& r) {
            std::lock_guard lock(mutex);
            answers[unit] = {true, r.ok, std::this_thread::get_id() == worker, r.errorCode};
        });
    }
    Frame();
    // Going idle means the worker has run what is due, not that all units have answered: the slow
    // one still waits on the game clock.
    net.WaitIdle();
    {
        std::lock_guard lock(mutex);
        EXPECT_FALSE(answers["slow"].came);
        EXPECT_TRUE(answers["fails"].came);
        EXPECT_FALSE(answers["fails"].ok);
        EXPECT_EQ(answers["fails"].code, 2);
        EXPECT_TRUE(answers["fails"].onWorker);
    }
    // Together with the frame already stepped this passes the 2 s latency.
    Advance(2.0f);
    net.WaitIdle();
    std::lock_guard lock(mutex);
    EXPECT_TRUE(answers["slow"].ok);
    EXPECT_TRUE(answers["slow"].onWorker);
    EXPECT_FALSE(answers["silent"].came);
    EXPECT_TRUE(net.IsReady(AdFormat::Rewarded, "slow"));
    EXPECT_FALSE(net.IsReady(AdFormat::Rewarded, "fails"));
}

/// Records what the app hears of the ad that covers it.
class PauseProbe : public engine::MonoBehaviour {
public:
    std::vector<std::string>* events = nullptr;
    void OnApplicationPause(bool paused) override { events->push_back(paused ? "pause" : "resume"); }
};

TEST_F(AdNetworkSdkTest, AFullScreenShowIsSeenOpenThenCoversTheAppUntilItCloses) {
    sdk::ScriptedAdNetwork net("Net");
    std::vector<std::string> events;  // main thread only
    engine::GameObject::Create("Probe")->AddComponent<PauseProbe>()->events = &events;
    std::mutex mutex;
    std::vector<std::string> sdkEvents;
    auto record = [&](const char* what) {
        // The lock allows for callbacks from another thread; the pause events need none, as they
        // arrive on the main thread.
        std::lock_guard lock(mutex);
        sdkEvents.push_back(what);
    };
    // Marks the ad as loaded directly, so the show needs no load or latency first.
    net.SetLoaded(AdFormat::Rewarded, true);
    sdk::ShowCallbacks cb;
    cb.opened = [&] { record("opened"); };
    cb.rewarded = [&] { record("rewarded"); };
    cb.closed = [&] { record("closed"); };
    net.Show(AdFormat::Rewarded, std::move(cb));
    Frame();
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(sdkEvents, (std::vector<std::string>{"opened"}));
    }
    EXPECT_TRUE(events.empty());
    // The first frame reports only the opening, with the app still running. The second plays the
    // whole ad: pause, reward, close and resume all fall within it.
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
    std::lock_guard lock(mutex);
    EXPECT_EQ(sdkEvents, (std::vector<std::string>{"opened", "rewarded", "closed"}));
    EXPECT_FALSE(engine::Runtime::applicationPaused());
}

TEST_F(AdNetworkSdkTest, AnAdmobBannerRefreshesEveryMinuteAndACollapsibleOneOpensExpandedOnce) {
    auto admob = std::make_shared<sdk::AdmobSdk>();
    sdk::AdmobBannerView view(admob, "unit", sdk::AdmobAdSize::AnchoredAdaptive(sdk::AdmobAdSize::kFullWidth),
                              sdk::AdmobPosition::Top);
    std::atomic<int> loaded{0}, closed{0};
    view.OnBannerAdLoaded = [&] { ++loaded; };
    view.OnAdFullScreenContentClosed = [&] { ++closed; };
    sdk::AdRequest request;
    request.extras["collapsible"] = "top";
    view.LoadAd(request);
    Frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(view.IsCollapsible());
    EXPECT_TRUE(view.expanded());
    EXPECT_TRUE(view.visible());
    view.Collapse();
    Frame();
    EXPECT_EQ(closed, 1);
    // The minute's refresh raises the count to 2 but does not expand the banner again, although
    // the request still carries the collapsible extra.
    Advance(60.0f);
    EXPECT_EQ(loaded, 2);
    EXPECT_FALSE(view.expanded()) << "a refresh comes folded";
    view.Hide();
    EXPECT_FALSE(view.visible());
    view.Destroy();
    // 61 s is longer than the refresh period, so a timer that outlived the view would raise the
    // count to 3.
    Advance(61.0f);
    EXPECT_EQ(loaded, 2);
}

TEST_F(AdNetworkSdkTest, AMaxAdViewRefreshesOnItsExtraParameterUntilDestroyed) {
    sdk::MaxSdk max;
    std::atomic<int> loaded{0};
    max.BannerEvents.OnAdLoadedEvent.Add([&](const std::string&, const sdk::MaxAdInfo&) { ++loaded; });
    max.CreateAdView(AdFormat::Banner, "b", sdk::MaxAdViewPosition::BottomCenter);
    // The interval is passed as text, in seconds, and is set before the refresh starts.
    max.SetAdViewExtraParameter(AdFormat::Banner, "b", "ad_refresh_seconds", "4");
    max.StartAdViewAutoRefresh(AdFormat::Banner, "b");
    Frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(max.AdView(AdFormat::Banner, "b").visible) << "hidden until shown";
    Advance(4.1f);
    EXPECT_EQ(loaded, 2);
    max.DestroyAdView(AdFormat::Banner, "b");
    // Ten seconds would hold two more refreshes at 4 s each, so an unchanged count shows that
    // destroying the view ended them.
    Advance(10.0f);
    EXPECT_EQ(loaded, 2);
    EXPECT_FALSE(max.AdView(AdFormat::Banner, "b").created);
}

TEST_F(AdNetworkSdkTest, TheLoggerCanBeSwitchedOffUntilTheNextReset) {
    engine::Debug::Log("before");
    engine::Debug::SetLogEnabled(false);
    engine::Debug::Log("hidden");
    // The reset turns logging back on. Text logged while it was off is dropped rather than
    // delayed, and what was recorded earlier stays.
    engine::Runtime::Reset();
    engine::Debug::Log("after");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"before", "after"}));
}

}  // namespace
