#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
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
