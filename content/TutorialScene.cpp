/*
 * Builds the tutorial canvas from code and wires it to a single A_MTutorial, which the buttons
 * call by method name: the welcome panel's button runs "StartTutorial", while the skip button and
 * the end dialog's button both run "StartGame". The five hints are created hidden and handed to
 * that component as a list of objects with a list of delays. The end dialog hangs on the last
 * hint, so the hints have to exist before it is wired.
 */
#include "content/TutorialScene.h"

#include <array>
#include <string>

#include "content/MainMenuPanels.h"
#include "content/SceneBuild.h"
#include "missions_npc/A_EnableEndDialog.h"
#include "missions_npc/A_MTutorial.h"
#include "missions_npc/A_TutorialEnabled.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using engine::GameObject;

struct Hint {
    const char* name;
    const char* text;
};

// In the order they come, each `kHintGap` seconds after the one before.
constexpr std::array<Hint, 5> kHints = {{
    {"TutorialWalk", "Drag the stick on the left to walk round the city."},
    {"TutorialRun", "Hold the run button to sprint; it drains the stamina bar."},
    {"TutorialPowers", "Tap a power button to unleash a super power."},
    {"TutorialPhone", "Open the phone to have a car, a bike or a tank brought to you."},
    {"TutorialDrive", "Walk up to a car and tap the action button to drive it."},
}};
constexpr float kFirstHint = 1.0f;
constexpr float kHintGap = 4.0f;

void Label(const std::string& name, GameObject* parent, const std::string& text) {
    Make(name, parent)->AddComponent<engine::Text>()->SetText(text);
}

}  // namespace

void BuildTutorialOverlay() {
    GameObject* canvasObject = Make("TutorialCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(50);
    engine::RectTransform::Of(canvasObject);
    auto* tutorial = canvasObject->AddComponent<game::A_MTutorial>();
    tutorial->delay = kFirstHint;

    GameObject* intro = Make("TutorialIntro", canvasObject, false);
    Label("TutorialIntroText", intro, "Welcome to the city. Learn the controls, then it is yours.");
    auto* start = MakeButton("StartTutorialBtn", intro, tutorial, "StartTutorial");
    BindShow(start, tutorial, intro, false);
    GameObject* skip = MakeButton("TutorialSkipBtn", canvasObject, tutorial, "StartGame")->gameObject();
    // The button is made first and hidden afterwards; A_TutorialEnabled below gets it together
    // with the welcome panel, which was created hidden.
    skip->SetActive(false);
    // The welcome and the way out come up with the tutorial.
    canvasObject->AddComponent<game::A_TutorialEnabled>()->objs = {intro, skip};

    GameObject* hints = Make("TutorialHints", canvasObject);
    for (const Hint& hint : kHints) {
        GameObject* control = Make(hint.name, hints, false);
        Label(std::string(hint.name) + "Text", control, hint.text);
        // Each pass adds one object and one delay, so both lists end up with five entries and the
        // same index means the same hint.
        tutorial->controls.emplace_back(control);
        tutorial->delays.push_back(kHintGap);
    }

    GameObject* end = Make("TutorialEndDialog", canvasObject, false);
    Label("TutorialEndText", end, "You are ready. The city is waiting.");
    MakeButton("TutorialStartBtn", end, tutorial, "StartGame");
    // After the loop, back() is the last entry of kHints, here "TutorialDrive". A hint appended to
    // the table takes over the end dialog by itself; an empty table would leave back() without an
    // element.
    tutorial->controls.back()->AddComponent<game::A_EnableEndDialog>()->endDialog = end;
}

}  // namespace content
