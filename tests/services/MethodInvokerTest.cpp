/*
 * Checks the queue of delayed calls: which clock a delay follows, in what order due calls run, and
 * what happens when a call schedules another or throws. The last argument of InvokeDelayed selects
 * real time when true and game time when false. Each test queues lambdas, runs frames and looks at
 * what they recorded.
 */
#include <stdexcept>

#include "platform/engine/Time.h"
#include "services/MethodInvoker.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using game::MethodInvoker;

class MethodInvokerTest : public AdsTest {};

TEST_F(MethodInvokerTest, GameTimeCallsWaitWhileTheGameIsPausedRealTimeCallsDoNot) {
    bool gameTimeFired = false, realTimeFired = false;
    MethodInvoker::InvokeDelayed([&] { gameTimeFired = true; }, 30.0f, false);
    MethodInvoker::InvokeDelayed([&] { realTimeFired = true; }, 3.0f, true);
    engine::Time::SetTimeScale(0.0f);
    Advance(2.9f);
    EXPECT_FALSE(realTimeFired);
    Advance(0.2f);
    EXPECT_TRUE(realTimeFired);
    // By now 63.1 s of real time have passed, twice the 30 s delay, yet no game time has, so the
    // first call must still wait.
    Advance(60.0f);
    EXPECT_FALSE(gameTimeFired);
    engine::Time::SetTimeScale(1.0f);
    Advance(30.1f);
    EXPECT_TRUE(gameTimeFired);
    EXPECT_EQ(MethodInvoker::Count(), 0);
}

TEST_F(MethodInvokerTest, CallScheduledByARunningCallWaitsForTheNextPump) {
    std::vector<std::string> order;
    MethodInvoker::InvokeDelayed(
        [&] {
            order.push_back("first");
            // Its delay is zero, so it is due at once. Running it in the same pump would put it
            // into the first frame's list.
            MethodInvoker::InvokeDelayed([&] { order.push_back("scheduled by first"); }, 0.0f, true);
        },
        0.0f, true);
    MethodInvoker::InvokeDelayed([&] { order.push_back("second"); }, 0.0f, true);
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "scheduled by first"}));
}

TEST_F(MethodInvokerTest, CallThatReschedulesItselfWithNoDelayRunsOncePerFrame) {
    int runs = 0;
    // A named std::function captured by reference lets the call pass itself on again.
    std::function<void()> again = [&] {
        ++runs;
        MethodInvoker::InvokeDelayed(again, 0.0f, false);
    };
    MethodInvoker::InvokeDelayed(again, 0.0f, false);
    Advance(0.5f);
    // Half a second is 30 frames of 1/60 s, with one run in each.
    EXPECT_EQ(runs, 30);
}

TEST_F(MethodInvokerTest, CallThatThrowsIsLoggedOnceAndDropped) {
    int runs = 0;
    bool laterRan = false;
    MethodInvoker::InvokeDelayed(
        [&] {
            ++runs;
            throw std::runtime_error("broken call");
        },
        0.0f, true);
    // Queued behind the throwing call to show that the exception does not stop the others.
    MethodInvoker::InvokeDelayed([&] { laterRan = true; }, 0.0f, true);
    Advance(0.5f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(laterRan);
    EXPECT_EQ(log.Count("[Dispatcher] Exception > Message : broken call, StackTrace : "), 1);
}

}  // namespace
