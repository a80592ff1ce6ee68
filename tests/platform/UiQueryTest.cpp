/*
 * Builds a small HUD from game objects and checks what the UI queries report about it: the text
 * description of shown controls, the lookup of a button by object name or bound method name, and
 * whether a tap can reach a control. The fixture constructor sets up the same scene for each test;
 * the tests then change a flag, a sorting order or an anchor and query again. Being shown and
 * being tappable are separate answers: a button under a full-screen panel is still described, but
 * marked disabled and not found by the lookup.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UI.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class Hud : public MonoBehaviour {
public:
    Hud() {
        // The listeners in the fixture name their target by string, so the strings registered here
        // must match those passed to AddPersistentListener.
        RegisterMethod("PauseGame", &Hud::PauseGame);
        RegisterMethod("CallVehicle", &Hud::CallVehicle);
    }
    void PauseGame() { ++pauses; }
    void CallVehicle() { ++calls; }
    int pauses = 0;
    int calls = 0;
};

// A small HUD: a pause button with its background image, a coin text, a fuel bar, a volume
// slider, a call button that is switched off, a hidden pause panel and a disabled label.
class UiQueryTest : public GameTest {
protected:
    UiQueryTest() {
        hud = GameObject::Create("Controller")->AddComponent<Hud>();
        canvas = GameObject::Create("HUDCanvas")->AddComponent<Canvas>();
        Transform* root = canvas->transform();

        pauseBtn = Add<Button>("PauseBtn", root);
        // The image shares the button's object, and the description is expected to give one line
        // for PauseBtn and none for this image.
        pauseBtn->gameObject()->AddComponent<Image>();
        pauseBtn->onClick().AddPersistentListener(hud, "PauseGame");
        Add<Text>("CoinsText", root)->SetText("1200");
        Add<Image>("FuelImage", root)->SetFillAmount(0.5f);
        Add<Slider>("VolumeSlider", root)->SetValue(0.25f);
        callBtn = Add<Button>("CallButton", root);
        callBtn->onClick().AddPersistentListener(hud, "CallVehicle");
        callBtn->SetInteractable(false);
        // The label holds a real line break, which the description must print as a backslash and
        // an n so that the control keeps to one line.
        Add<Text>("CallLabel", callBtn->transform())->SetText("Call\nnow");

        pausePanel = GameObject::Create("PausePanel", root);
        Add<Button>("ResumeBtn", pausePanel->transform());
        // Only the panel is switched off. The resume button inside is hidden through its parent
        // and shows up as soon as the panel is active again.
        pausePanel->SetActive(false);
        Add<Text>("Subtitle", root)->SetEnabled(false);
    }
    template <class T>
    T* Add(const char* name, Transform* parent) {
        return GameObject::Create(name, parent)->AddComponent<T>();
    }

    Hud* hud;
    Canvas* canvas;
    Button* pauseBtn;
    Button* callBtn;
    GameObject* pausePanel;
};

TEST_F(UiQueryTest, DescribeListsWhatThePlayerSeesInHierarchyOrder) {
    EXPECT_EQ(UIQuery::DescribeActiveUI(), (std::vector<std::string>{
                                               "button PauseBtn -> PauseGame",
                                               "text CoinsText: 1200",
                                               "image FuelImage fill=0.5",
                                               "slider VolumeSlider value=0.25",
                                               "button CallButton -> CallVehicle (disabled)",
                                               "text CallLabel: Call\\nnow",
                                           }));
    pausePanel->SetActive(true);
    auto lines = UIQuery::DescribeActiveUI();
    // The six lines from above plus the resume button; Subtitle stays out because its own
    // component is disabled.
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines.back(), "button ResumeBtn");
}

TEST_F(UiQueryTest, ADisabledCanvasHidesEverythingAndAPassThroughGroupMarksButtonsDisabled) {
    canvas->SetEnabled(false);
    EXPECT_TRUE(UIQuery::DescribeActiveUI().empty());
    EXPECT_EQ(UIQuery::FindButton("PauseBtn"), nullptr);

    canvas->SetEnabled(true);
    // The group leaves the controls visible, so the button is still described although a tap no
    // longer reaches it.
    canvas->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(UIQuery::DescribeActiveUI().front(), "button PauseBtn -> PauseGame (disabled)");
    EXPECT_EQ(UIQuery::FindButton("PauseBtn"), nullptr);
}

TEST_F(UiQueryTest, FindButtonByNameThenByOperationAndOnlyWhenTappable) {
    EXPECT_EQ(UIQuery::FindButton("PauseBtn"), pauseBtn);
    EXPECT_EQ(UIQuery::FindButton("PauseGame"), pauseBtn);
    EXPECT_EQ(UIQuery::FindButton("CallButton"), nullptr);  // not interactable
    EXPECT_EQ(UIQuery::FindButton("CallVehicle"), nullptr);
    EXPECT_EQ(UIQuery::FindButton("ResumeBtn"), nullptr);  // on the hidden panel
    EXPECT_EQ(UIQuery::FindButton("Nothing"), nullptr);

    // A button named after an operation wins over one bound to it.
    auto* named = Add<Button>("PauseGame", canvas->transform());
    EXPECT_EQ(UIQuery::FindButton("PauseGame"), named);

    UIQuery::FindButton("PauseBtn")->Press();
    EXPECT_EQ(hud->pauses, 1);
}

TEST_F(UiQueryTest, FindButtonPrefersTheTopCanvasThenTheNewestButton) {
    auto* dialog = GameObject::Create("DialogCanvas")->AddComponent<Canvas>();
    auto* inDialog = Add<Button>("OkBtn", dialog->transform());
    // With both canvases at order 0 the later button wins, even though its canvas is the older of
    // the two and comes first in the hierarchy.
    auto* inHud = Add<Button>("OkBtn", canvas->transform());  // newer, same order 0
    EXPECT_EQ(UIQuery::FindButton("OkBtn"), inHud);
    dialog->SetSortingOrder(5);
    EXPECT_EQ(UIQuery::FindButton("OkBtn"), inDialog);
    canvas->SetSortingOrder(-1);
    dialog->SetSortingOrder(-2);
    EXPECT_EQ(UIQuery::FindButton("OkBtn"), inHud);

    // A nested canvas draws with its root's order unless it overrides sorting.
    auto* nested = GameObject::Create("Nested", canvas->transform())->AddComponent<Canvas>();
    // Without the override this 10 has no effect: the canvas counts with its root's -1, which
    // beats the dialog's -2 but loses once the dialog is at 0. With the override on, 10 beats 0.
    nested->SetSortingOrder(10);
    auto* inNested = Add<Button>("DeepBtn", nested->transform());
    auto* inDialog2 = Add<Button>("DeepBtn", dialog->transform());
    EXPECT_EQ(UIQuery::FindButton("DeepBtn"), inNested);  // -1 beats -2
    dialog->SetSortingOrder(0);
    EXPECT_EQ(UIQuery::FindButton("DeepBtn"), inDialog2);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(UIQuery::FindButton("DeepBtn"), inNested);
}

TEST_F(UiQueryTest, ActiveButtonsListsShownButtonsWhetherOrNotTappable) {
    auto buttons = UIQuery::ActiveButtons();
    // The call button is listed although it is not interactable; ResumeBtn is missing because its
    // panel is hidden.
    EXPECT_EQ(buttons, (std::vector<Button*>{pauseBtn, callBtn}));
    EXPECT_TRUE(UIQuery::IsTappable(pauseBtn));
    EXPECT_FALSE(UIQuery::IsTappable(callBtn));
    EXPECT_EQ(UIQuery::Find<Text>("CoinsText")->text(), "1200");
    EXPECT_EQ(UIQuery::Find<Text>("Subtitle"), nullptr);  // disabled component
}

}  // namespace

namespace {

TEST_F(UiQueryTest, AFullScreenPanelTakesTheTapsOfWhatIsDrawnBeneathItButNotOfItsOwnButtons) {
    // The image sits on the panel itself, so the resume button, as a child, is drawn over it and
    // keeps its taps.
    auto* cover = pausePanel->AddComponent<Image>();
    RectTransform* rect = RectTransform::Of(pausePanel);
    // Anchors at (0,0) and (1,1) stretch the panel over its whole parent. Pulling the maximum x in
    // to 0.5 further down is enough for it to stop counting as a cover.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    pausePanel->SetActive(true);
    EXPECT_EQ(UIQuery::FindButton("PauseBtn"), nullptr) << "under the panel";
    EXPECT_NE(UIQuery::FindButton("ResumeBtn"), nullptr) << "on the panel";
    EXPECT_EQ(UIQuery::DescribeActiveUI().front(), "button PauseBtn -> PauseGame (disabled)");

    // An image that lets taps through, or does not fill the screen, covers nothing.
    cover->SetRaycastTarget(false);
    EXPECT_NE(UIQuery::FindButton("PauseBtn"), nullptr);
    cover->SetRaycastTarget(true);
    rect->SetAnchorMax({0.5f, 1});
    EXPECT_NE(UIQuery::FindButton("PauseBtn"), nullptr);
    // The panel has to cover the screen again here, or finding CloseAd would prove nothing about
    // sorting.
    rect->SetAnchorMax({1, 1});

    // A button on a canvas sorted above the panel stays tappable, wherever it is in the hierarchy.
    auto* above = GameObject::Create("AdsCanvas");
    above->AddComponent<Canvas>()->SetSortingOrder(100);
    GameObject::Create("CloseAd", above->transform())->AddComponent<Button>();
    EXPECT_NE(UIQuery::FindButton("CloseAd"), nullptr);
    pausePanel->SetActive(false);
    EXPECT_NE(UIQuery::FindButton("PauseBtn"), nullptr);

    // Any control is out of a finger's reach under the panel: an input field as a button.
    auto* field = GameObject::Create("NameField", canvas->transform())->AddComponent<InputField>();
    // A new child comes last among its siblings and would be drawn over the panel, out of its
    // cover.
    field->transform()->SetAsFirstSibling();  // drawn beneath the panel
    EXPECT_TRUE(UIQuery::IsReachable(field));
    pausePanel->SetActive(true);
    EXPECT_FALSE(UIQuery::IsReachable(field));
    const auto lines = UIQuery::DescribeActiveUI();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "input NameField (disabled): "), lines.end());
    pausePanel->SetActive(false);
    // With the panel hidden again, the interactable flag is the one thing left that can put the
    // field out of reach.
    field->SetInteractable(false);
    EXPECT_FALSE(UIQuery::IsReachable(field));
}

}  // namespace
