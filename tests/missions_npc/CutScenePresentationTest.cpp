#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "missions_npc/AutoTextTypeWriter.h"
#include "missions_npc/DialogueSubtitle.h"
#include "missions_npc/TimelineAutoDisable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/kits/PlayableDirector.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using Shown = std::vector<std::pair<float, std::string>>;  // (game seconds since the start, label)

/// Runs frames for `seconds` and notes each new text of `label`, stamped with the game time
/// since `from` rounded to a hundredth.
Shown Watch(const engine::Text& label, float seconds, float from, Shown shown = {}) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) {
        engine::Runtime::Step(1.0f / 60.0f);
        if (shown.empty() || shown.back().second != label.text())
            shown.emplace_back(std::round((engine::Time::time() - from) * 100.0f) / 100.0f, label.text());
    }
    return shown;
}

class Subtitles : public GameTest {
protected:
    Subtitles() {
        GameObject* go = GameObject::Create("Subtitle");
        label = go->AddComponent<engine::Text>();
        label->SetText("left over");
        subtitle = go->AddComponent<game::DialogueSubtitle>();
        subtitle->dialogueText = label;
        Frame();  // its start clears the label
    }
    /// Plays `text` and watches for `seconds`, the first entry being what the call itself showed.
    Shown Play(const std::string& text, float seconds) {
        const float from = engine::Time::time();
        subtitle->SetTextAndPlay(text);
        return Watch(*label, seconds, from, {{0.0f, label->text()}});
    }

    engine::Text* label = nullptr;
    game::DialogueSubtitle* subtitle = nullptr;
};

TEST_F(Subtitles, TypesEachLineHoldsItASecondAfterItsLastCharacterAndClearsIt) {
    EXPECT_EQ(label->text(), "");
    // Each character waits 0.05 s, the last too; then the line stays 1 s.
    EXPECT_EQ(Play("ab | c", 3.0f), (Shown{{0.0f, "a"}, {0.05f, "ab"}, {1.1f, "c"}, {2.15f, ""}}));
}

struct WordCase {
    const char* text;
    Shown shown;
};

class SubtitleWords : public Subtitles, public testing::WithParamInterface<WordCase> {};

TEST_P(SubtitleWords, WordByWordKeepsTheBlanksOfEmptyWords) {
    subtitle->wordByWord = true;
    subtitle->delay = 0.5f;
    EXPECT_EQ(Play(GetParam().text, 3.0f), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, SubtitleWords,
    testing::Values(
        // The empty word between two blanks shows as one blank, then both words two blanks apart.
        WordCase{"go  now", {{0.0f, "go"}, {0.5f, "go "}, {1.0f, "go  now"}, {2.5f, ""}}},
        // A leading blank is trimmed with the piece; an empty piece types nothing and still holds.
        WordCase{" hi ||", {{0.0f, "hi"}, {1.5f, ""}}}));

TEST_F(Subtitles, ANewCallReplacesTheLinesStillTypingAndAPauseHoldsThem) {
    Play("first line", 0.2f);
    Shown shown = Play("next", 0.1f);
    EXPECT_EQ(shown.front().second, "n") << "the new line starts on a cleared label";
    EXPECT_EQ(shown.back().second, "nex");
    engine::Time::SetTimeScale(0.0f);
    Advance(5.0f);
    EXPECT_EQ(label->text(), "nex") << "game time: a paused game holds the subtitle";
    engine::Time::SetTimeScale(1.0f);
    Advance(3.0f);
    EXPECT_EQ(label->text(), "") << "and the old line never comes back";
}

TEST_F(Subtitles, AccentedCharactersAreTypedWhole) {
    Shown shown = Play("é!", 0.2f);
    EXPECT_EQ(shown, (Shown{{0.0f, "é"}, {0.05f, "é!"}}));
}

class TypeWriter : public GameTest {
protected:
    TypeWriter() {
        go = GameObject::Create("Briefing");
        go->SetActive(false);
        label = go->AddComponent<engine::Text>();
        label->SetText("Go.");
        writer = go->AddComponent<game::AutoTextTypeWriter>();
        writer->speed = 0.5f;
    }
    GameObject* go = nullptr;
    engine::Text* label = nullptr;
    game::AutoTextTypeWriter* writer = nullptr;
};

TEST_F(TypeWriter, RetypesItsOwnLabelEachTimeItIsShownAndAHideMidwayKeepsTheWholeText) {
    const float from = engine::Time::time();
    go->SetActive(true);
    EXPECT_EQ(Watch(*label, 2.0f, from, {{0.0f, label->text()}}),
              (Shown{{0.0f, "G"}, {0.5f, "Go"}, {1.0f, "Go."}}));
    EXPECT_EQ(writer->story, "Go.");

    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(label->text(), "G");
    Advance(0.6f);
    go->SetActive(false);
    EXPECT_EQ(label->text(), "Go.") << "cut short, the label keeps its whole text";
    label->SetText("New.");  // what the label holds when shown is what gets typed
    go->SetActive(true);
    Advance(2.0f);
    EXPECT_EQ(label->text(), "New.");
}

using TimelineAutoDisableTest = GameTest;

TEST_F(TimelineAutoDisableTest, HidesItsObjectWhenItsTimelineStopsAndForgetsItOnceGone) {
    GameObject* go = GameObject::Create("CutScene");
    go->SetActive(false);
    auto* timeline = go->AddComponent<kits::PlayableDirector>();
    timeline->duration = 1.0f;
    auto* auto_ = go->AddComponent<game::TimelineAutoDisable>();
    go->SetActive(true);
    EXPECT_EQ(auto_->director.Get(), timeline);
    Advance(0.5f);
    EXPECT_TRUE(go->activeSelf());
    Advance(0.6f);
    EXPECT_FALSE(go->activeSelf()) << "at the end";

    go->SetActive(true);
    timeline->Stop();
    EXPECT_FALSE(go->activeSelf()) << "stopped early";

    go->SetActive(true);
    engine::Object::Destroy(auto_);
    Frame();
    Advance(1.5f);
    EXPECT_TRUE(go->activeSelf()) << "once the component is gone the timeline hides nothing";
}

}  // namespace
