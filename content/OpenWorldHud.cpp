/*
 * Builds the open world's HUD around the objects the game controller already holds: timer, pause
 * button and dialogs, mission banner, hints, radar and speed lines. Some dialogs are made new
 * under the HUD root, others are fitted out on panels the controller supplies. BuildOpenWorldHud
 * runs the builders in turn and does nothing without playerControls, whose parent is taken as the
 * HUD root. The clip registration and the radio must come before it, since the timer fetches its
 * beep by name and the death dialogs take their music from MRadio. The cash pickups are built
 * separately.
 */
#include "content/OpenWorldHud.h"

#include <string>

#include "content/SceneBuild.h"
#include "flow/A_MMissionPassed.h"
#include "flow/AddActionScript.h"
#include "flow/DeadDialog.h"
#include "flow/DeadDialogAlternate.h"
#include "flow/DeadDialogHealth.h"
#include "flow/HideCursor.h"
#include "flow/InnerMap.h"
#include "flow/MGameController.h"
#include "flow/MOutOfTimeDialog.h"
#include "flow/MPauseDialog.h"
#include "flow/MRadio.h"
#include "flow/MapArrow.h"
#include "flow/MapCanvasController.h"
#include "flow/MapMarker.h"
#include "flow/MarkerGroup.h"
#include "flow/MediumBannerShow.h"
#include "flow/MissionFailed.h"
#include "flow/SpeedEffect.h"
#include "flow/StaminaDialog.h"
#include "flow/StaminaDialogHider.h"
#include "flow/TrackPadAnim.h"
#include "flow/UIMessageSystem.h"
#include "missions_npc/MTimer.h"
#include "missions_npc/Money.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/RewardedAdAdapter.h"

