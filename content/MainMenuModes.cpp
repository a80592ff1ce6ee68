/*
 * Builds the menu's mode panel and the two level screens behind it, one for the story and one for
 * the training school. BuildModePanel creates the panel and its script, and BuildLevelSelect then
 * adds two more buttons to that panel, so it must run second. The mode panel in turn copies the
 * close-up screen from the menu, which has to be built before it. Moving between the screens is
 * done by pairs of bindings that hide one panel and show another.
 */
#include <string>

#include "content/MainMenuPanels.h"
#include "content/SceneBuild.h"
#include "content/TutorialScene.h"
#include "flow/A_HighLighter.h"
#include "flow/A_MMainMenu.h"
#include "flow/A_ModeSelection.h"
#include "flow/CheckUnlockLevels.h"
#include "flow/CheckUnlockLevels_TS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UI.h"

namespace content {

using engine::GameObject;

namespace {

// Sets how many story buttons are made; their indices run from 0 to 9.
constexpr int kStoryLevels = 10;
// Has to match the course names listed in BuildLevelSelect, where each course's index is its place
// in the list.
constexpr int kTrainingCourses = 5;

/// A level button, locked until its screen opens it, with the marker child the menu moves.
engine::Button* MakeLevelButton(const std::string& name, GameObject* parent) {
    // Gets no handler here: the caller binds its own, with the level's index. The marker is a
    // child of the button, so its idle position is relative to the button.
    auto* button = Make(name, parent)->AddComponent<engine::Button>();
    button->SetInteractable(false);
    engine::RectTransform::Of(Make(name + "Marker", button->gameObject()))
        ->SetAnchoredPosition(game::A_MMainMenu::kMarkerIdle);
    return button;
}

}  // namespace

void BuildModePanel(MenuBuild& b) {
    auto* menu = b.menu;
    auto* panel = Make("modeSelection", b.canvas, false);
    menu->modeSelection = panel;
    auto* mode = panel->AddComponent<game::A_ModeSelection>();
    mode->mainMenu = menu;
    // Copies what the menu holds at this moment; a close-up screen built later would not reach the
    // mode script.
    mode->bigCharacterSelection = menu->bigCharacterSelection;

    auto* career = MakeButton("careerButton", panel, mode, "LoadGamePlay");
    auto* freeRoam = MakeButton("OpenWorldButton", panel, mode, "LoadOpenWorld");
    auto* tutorial = MakeButton("tutorialButton", panel);
    engine::Ref<game::A_ModeSelection> ref = mode;
    Bind(tutorial, mode, "TurnOnHighlighter", [ref] {
        // Index 1 is "TutorialHighlighter", the second name in the list below. That list is filled
        // after this binding but before a click can use it.
        if (ref)
            ref->TurnOnHighlighter(1);
    });
    Bind(tutorial, mode, "LoadTutorial");
    mode->careerButton = engine::RectTransform::Of(career->gameObject());
    mode->OpenWorldButton = engine::RectTransform::Of(freeRoam->gameObject());
    mode->tutorialButton = engine::RectTransform::Of(tutorial->gameObject());
    // The three choices stand in a row 300 units apart, with the tutorial in the middle.
    career->transform()->SetPosition({-300.0f, 0.0f, 0.0f});
    tutorial->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    freeRoam->transform()->SetPosition({300.0f, 0.0f, 0.0f});

    // The order gives the highlighter indices: 0 story, 1 tutorial, 2 free roam. Reordering the
    // names would light the wrong choice.
    for (const char* name : {"StoryHighlighter", "TutorialHighlighter", "FreeRoamHighlighter"}) {
        auto* h = Make(name, panel, false);
        h->AddComponent<game::A_HighLighter>();
        mode->highlighters.emplace_back(h);
    }
    mode->carhiglighter = engine::RectTransform::Of(Make("carhiglighter", panel));

    // The menu's CutScenePlay is bound before the mode script's NextScene, so it is called before
    // the scene change is asked for.
    auto* next = MakeButton("NextBtn", panel, menu, "CutScenePlay");
    Bind(next, mode, "NextScene");
    mode->NextBtn = next->gameObject();

    auto* back = MakeButton("ModeBackButton", panel, menu, "GoBack");
    Bind(back, menu, "EnableCharacterSelection");
    MakeButton("GoBackToBigCharacter", panel, mode, "GoBackToBigCharacter");
    MakeButton("LetsGoBack", panel, mode, "LetsGoBack");

    auto* loading = Make("Loading", panel, false);
    loading->AddComponent<engine::Text>()->SetText("Loading...");
    mode->Loading = loading;

    // The controls tutorial, in its own scene: a plain city, with neither the story's calls nor
    // the school's courses (the mode choice is cleared), and so the open world after it.
    auto* howToPlay = MakeButton("HowToPlayBtn", panel, menu, "NextButtonAudio");
    // Bound ahead of the scene load, so the loading text is already switched on when the load
    // begins.
    BindShow(howToPlay, mode, loading, true);
    Bind(howToPlay, mode, "LoadScene", [] {
        // These flags are static and so outlive the menu scene; left set by an earlier choice,
        // they would carry over into the tutorial.
        game::A_MMainMenu::IsLevelFromMainmenu = false;
        game::A_MMainMenu::IsLevelFromMainmenu_TS = false;
        engine::SceneManager::LoadScene(kTutorialScene);
    });
}

void BuildLevelSelect(MenuBuild& b) {
    auto* menu = b.menu;
    engine::Ref<game::A_MMainMenu> menuRef = menu;

    // Story levels.
    auto* story = Make("LevelSelectioPanel", b.canvas, false);
    menu->LevelSelectioPanel = story;
    auto* storyUnlocks = story->AddComponent<game::CheckUnlockLevels>();
    // Names count from 1 and indices from 0: "Level1" passes 0 and "Level10" passes 9. The lambda
    // captures `i` by value, so each button keeps its own number, and `Levels` is filled in the
    // same order.
    for (int i = 0; i < kStoryLevels; ++i) {
        auto* level = MakeLevelButton("Level" + std::to_string(i + 1), story);
        Bind(level, menu, "LevelSelection", [menuRef, i] {
            if (menuRef)
                menuRef->LevelSelection(i);
        });
        storyUnlocks->Levels.emplace_back(level);
    }
    storyUnlocks->UnlockAllLevelsButton =
        MakeButton("UnlockAllLevelsButton", story, storyUnlocks, "UnlockAllLevels")->gameObject();
    menu->SelectBtnLevels = MakeButton("SelectBtnLevels", story, menu, "LoadGameplay")->gameObject();
    // Starts hidden, as no level has been chosen yet when the screen is built.
    menu->SelectBtnLevels->SetActive(false);
    auto* storyBack = MakeButton("LevelsBackButton", story, menu, "DeselectLevelSelection");
    // Going back first drops the selection, then hides this screen and shows the mode panel again.
    BindShow(storyBack, menu, story, false);
    BindShow(storyBack, menu, menu->modeSelection, true);

    // Training-school courses.
    auto* training = Make("LevelSelectionPanel_TS", b.canvas, false);
    menu->LevelSelectionPanel_TS = training;
    auto* trainingUnlocks = training->AddComponent<game::CheckUnlockLevels_TS>();
    // The position is the course number passed to LevelSelection_TS: "Skateboard" passes 2. Moving
    // a name would make its button open another course.
    const char* courses[kTrainingCourses] = {"Jetpack", "Helicopter", "Skateboard", "Car", "Bike"};
    for (int i = 0; i < kTrainingCourses; ++i) {
        auto* course = MakeLevelButton(std::string(courses[i]) + "Course", training);
        Bind(course, menu, "LevelSelection_TS", [menuRef, i] {
            if (menuRef)
                menuRef->LevelSelection_TS(i);
        });
        trainingUnlocks->Levels.emplace_back(course);
    }
    trainingUnlocks->UnlockAllLevelsButton =
        MakeButton("UnlockAllLevelsButton", training, trainingUnlocks, "UnlockAllLevels")->gameObject();
    menu->SelectBtnLevels_TS = MakeButton("SelectBtnLevels_TS", training, menu, "LoadGameplay")->gameObject();
    menu->SelectBtnLevels_TS->SetActive(false);
    auto* trainingBack = MakeButton("CoursesBackButton", training, menu, "DeselectLevelSelection");
    BindShow(trainingBack, menu, training, false);
    BindShow(trainingBack, menu, menu->modeSelection, true);

    // The mode panel opens both screens.
    auto* storyLevels = MakeButton("StoryLevelsButton", menu->modeSelection.Get(), menu, "PanelOpenAudio");
    BindShow(storyLevels, menu, menu->modeSelection, false);
    BindShow(storyLevels, menu, story, true);
    auto* trainingLevels =
        MakeButton("TrainingLevelsButton", menu->modeSelection.Get(), menu, "PanelOpenAudio");
    BindShow(trainingLevels, menu, menu->modeSelection, false);
    BindShow(trainingLevels, menu, training, true);
}

}  // namespace content
