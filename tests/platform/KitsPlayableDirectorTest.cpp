/*
 * Checks a cut-scene timeline: timed signals, animation clips sent to bound animators, an end
 * binding and stopped listeners. Activating the object starts the play, so the tests set
 * everything up while it is inactive and then switch it on. Time runs on the game clock and halts
 * while paused. Reaching the end runs the end binding and then the stopped listeners, an early
 * stop runs only the listeners, and hiding the object runs neither.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/kits/Animator.h"
#include "platform/kits/PlayableDirector.h"
#include "tests/support/GameTest.h"

namespace {

using KitsPlayableDirector = GameTest;

TEST_F(KitsPlayableDirector, EnablingPlaysSignalsOnceInOrderThenTheEndOncePerPlayInGameTime) {
    auto* go = engine::GameObject::Create("CutScene");
    go->SetActive(false);
    auto* director = go->AddComponent<kits::PlayableDirector>();
    director->duration = 2.0f;
    std::vector<std::string> fired;
    // Added before the earlier signal on purpose: signals must fire by their time and not in the
    // order they were added.
    director->AddSignal(1.5f, [&] { fired.push_back("late"); });
    director->AddSignal(0.5f, [&] { fired.push_back("early"); });
    // The end binding hides the cut-scene, as the levels bind it.
    director->SetEndBinding([&] {
        fired.push_back("end");
        go->SetActive(false);
    });
    go->SetActive(true);
    // With the time scale at 0 the five seconds below add no game time, so not even the signal at
    // 0.5 may fire.
    engine::Time::SetTimeScale(0.0f);
    Advance(5.0f);
    EXPECT_TRUE(fired.empty());
    engine::Time::SetTimeScale(1.0f);
    Advance(3.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "late", "end"}));
    EXPECT_FALSE(director->isPlaying());
    go->SetActive(true);  // shown again: plays again from the start
    Advance(3.0f);
    // Three entries from each of the two plays; a signal fires again in a new play but only once
    // within it.
    EXPECT_EQ(fired.size(), 6u);
}

TEST_F(KitsPlayableDirector, ATrackPlaysToTheAnimatorBoundByItsNameAndPauseHoldsEverything) {
    auto* go = engine::GameObject::Create("CutScene");
    go->SetActive(false);
    auto* director = go->AddComponent<kits::PlayableDirector>();
    director->duration = 4.0f;
    director->AddAnimationTrack("Camera", {{0.5f, "Pan"}});
    director->AddAnimationTrack("Actor", {{0.0f, "Idle"}, {2.0f, "Wave"}});
    int signals = 0;
    director->AddSignal(1.0f, [&] { ++signals; });
    auto* actor = engine::GameObject::Create("Actor")->AddComponent<kits::Animator>();
    for (const kits::PlayableBinding& output : director->outputs()) {
        // Only the Actor track gets an animator. The Camera track stays unbound, and its clip must
        // pass without reaching the actor.
        if (output.streamName == "Actor")
            director->SetGenericBinding(output, actor);
    }
    EXPECT_EQ(director->GetGenericBinding("Actor"), actor);
    EXPECT_EQ(director->GetGenericBinding("Camera"), nullptr);

    go->SetActive(true);
    // Checked before any time is advanced, so the clip at 0 has to be sent as part of the
    // activation.
    EXPECT_EQ(actor->triggerHistory(), std::vector<std::string>{"Idle"})
        << "a clip at 0 starts with the play";
    Advance(0.5f);
    director->Pause();
    // Without the pause the clock would reach 3.5 s and pass the signal at 1.0.
    Advance(3.0f);
    EXPECT_EQ(signals, 0) << "paused: nothing fires";
    EXPECT_NEAR(director->time(), 0.5f, 0.02f);
    director->Resume();
    // Play goes on from 0.5 s to 2.5 s, passing the signal at 1.0 and the clip at 2.0.
    Advance(2.0f);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(actor->triggerHistory(), (std::vector<std::string>{"Idle", "Wave"}))
        << "the camera track is unbound";
}

}  // namespace

namespace {

TEST_F(KitsPlayableDirector, TheStoppedEventFollowsTheEndOrAStopButNotAHideAndStaysWithItsOwner) {
    auto* go = engine::GameObject::Create("CutScene");
    go->SetActive(false);
    auto* director = go->AddComponent<kits::PlayableDirector>();
    director->duration = 1.0f;
    std::vector<std::string> heard;
    director->SetEndBinding([&] { heard.push_back("end"); });
    // Only the address of this variable matters: it is the key under which the listener is added
    // and later removed.
    int owner = 0;
    director->AddStoppedListener(&owner, [&] { heard.push_back("stopped"); });

    go->SetActive(true);
    Advance(1.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"end", "stopped"})) << "after the end binding";
    director->Stop();
    EXPECT_EQ(heard.size(), 2u) << "nothing to stop";

    director->Play();
    Advance(0.5f);
    director->Stop();
    EXPECT_EQ(heard.back(), "stopped");
    EXPECT_EQ(heard.size(), 3u) << "a stop short of the end skips the end binding";

    director->Play();
    go->SetActive(false);
    EXPECT_EQ(heard.size(), 3u) << "hiding the object stops it quietly";

    // A copy plays the same timeline for its own listeners.
    auto* copy = engine::Object::Instantiate(go);
    auto* copied = copy->GetComponent<kits::PlayableDirector>();
    copied->Play();
    copied->Stop();
    // Still three entries, so the original's listener has not heard the copy.
    EXPECT_EQ(heard.size(), 3u);

    director->RemoveStoppedListener(&owner);
    // Shown again, the director plays to its end. With the listener removed, the end binding is
    // the last thing heard.
    go->SetActive(true);
    Advance(1.5f);
    EXPECT_EQ(heard.back(), "end");
}

}  // namespace
