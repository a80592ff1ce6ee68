#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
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
    director->AddSignal(1.5f, [&] { fired.push_back("late"); });
    director->AddSignal(0.5f, [&] { fired.push_back("early"); });
    // The end binding hides the cut-scene, as the levels bind it.
    director->SetEndBinding([&] {
        fired.push_back("end");
        go->SetActive(false);
    });
    go->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    Advance(5.0f);
    EXPECT_TRUE(fired.empty());
    engine::Time::SetTimeScale(1.0f);
    Advance(3.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "late", "end"}));
    EXPECT_FALSE(director->isPlaying());
    go->SetActive(true);  // shown again: plays again from the start
    Advance(3.0f);
    EXPECT_EQ(fired.size(), 6u);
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
    EXPECT_EQ(heard.size(), 3u);

    director->RemoveStoppedListener(&owner);
    go->SetActive(true);
    Advance(1.5f);
    EXPECT_EQ(heard.back(), "end");
}

}  // namespace