namespace content {

namespace {

using engine::GameObject;
using game::MGameController;

engine::Text* MakeText(const std::string& name, GameObject* parent, const std::string& content) {
    auto* text = Make(name, parent)->AddComponent<engine::Text>();
    text->SetText(content);
    return text;
}

/// A button named `name` whose click runs `operation` of `target`.
engine::Button* MakeButton(const std::string& name, GameObject* parent, engine::MonoBehaviour* target,
                           const std::string& operation) {
    // The target is bound without a null test, unlike in the menu's helper of the same name, so it
    // must exist.
    auto* button = Make(name, parent)->AddComponent<engine::Button>();
    button->onClick().AddPersistentListener(target, operation);
    return button;
}

/// A dialog's full-screen background: it takes the taps meant for the HUD beneath.
void Cover(GameObject* panel) {
    auto* rect = engine::RectTransform::Of(panel);
    // Anchors at opposite corners with no extra size stretch the panel over its parent: in a
    // parent 1280 wide the width is 1280 * (1 - 0) + 0 = 1280.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<engine::Image>()->SetSprite("DialogBackground");
}

GameObject* MakePanel(const std::string& name, GameObject* parent, float alpha) {
    // Created inactive, so the cover takes no taps until the dialog is opened.
    auto* panel = Make(name, parent, false);
    Cover(panel);
    panel->AddComponent<engine::CanvasGroup>()->SetAlpha(alpha);
    return panel;
}

void BuildTimer(MGameController& gc) {
    game::MTimer* timer = gc.timer;
    GameObject* object = timer->gameObject();
    auto* text = object->transform()->Find("mission_time_text");
    // The text is looked up by its exact object name; if that child is missing the field becomes
    // null and the timer has no display.
    timer->mission_time_text = text ? text->gameObject()->GetComponent<engine::Text>() : nullptr;
    auto* beep = Make("beepAudioSource", object)->AddComponent<engine::AudioSource>();
    beep->SetPlayOnAwake(false);
    // Looping without play on awake: the beep waits for code to start it and then repeats until it
    // is stopped.
    beep->SetLoop(true);
    beep->SetClip(engine::AudioClips::Get("TimerBeep"));
    timer->beepAudioSource = beep;
}

GameObject* BuildPauseDialog(GameObject* hud) {
    auto* panel = MakePanel("PauseDialog", hud, 1.0f);
    auto* dialog = panel->AddComponent<game::MPauseDialog>();
    // MakePanel has already added the group, so it is fetched here rather than added a second
    // time.
    dialog->cGroup = panel->GetComponent<engine::CanvasGroup>();
    panel->AddComponent<game::MediumBannerShow>();
    MakeText("PauseTitle", panel, "Paused");
    MakeButton("ResumeBtn", panel, dialog, "ResumeGam");
    MakeButton("PauseCloseBtn", panel, dialog, "CloseDialog");
    MakeButton("PauseRestartBtn", panel, dialog, "Restart");
    MakeButton("PauseHomeBtn", panel, dialog, "GoHome");
    auto* slider = Make("VolumeSlider", panel)->AddComponent<engine::Slider>();
    // Shows the stored volume, or full volume when nothing is stored, without running ChangeVolume
    // during the build.
    slider->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat("volume", 1.0f));
    engine::Ref<game::MPauseDialog> ref = dialog;
    // The slider's new value arrives as v and goes straight on to the dialog; the Ref guards
    // against a dialog already destroyed.
    slider->onValueChanged().AddPersistentListener(dialog, "ChangeVolume", [ref](float v) {
        if (ref)
            ref->ChangeVolume(v);
    });
    return panel;
}

void BuildOutOfTimeDialog(MGameController& gc) {
    // The panel belongs to the controller, so MakePanel is not used and its active state is left
    // as it was.
    GameObject* panel = gc.outOfTimeDialog;
    Cover(panel);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // Starts fully transparent, so activating the panel is not enough to see it; the alpha has to
    // be raised through cGroup.
    group->SetAlpha(0.0f);
    auto* dialog = panel->AddComponent<game::MOutOfTimeDialog>();
    dialog->cGroup = group;
    panel->AddComponent<game::MissionFailed>();
    panel->AddComponent<game::MediumBannerShow>();
    MakeText("OutOfTimeTitle", panel, "Time's up!");
    // More time: the button records the reward kind and its ad adapter asks for the video.
    auto* more = MakeButton("GetMoreTime", panel, dialog, "GetMoreTime");
    auto* adapter = more->gameObject()->AddComponent<game::RewardedAdAdapter>();
    adapter->PlacementName = "OutOfTime";
    more->onClick().AddPersistentListener(adapter, "CallRewardedAd");
    // The second half of the chain: the click asks for the video, and its completion comes back to
    // the dialog through this event.
    adapter->OnRewardComplete.AddPersistentListener(dialog, "OnRewardedAdCompleted");
    MakeButton("OutOfTimeCloseBtn", panel, dialog, "CloseDialog");
    MakeButton("OutOfTimeRestartBtn", panel, dialog, "Restart");
    MakeButton("OutOfTimeHomeBtn", panel, dialog, "GoHome");
}

// Shared by both death dialogs. Dialog must be a component with cGroup and GpMusic fields that
// answers to the four operations bound below. The prefix keeps object names apart, for instance
// DeadReviveBtn and DeadHealthReviveBtn. The dialog is returned so the caller can set fields that
// just one type has.
template <class Dialog>
Dialog* BuildDeathDialog(GameObject* panel, const std::string& prefix, GameObject* music,
                         const std::string& title) {
    Cover(panel);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* dialog = panel->AddComponent<Dialog>();
    dialog->cGroup = group;
    // May be null when the scene has no radio.
    dialog->GpMusic = music;
    panel->AddComponent<game::MediumBannerShow>();
    MakeText(prefix + "Title", panel, title);
    MakeButton(prefix + "ReviveBtn", panel, dialog, "RefillHealth");
    MakeButton(prefix + "CloseBtn", panel, dialog, "CloseDialog");
    MakeButton(prefix + "RestartBtn", panel, dialog, "Restart");
    MakeButton(prefix + "HomeBtn", panel, dialog, "GoHome");
    return dialog;
}

void BuildStaminaDialog(MGameController& gc, GameObject* hud) {
    // Made at full alpha, so activating the panel is enough to show it.
    auto* panel = MakePanel("StaminaDialog", hud, 1.0f);
    auto* dialog = panel->AddComponent<game::StaminaDialog>();
    panel->AddComponent<game::StaminaDialogHider>()->diloag = gc.IntervalPanel;
    MakeText("StaminaTitle", panel, "Out of stamina");
    MakeButton("StaminaVideoBtn", panel, dialog, "WatchVideo");
    MakeButton("StaminaCloseBtn", panel, dialog, "ClosePanel");
}

void BuildMissionPassed(MGameController& gc) {
    GameObject* banner = gc.missionCompleteDialog;
    engine::RectTransform::Of(banner);
    auto* passed = banner->AddComponent<game::A_MMissionPassed>();
    auto* title = Make("missionPassedText", banner);
    title->AddComponent<engine::Text>()->SetText("MISSION PASSED");
    // The group sits on the title alone, so its alpha leaves the reward text, a sibling under the
    // banner, unaffected.
    passed->missionPassedText = title->AddComponent<engine::CanvasGroup>();
    passed->missionPassedText->SetAlpha(0.0f);
    passed->rewardText = MakeText("rewardText", banner, "");
}

void BuildMessagesAndHints(MGameController& gc, GameObject* hud) {
    auto* box = Make("UIMessageSystem", hud)->AddComponent<game::UIMessageSystem>();
    box->message = {"Find a dealer on the radar to start a mission.",
                    "Reach the marker before the countdown runs out.",
                    "Tap the action button to get into a car."};
    box->bgPanel = Make("MessageBg", hud, false);
    box->dialogText = MakeText("MessageText", box->bgPanel, "");
    // Both the background and the text inside it are off, so both must be switched on before a
    // message can be read.
    box->dialogText->gameObject()->SetActive(false);

    auto* hint = Make("TrackPadHint", gc.playerControls);
    // The picture starts hidden, while the script sits on its active parent and can therefore run
    // before the picture shows.
    auto* anim = Make("TrackPadHintAnim", hint, false);
    anim->AddComponent<engine::Image>()->SetSprite("SwipeHint");
    hint->AddComponent<game::TrackPadAnim>()->anim = engine::RectTransform::Of(anim);

    // The action button is optional; without it the rest of the HUD is still built.
    if (gc.ActionBtn)
        gc.ActionBtn->AddComponent<game::AddActionScript>()->actionButton = gc.ActionBtn;
}

void BuildRadar(MGameController& gc) {
    // Falls back to the on-foot controls when there is no separate minimap object; the radar then
    // shows and hides with them.
    GameObject* parent = gc.NewMinimap ? gc.NewMinimap.Get() : gc.playerControls.Get();
    auto* radar = Make("MiniMap [Circle]", parent);
    engine::RectTransform::Of(radar)->SetSizeDelta({220, 220});
    auto* controller = radar->AddComponent<game::MapCanvasController>();
    // The radar reaches 40 m: the editor's distance of 10 at a scale of 4.
    controller->scale = 4.0f;
    // The cast gives the null parent a type, which selects the overload of Make that takes a
    // Transform. The object thus has no parent and does not move with the HUD.
    controller->mini_map_cam = Make("mini_map_cam", static_cast<engine::Transform*>(nullptr))->transform();

    auto* inner = Make("InnerMap", radar);
    engine::RectTransform::Of(inner)->SetSizeDelta({200, 200});
    inner->AddComponent<engine::Image>()->SetSprite("RadarDisc");
    inner->AddComponent<game::InnerMap>();
    // The group is a child of the disc, so markers placed in it follow the disc when it moves or
    // turns.
    auto* group = Make("MarkerGroup", inner);
    engine::RectTransform::Of(group);
    group->AddComponent<game::MarkerGroup>();

    // A child of the radar rather than of the disc, so turning the disc does not turn the arrow.
    auto* arrow = Make("MapArrow", radar);
    engine::RectTransform::Of(arrow)->SetSizeDelta({16, 16});
    arrow->AddComponent<engine::Image>()->SetSprite("PlayerArrow");
    arrow->AddComponent<game::MapArrow>();
}

void BuildSpeedLines(MGameController& gc) {
    // The lines hang on the camera, so without one there is nothing to build.
    if (!gc.vktCamera)
        return;
    auto* lines = Make("SpeedLines", gc.vktCamera->gameObject());
    auto* effect = lines->AddComponent<game::SpeedEffect>();
    for (int i = 1; i <= 3; ++i) {
        auto* line = Make("SpeedLine (" + std::to_string(i) + ")", lines);
        // Spreads the lines evenly to both sides: i = 1, 2, 3 gives x = -2, 0, 2, each 1 up and 10
        // ahead in the camera's space.
        line->transform()->SetLocalPosition({static_cast<float>(i - 2) * 2.0f, 1.0f, 10.0f});
        effect->lines.emplace_back(line->transform());
    }
}

}  // namespace

