/*
 * Times a tutorial walk that switches on its controls one after another, and checks what happens
 * around it. The table cases build a tutorial object with inactive child controls, start the walk
 * and step frames by hand, noting when each control turns active. The other tests hold a walk with
 * the time scale, leave the tutorial for the open world, and show a last step twice to see its end
 * dialog return. Waits are measured on the engine's clock, so no real time passes for them.
 */
#include <cmath>
#include <string>
#include <vector>

#include "missions_npc/A_EnableEndDialog.h"
#include "missions_npc/A_MTutorial.h"
#include "missions_npc/A_TutorialEnabled.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;

struct WalkCase {
    const char* name;
    int controls;
    std::vector<float> delays;
    float delay;
    std::vector<float> shownAt;  // game seconds after StartTutorial, one per control
};

class TutorialWalk : public GameTest, public testing::WithParamInterface<WalkCase> {
protected:
    TutorialWalk() {
        GameObject* go = GameObject::Create("Tutorial");
        tutorial = go->AddComponent<game::A_MTutorial>();
        for (int i = 0; i < GetParam().controls; ++i) {
            // Controls start inactive because Walk looks for the first frame on which each is
            // active; one left on would be recorded at 0.0.
            GameObject* control = GameObject::Create("Control" + std::to_string(i), go->transform());
            control->SetActive(false);
            tutorial->controls.emplace_back(control);
        }
        tutorial->delays = GetParam().delays;
        tutorial->delay = GetParam().delay;
    }
    /// When each control came up, to a tenth of a second (-1: never).
    std::vector<float> Walk(float seconds) {
        std::vector<float> at(tutorial->controls.size(), -1.0f);
        const float from = engine::Time::time();
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Frame();
            for (std::size_t i = 0; i < at.size(); ++i) {
                // Only the first sighting is kept. Rounding hides the small overshoot of a wait
                // that ends on a frame boundary: 1.017 s gives round(10.17) / 10 = 1.0, which can
                // then be compared for equality with the table.
                if (at[i] < 0.0f && tutorial->controls[i]->activeSelf())
                    at[i] = std::round((engine::Time::time() - from) * 10.0f) / 10.0f;
            }
        }
        return at;
    }
    game::A_MTutorial* tutorial = nullptr;
};

TEST_P(TutorialWalk, ShowsEachControlItsDelayAfterTheOneBeforeOnceAndInGameTime) {
    tutorial->StartTutorial();
    tutorial->StartTutorial();  // a second press does not run a second walk
    EXPECT_EQ(Walk(12.0f), GetParam().shownAt);
    EXPECT_EQ(tutorial->index, GetParam().controls);
    tutorial->StartTutorial();
    Advance(12.0f);
    EXPECT_EQ(tutorial->index, GetParam().controls) << "a finished walk stays finished";
}

// Waits add up along the walk. With delay 1 and delays {9, 2, 3} the controls come at 1, 1 + 2 = 3
// and 3 + 3 = 6; with delay 0.5 and {0, 2} they come at 0.5, 2.5 and, the 2 being used again, 4.5.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialWalk,
                         testing::Values(
                             // Entry 0 of the delays is never used: the first wait is the editor's delay.
                             WalkCase{"ThreeControls", 3, {9.0f, 2.0f, 3.0f}, 1.0f, {1.0f, 3.0f, 6.0f}},
                             // Fewer delays than controls: the last wait is kept.
                             WalkCase{"ShortDelays", 3, {0.0f, 2.0f}, 0.5f, {0.5f, 2.5f, 4.5f}},
                             WalkCase{"NoControls", 0, {}, 1.0f, {}}),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

class TutorialPieces : public GameTest {};

TEST_F(TutorialPieces, AWalkStandsStillWhilePausedAndLogsEachNewIndex) {
    GameObject* go = GameObject::Create("Tutorial");
    auto* tutorial = go->AddComponent<game::A_MTutorial>();
    GameObject* control = GameObject::Create("Control", go->transform());
    control->SetActive(false);
    tutorial->controls.emplace_back(control);
    tutorial->delay = 2.0f;
    tutorial->StartTutorial();
    // At time scale 0 the ten seconds stepped here add nothing to the 2 s wait, so nearly all of
    // it is still due afterwards.
    engine::Time::SetTimeScale(0.0f);
    Advance(10.0f);
    EXPECT_FALSE(control->activeSelf());
    engine::Time::SetTimeScale(1.0f);
    Advance(2.1f);
    EXPECT_TRUE(control->activeSelf());
    EXPECT_TRUE(log.Contains("1"));
}

TEST_F(TutorialPieces, StartGameStoresTheTutorialMarkAndLoadsTheOpenWorld) {
    std::string loaded;
    engine::SceneManager::RegisterScene("Tutorial", [] {});
    engine::SceneManager::RegisterScene("OpenWorld", [&loaded] { loaded = "OpenWorld"; });
    engine::SceneManager::LoadSceneNow("Tutorial");
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<game::A_MTutorial>();
    tutorial->StartGame();
    Frame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial"), 6676);
    EXPECT_EQ(loaded, "OpenWorld");
}

TEST_F(TutorialPieces, EachShowSwitchesTheObjectsOnAndBringsTheEndDialogFiveSecondsLater) {
    GameObject* step = GameObject::Create("LastStep");
    step->SetActive(false);
    GameObject* hint = GameObject::Create("Hint");
    GameObject* dialog = GameObject::Create("EndDialog");
    // Both components go on while the step is inactive, so their fields are filled before the
    // first activation uses them.
    step->AddComponent<game::A_TutorialEnabled>()->objs = {hint};
    step->AddComponent<game::A_EnableEndDialog>()->endDialog = dialog;
    // The second round proves that the five seconds start again with each activation. Hint and
    // dialog must be switched off first, since the round before left them on.
    for (int show = 0; show < 2; ++show) {
        hint->SetActive(false);
        dialog->SetActive(false);
        step->SetActive(true);
        EXPECT_TRUE(hint->activeSelf());
        engine::Time::SetTimeScale(0.0f);
        Advance(8.0f);
        EXPECT_FALSE(dialog->activeSelf()) << "five seconds of game time";
        engine::Time::SetTimeScale(1.0f);
        // 4.9 s and then 0.2 s more bracket the five second mark; the paused eight seconds before
        // them must not count.
        Advance(4.9f);
        EXPECT_FALSE(dialog->activeSelf());
        Advance(0.2f);
        EXPECT_TRUE(dialog->activeSelf());
        step->SetActive(false);
    }
}

}  // namespace
