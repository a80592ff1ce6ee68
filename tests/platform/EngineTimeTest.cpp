/*
 * Checks everything in the engine that depends on time: fixed steps, coroutines, delayed calls,
 * background pauses, plus static events and random numbers. Recorder notes what happens to it as
 * strings, and its coroutines and registered methods serve most tests. Tests move the clock with
 * Frame and Advance, and change the time scale to separate game time, which it slows or stops,
 * from real time, which it does not affect.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/Time.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class Recorder : public MonoBehaviour {
public:
    Recorder() {
        // Invoke and InvokeRepeating take a method name, so both methods have to be registered
        // under one.
        RegisterMethod("Tick", &Recorder::Tick);
        RegisterMethod("Boom", &Recorder::Boom);
    }
    std::vector<std::string> events;
    int ticks = 0;
    void Tick() {
        ++ticks;
        // The frame number in the text shows which frame a call ran in.
        events.push_back("tick@" + std::to_string(Time::frameCount()));
    }
    void Boom() { throw std::runtime_error("boom"); }
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }

    // Goes through each kind of wait in turn and records an event after it, so the last event
    // tells which wait the routine is held in.
    Routine Waits() {
        events.push_back("start");
        co_await NextFrame();
        events.push_back("frame" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(1.0f);
        events.push_back("game1s");
        co_await WaitForSecondsRealtime(1.0f);
        events.push_back("real1s");
        co_await WaitUntil([this] { return flag; });
        events.push_back("until");
        // Waiting on another routine runs it to its end before this one goes on.
        co_await Nested();
        events.push_back("after-nested");
    }
    Routine Nested() {
        events.push_back("nested-in");
        co_await WaitForSeconds(0.5f);
        events.push_back("nested-out");
    }
    // Counts once when started and then once per frame. The routine keeps the pointer, so the
    // counter has to outlive it.
    Routine Forever(int* counter) {
        for (;;) {
            ++*counter;
            co_await NextFrame();
        }
    }
    bool flag = false;
};

class TimeTest : public GameTest {
protected:
    Recorder* MakeRecorder() { return GameObject::Create("rec")->AddComponent<Recorder>(); }
};

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndTimeScaleZeroFreezesThem) {
    struct Counter : MonoBehaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    // A frame of length 0 gets Start done without moving any clock.
    Frame(0);  // Start
    Advance(1.0f);
    // At 0.02 per step, 1 second gives 50 steps. The next second at half speed gives 25 more,
    // which makes 75, and the one at scale 0 gives none.
    EXPECT_EQ(c->fixed, 50);
    Time::SetTimeScale(0.5f);
    Advance(1.0f);
    EXPECT_EQ(c->fixed, 75);
    Time::SetTimeScale(0);
    Advance(1.0f);
    EXPECT_EQ(c->fixed, 75);
    // Game time is 1 + 0.5 + 0, while unscaled time counts the full 3 seconds.
    EXPECT_NEAR(Time::time(), 1.5f, 1e-3);
    EXPECT_NEAR(Time::unscaledTime(), 3.0f, 1e-3);
}

TEST_F(TimeTest, RoutinesWaitForFramesGameTimeRealTimeConditionsAndNestedRoutines) {
    Recorder* r = MakeRecorder();
    ASSERT_TRUE(r->StartCoroutine(r->Waits()));
    EXPECT_EQ(r->events, (std::vector<std::string>{"start"})) << "runs up to its first wait at once";
    Frame();
    EXPECT_EQ(r->events.back(), "frame1");
    Time::SetTimeScale(0);
    Advance(2.0f);
    EXPECT_EQ(r->events.back(), "frame1") << "game-time wait stands still at time scale 0";
    Time::SetTimeScale(1);
    // Slightly more than the wait, since a routine can only resume on a frame and a sum of frame
    // lengths may fall just short of 1.
    Advance(1.05f);
    EXPECT_EQ(r->events.back(), "game1s");
    Time::SetTimeScale(0);
    Advance(1.05f);
    EXPECT_EQ(r->events.back(), "real1s") << "real-time wait runs at time scale 0";
    Time::SetTimeScale(1);
    Advance(0.5f);
    // The flag is still false, so half a second passes without effect.
    EXPECT_EQ(r->events.back(), "real1s");
    r->flag = true;
    Frame();
    // One frame is enough to pass the condition, record "until" and run the nested routine up to
    // its first wait.
    EXPECT_EQ(r->events.back(), "nested-in");
    Advance(0.6f);
    EXPECT_EQ(r->events.back(), "after-nested");
    EXPECT_EQ(r->events[r->events.size() - 2], "nested-out");
}

TEST_F(TimeTest, RoutinesStopByHandleStopAllAndWithTheirObject) {
    Recorder* r = MakeRecorder();
    int a = 0, b = 0;
    RoutineHandle ha = r->StartCoroutine(r->Forever(&a));
    r->StartCoroutine(r->Forever(&b));
    Advance(0.05f);
    r->StopCoroutine(ha);
    // Both counters are equal at this point, so b exceeding this value later shows that only the
    // routine behind the handle was stopped.
    int aStopped = a;
    Advance(0.05f);
    EXPECT_EQ(a, aStopped);
    EXPECT_GT(b, aStopped);

    r->SetEnabled(false);
    int bBefore = b;
    Advance(0.05f);
    EXPECT_GT(b, bBefore) << "disabling only the component keeps its routines";

    r->gameObject()->SetActive(false);
    bBefore = b;
    Advance(0.05f);
    EXPECT_EQ(b, bBefore) << "deactivating the object stops them";
    // Showing the object again must not revive routines that were stopped when it was hidden.
    r->gameObject()->SetActive(true);
    Advance(0.05f);
    EXPECT_EQ(b, bBefore) << "and they stay stopped";

    r->StartCoroutine(r->Forever(&a));
    r->StopAllCoroutines();
    // Read after the stop because StartCoroutine has already run the loop once and raised the
    // counter.
    int aAfter = a;
    Advance(0.05f);
    EXPECT_EQ(a, aAfter);
}

TEST_F(TimeTest, RoutineIsRefusedOnInactiveObject) {
    Recorder* r = MakeRecorder();
    r->gameObject()->SetActive(false);
    int n = 0;
    EXPECT_FALSE(r->StartCoroutine(r->Forever(&n)));
    // The body did not run even to its first wait: creating a Routine executes nothing until it is
    // started.
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(log.ContainsFragment("is inactive"));
}

TEST_F(TimeTest, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    struct SelfStopper : MonoBehaviour {
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            // The routine stops itself while it is running. It still continues to the next wait,
            // but is not resumed from there, so the counter stays 0 even after the object is shown
            // again.
            gameObject()->SetActive(false);
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    Advance(0.1f);
    s->gameObject()->SetActive(true);
    Advance(0.1f);
    EXPECT_EQ(s->after, 0);
}

TEST_F(TimeTest, DelayedCallsRunInGameTimeSurviveDeactivationAndDieWithTheComponent) {
    Recorder* r = MakeRecorder();
    r->Invoke("Tick", 0);
    // Even with a delay of 0 the call is pending, not made on the spot.
    EXPECT_TRUE(r->IsInvoking("Tick"));
    Frame();
    EXPECT_EQ(r->events, (std::vector<std::string>{"tick@1"})) << "a delay of 0 runs on the next frame";

    r->Invoke("Tick", 1.0f);
    r->gameObject()->SetActive(false);
    Time::SetTimeScale(0);
    Advance(2.0f);
    EXPECT_EQ(r->ticks, 1);
    Time::SetTimeScale(1);
    // The 2 seconds at scale 0 did not count towards the delay, so the full second has to pass
    // here.
    Advance(1.1f);
    EXPECT_EQ(r->ticks, 2) << "runs while the object is inactive";

    r->InvokeRepeating("Tick", 0.5f, 0.5f);
    Advance(2.05f);
    // Calls at 0.5, 1.0, 1.5 and 2.0 seconds fall within 2.05, which adds 4 to the earlier 2.
    EXPECT_EQ(r->ticks, 6);
    r->CancelInvoke("Tick");
    EXPECT_FALSE(r->IsInvoking("Tick"));
    Advance(1.0f);
    EXPECT_EQ(r->ticks, 6);

    r->InvokeRepeating("Tick", 0.1f, 0.1f);
    Ref<Recorder> ref(r);
    // Destroys just the component while a repeating call is pending; the object stays.
    Object::Destroy(r);
    Frame();
    Advance(1.0f);  // must not touch the destroyed component
    EXPECT_FALSE(ref);
}

TEST_F(TimeTest, RepeatingCallWithNonPositivePeriodIsRefusedAndThrowingCallsAreContained) {
    Recorder* r = MakeRecorder();
    // A period of 0 or less would never move on to a later time, so both calls are refused and
    // logged, and nothing is left pending.
    r->InvokeRepeating("Tick", 0, 0);
    r->InvokeRepeating("Tick", 0, -1);
    EXPECT_FALSE(r->IsInvoking("Tick"));
    EXPECT_EQ(log.Count("InvokeRepeating: the period of 'Tick' on 'rec' must be greater than 0."), 2);
    // Placed before Tick so that the exception comes first and Tick shows whether the rest still
    // run.
    r->Invoke("Boom", 0);
    r->Invoke("Tick", 0);
    r->Invoke("Missing", 0);
    Frame();
    EXPECT_EQ(r->ticks, 1) << "a throwing call does not stop the others";
    EXPECT_TRUE(log.ContainsFragment("boom"));
    EXPECT_TRUE(log.Contains("Trying to Invoke method: rec.Missing couldn't be called."));
    Frame();
    // Without a name this asks about any pending call: neither the one that threw nor the missing
    // one is tried again.
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(TimeTest, BackgroundPauseLetsRealTimePassWithoutFrames) {
    Recorder* r = MakeRecorder();
    Frame();
    Runtime::SetApplicationPaused(true);
    int frames = Time::frameCount();
    Runtime::PassRealTime(600);
    // Has no effect while paused: the frame count stays, and this call adds nothing to real time
    // either.
    Frame();
    EXPECT_EQ(Time::frameCount(), frames) << "no frames while in the background";
    Runtime::SetApplicationPaused(false);
    Frame();
    // 600 seconds in the background plus the two frames that did run, at 1/60 second each.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 600 + 2.0f / 60, 1e-3);
    EXPECT_LT(Time::time(), 1.0f) << "game time does not include the background";
    Runtime::SetApplicationFocus(false);
    Runtime::SetApplicationFocus(true);
    EXPECT_EQ(r->events, (std::vector<std::string>{"pause", "resume", "blur", "focus"}));
}

TEST_F(TimeTest, StaticEventRaisesASnapshotInSubscriptionOrder) {
    StaticEvent e;
    std::vector<int> order;
    // Only the addresses matter: they identify the subscriber when unsubscribing.
    int owner1 = 0, owner2 = 0, owner3 = 0;
    e.Subscribe(&owner1, [&] {
        order.push_back(1);
        e.Unsubscribe(&owner2);
        e.Subscribe(&owner3, [&] { order.push_back(3); });
    });
    e.Subscribe(&owner2, [&] { order.push_back(2); });
    e.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "the snapshot still runs a handler removed mid-raise";
    order.clear();
    e.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 3})) << "a handler added mid-raise waits for the next raise";
    // The first handler subscribes owner3 again in the second raise, and the same owner may hold
    // several entries: 1, 3 and 3.
    EXPECT_EQ(e.count(), 3);
}

TEST_F(TimeTest, RandomIsSeedableWithExclusiveIntAndInclusiveFloatRanges) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 3));
    Random::InitState(42);
    // The same seed has to give the same 20 numbers in the same order.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
    // The unseeded start replays however much was drawn before.
    Random::ResetState();
    const float start = Random::value();
    for (int i = 0; i < 5; ++i)
        Random::value();
    Random::ResetState();
    EXPECT_EQ(Random::value(), start);
    bool sawMaxInt = false;
    // Starting at the opposite ends lets the draws pull both values to the real minimum and
    // maximum.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        // The upper bound of an int range is exclusive, so only 0, 1 and 2 may appear.
        sawMaxInt |= Random::Range(0, 3) == 3;
        float f = Random::value();
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        // The small excess over 1 allows for rounding in the length.
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
    }
    EXPECT_FALSE(sawMaxInt);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // With equal bounds the int range would be empty, and the call returns the bound itself.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