void RegisterOpenWorldHud() {
    // BuildTimer fetches this clip by name, so the registration must run before the HUD is built.
    engine::AudioClips::Register("TimerBeep", 0.5f);
}

void BuildOpenWorldHud(MGameController& gc) {
    // The dialogs go under this parent rather than under playerControls, so they can stay visible
    // when the on-foot controls are hidden. The parent must exist whenever playerControls does.
    GameObject* hud = gc.playerControls ? gc.playerControls->transform()->parent()->gameObject() : nullptr;
    if (!hud)
        return;
    BuildTimer(gc);

    auto* crossHair = Make("crossHair", gc.playerControls);
    crossHair->AddComponent<engine::Image>()->SetSprite("Crosshair");
    // The crosshair shows with the on-foot controls and hides with the car's.
    gc.playerControls->AddComponent<game::HideCursor>()->crossHair = crossHair;
    if (gc.carController) {
        auto* inCar = gc.carController->AddComponent<game::HideCursor>();
        // Set just for the car's controls; the component on playerControls keeps its default.
        inCar->hideCursor = true;
        inCar->crossHair = crossHair;
    }

    GameObject* pause = BuildPauseDialog(hud);
    // Sits under the on-foot controls, so it disappears with them, while the dialog it opens does
    // not.
    auto* pauseBtn = Make("PauseBtn", gc.playerControls)->AddComponent<engine::Button>();
    engine::Ref<GameObject> pauseRef = pause;
    // The dialog component serves as the listener's target, but the work is done by the closure,
    // which activates the whole panel object.
    pauseBtn->onClick().AddPersistentListener(pause->GetComponent<game::MPauseDialog>(), "SetActive",
                                              [pauseRef] {
                                                  if (pauseRef)
                                                      pauseRef->SetActive(true);
                                              });

    BuildOutOfTimeDialog(gc);
    // The search includes inactive objects, since the radio panel may be closed while the HUD is
    // built.
    auto* radio = engine::Object::FindObjectOfType<game::MRadio>(true);
    GameObject* music = radio ? radio->GpMusic.Get() : nullptr;
    BuildDeathDialog<game::DeadDialog>(gc.deadDialog, "Dead", music, "Wasted");
    auto* health =
        BuildDeathDialog<game::DeadDialogHealth>(gc.DeadDilogOnHealth, "DeadHealth", music, "Wasted");
    // Just the health variant has this field, so it is set on the returned dialog rather than in
    // the shared template.
    health->Atrribute_Monitor_Obj = gc.HealthAttributeManager;
    // The component gets its own object and refers to the controller's dialog, so it does not
    // depend on that panel being active.
    auto* alternate = Make("DeadDialogAlternate", hud)->AddComponent<game::DeadDialogAlternate>();
    alternate->deadDialog = gc.deadDialog;
    BuildStaminaDialog(gc, hud);

    BuildMissionPassed(gc);
    BuildMessagesAndHints(gc, hud);
    BuildRadar(gc);
    BuildSpeedLines(gc);
}

void BuildOpenWorldPickups(MGameController& gc) {
    (void)gc;
    // A scene root, so the pickups need nothing from the HUD and are unaffected when it is hidden.
    auto* pickups = MakeRoot("CashPickups");
    const engine::Vector3 places[] = {{24.0f, 0.5f, -30.0f}, {12.0f, 0.5f, -8.0f}, {-20.0f, 0.5f, -40.0f}};
    int n = 0;
    for (const auto& place : places) {
        // The counter is raised before use, so the names run from Money (1) to Money (3).
        auto* cash = Make("Money (" + std::to_string(++n) + ")", pickups);
        cash->transform()->SetPosition(place);
        auto* box = cash->AddComponent<engine::BoxCollider>();
        // With the object at a height of 0.5, a box 1 high centred on it reaches from 0 to 1.
        box->SetSize({1.0f, 1.0f, 1.0f});
        // As a trigger the box reports contact without blocking the way, so the player can walk
        // into the cash.
        box->SetIsTrigger(true);
        cash->AddComponent<game::Money>();
        cash->AddComponent<game::MapMarker>()->markerSprite = "money";
    }
}

}  // namespace content
