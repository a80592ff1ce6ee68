/*
 * Builds the main menu's settings panel, quit dialog, coin offer and intro video, and supplies the
 * button helpers that the menu's builders share. The builders take their canvases from MenuBuild,
 * store what they make in b.menu and bind clicks to named operations. The menu pointer and the
 * canvases must therefore be set first, and for the coin panel the wallet as well. The panels
 * start inactive, and buttons on the first screen open three of them.
 */
#include "content/MainMenuPanels.h"

#include "content/SceneBuild.h"
#include "flow/A_ExitDialog.h"
#include "flow/A_MMainMenu.h"
#include "flow/LiveStoreSetting.h"
#include "flow/ToggleMeshInCanvas.h"
#include "flow/coinsmanger.h"
#include "flow/settingpanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/VideoPlayer.h"
#include "platform/ui/UI.h"

namespace content {

using engine::GameObject;

engine::Button* MakeButton(const std::string& name, GameObject* parent, engine::MonoBehaviour* target,
                           const std::string& operation) {
    auto* button = Make(name, parent)->AddComponent<engine::Button>();
    // Without a target the button stays unbound, so the caller can add its own bindings, as the
    // quality choices do.
    if (target)
        button->onClick().AddPersistentListener(target, operation);
    return button;
}

void Bind(engine::Button* button, engine::MonoBehaviour* target, const std::string& operation) {
    button->onClick().AddPersistentListener(target, operation);
}

void Bind(engine::Button* button, engine::MonoBehaviour* target, const std::string& operation,
          std::function<void()> call) {
    // The by-value parameter is moved on, which saves a second copy of the captured state.
    button->onClick().AddPersistentListener(target, operation, std::move(call));
}

void BindShow(engine::Button* button, engine::MonoBehaviour* target, GameObject* object, bool shown) {
    // The click can come long after the build, so the closure holds a Ref and tests it. With a
    // null or destroyed object the click changes nothing.
    engine::Ref<GameObject> ref = object;
    Bind(button, target, "SetActive", [ref, shown] {
        if (ref)
            ref->SetActive(shown);
    });
}

namespace {

engine::Text* MakeText(const std::string& name, GameObject* parent, const std::string& text,
                       bool active = true) {
    auto* t = Make(name, parent, active)->AddComponent<engine::Text>();
    t->SetText(text);
    return t;
}

}  // namespace

void BuildSettingsPanel(MenuBuild& b) {
    auto* panelObject = Make("settingsPanel", b.overlayCanvas, false);
    auto* panel = panelObject->AddComponent<game::settingpanel>();
    panelObject->AddComponent<game::ToggleMeshInCanvas>();
    panel->cg = panelObject->AddComponent<engine::CanvasGroup>();
    panel->cg->SetAlpha(0.0f);  // fades in when first shown
    b.menu->settingsPanel = panelObject;

    const char* choices[] = {"LowQuality", "MediumQuality", "HighQualityBtn"};
    const char* tickNames[] = {"LowTick", "MediumTick", "HighTick"};
    engine::Ref<game::settingpanel> ref = panel;
    // The index is both the quality level passed on and the place in ticks: i = 1 gives
    // MediumQuality, MediumTick and qualitysetting(1). The names and the ticks must keep the same
    // order.
    for (int i = 0; i < 3; ++i) {
        auto* choice = MakeButton(choices[i], panelObject);
        Bind(choice, panel, "qualitysetting", [ref, i] {
            if (ref)
                ref->qualitysetting(i);
        });
        panel->ticks.emplace_back(
            Make(tickNames[i], choice->gameObject(), false)->AddComponent<engine::Image>()->gameObject());
        if (i == 2)
            panel->HighQualityBtn = choice;
    }
    panel->HighQualityNotAvailable =
        MakeText("HighQualityNotAvailable", panelObject, "High quality needs more memory", false)
            ->gameObject();

    auto* slider = Make("voulmeslider", panelObject)->AddComponent<engine::Slider>();
    // Set silently and before the listener is added, so building the panel does not run
    // volumesetting.
    slider->SetValueWithoutNotify(1.0f);
    slider->onValueChanged().AddPersistentListener(panel, "volumesetting");
    panel->voulmeslider = slider;

    auto* close = MakeButton("CloseSettings", panelObject, b.menu, "BackButtonAudio");
    // Joins the sound binding that MakeButton made, so one click both plays the sound and hides
    // the panel.
    BindShow(close, b.menu, panelObject, false);
}

void BuildExitDialog(MenuBuild& b) {
    auto* dialogObject = Make("ExitDialog", b.overlayCanvas, false);
    auto* dialog = dialogObject->AddComponent<game::A_ExitDialog>();
    dialogObject->AddComponent<game::ToggleMeshInCanvas>();
    dialog->cg = dialogObject->AddComponent<engine::CanvasGroup>();
    dialog->cg->SetAlpha(0.0f);  // fades in when first shown
    b.menu->ExitDialog = dialogObject;
    MakeText("ExitQuestion", dialogObject, "Do you want to quit?");
    // These three have no SetActive binding, unlike the settings' close button; what a click does
    // is left to the dialog's own methods.
    MakeButton("YesButton", dialogObject, dialog, "YesButton");
    MakeButton("NoButton", dialogObject, dialog, "NoButton");
    MakeButton("ExitBackground", dialogObject, dialog, "DeActivate");
}

void BuildRewardCoinsPanel(MenuBuild& b) {
    auto* panel = Make("RewardCoinsPanel", b.storeCanvas, false);
    auto* live = panel->AddComponent<game::LiveStoreSetting>();
    live->Cameras = b.camera;
    live->Canvases = b.canvas;
    b.menu->RewardCoinsPanel = panel;
    b.menu->textMsgCoins = MakeText("textMsgCoins", panel, "Watch a video for 500 coins")->gameObject();
    b.menu->textMsgCoinsStore =
        MakeText("textMsgCoinsStore", panel, "Not enough coins! Watch a video for 500 coins", false)
            ->gameObject();
    // MakeButton skips the binding when its target is null, so b.wallet must be set before this
    // builder runs.
    MakeButton("WatchVideoForCoins", panel, b.wallet, "watchad");
    auto* close = MakeButton("CloseCoinsPanel", panel, b.menu, "OnPlayersInStore");
    BindShow(close, b.menu, panel, false);
}

void BuildVideo(MenuBuild& b) {
    auto* video = Make("VideoObj", b.canvas, false);
    b.menu->VideoObj = video;
    // The player is a scene root, not a child of VideoObj, so switching one on leaves the other
    // inactive.
    auto* player = MakeRoot("vPlayer", false)->AddComponent<kits::VideoPlayer>();
    player->clip = "IntroVideo";
    player->clipLength = 30.0f;
    b.menu->vPlayer = player;
}

}  // namespace content
