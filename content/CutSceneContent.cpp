/*
 * Builds the opening cut-scene and adds subtitles and typed text to story levels that already
 * exist. The opening is an inactive group of cameras, a flying figure, a subtitle label and a
 * timeline, all handed to a CutSceneManager. The timeline drives it: its signals call the
 * manager's steps, start subtitle lines and move the flyer at fixed times. The story part creates
 * no levels; it finds them through LevelsManager and hangs its own signals on their timelines. The
 * whoosh has to be registered before the opening is built, since the clip is fetched by name.
 */
#include "content/CutSceneContent.h"

#include <array>
#include <string>

#include "content/MainMenuPanels.h"
#include "content/SceneBuild.h"
#include "flow/MGameController.h"
#include "missions_npc/AutoTextTypeWriter.h"
#include "missions_npc/CutSceneManager.h"
#include "missions_npc/DialogueSubtitle.h"
#include "missions_npc/LevelsManager.h"
#include "missions_npc/MissionP1Point.h"
#include "missions_npc/StoryLevel.h"
#include "missions_npc/TimelineAutoDisable.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/PlayableDirector.h"
#include "platform/kits/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

constexpr const char* kWhoosh = "OpeningWhoosh";

// The opening's timeline, in seconds: the city shot, the rooftop, the flight, the landing.
constexpr float kRooftopAt = 4.0f;
// The rooftop shot lasts from 4 to 7 s and the flight from 7 to 11 s. The flyer's move takes
// kLandingAt - kFlightAt = 4 s, so changing either time also changes its speed.
constexpr float kFlightAt = 7.0f;
constexpr float kLandingAt = 11.0f;
// The flyer comes down out of the southern sky onto the spawn point.
const Vector3 kFlightStart{12.0f, 60.0f, -110.0f};

// One line set per story level, timed to fit its cut-scene (0.05 s a character, 1 s a line).
constexpr std::array<const char*, 9> kStorySubtitles = {
    "There he is. | Four men, all armed.",
    "Six men guard the truck. | Go.",
    "Thirty seconds. | Three men. Go.",
    "The traitor. | Don't let him run.",
    "Ten cars, each worth a fortune. | Wreck them all. | Every last one.",
    "Our suitcase. | Take it back.",
    "The box is in the pond. | Wade in.",
    "Nine men. | None of them leaves.",
    "She's inside. | Thirty seconds once you're at the door.",
};
// After the subtitle's own start has cleared its label.
constexpr float kSubtitleAt = 0.05f;

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text,
                    bool active = true) {
    auto* label = Make(name, parent, active)->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
}

GameObject* Shot(const std::string& name, GameObject* parent, const Vector3& at, const Vector3& lookAt,
                 bool active) {
    GameObject* go = Make(name, parent, active);
    // The position has to be set first, because LookAt turns the object from where it stands at
    // that moment.
    go->transform()->SetPosition(at);
    go->transform()->LookAt(lookAt);
    go->AddComponent<engine::Camera>();
    return go;
}

// The component sits on its label's own object, so hiding the label also silences the subtitle:
// Say tests for that before it starts a line.
game::DialogueSubtitle* Subtitles(GameObject* canvas) {
    auto* label = Label("Subtitle", canvas, "");
    auto* subtitle = label->gameObject()->AddComponent<game::DialogueSubtitle>();
    subtitle->dialogueText = label;
    return subtitle;
}

// The signal owns its copy of the text, since it fires long after this call has returned. A line
// that falls due while the subtitle is inactive or disabled is dropped, not kept for later.
void Say(kits::PlayableDirector& timeline, float at, game::DialogueSubtitle* subtitle, std::string lines) {
    Ref<game::DialogueSubtitle> ref = subtitle;
    timeline.AddSignal(at, [ref, lines = std::move(lines)] {
        if (ref && ref->isActiveAndEnabled())
            ref->SetTextAndPlay(lines);
    });
}

void Signal(kits::PlayableDirector& timeline, float at, game::CutSceneManager* manager,
            void (game::CutSceneManager::*step)()) {
    Ref<game::CutSceneManager> ref = manager;
    timeline.AddSignal(at, [ref, step] {
        if (ref)
            (ref.Get()->*step)();
    });
}

void BuildOpening(game::MGameController& gc) {
    auto* managerObject = Make("CutSceneManager");
    auto* manager = managerObject->AddComponent<game::CutSceneManager>();
    auto* whoosh = managerObject->AddComponent<engine::AudioSource>();
    // Otherwise the sound would start with the scene instead of when it is asked for.
    whoosh->SetPlayOnAwake(false);
    whoosh->SetClip(engine::AudioClips::Get(kWhoosh));

    // Above everything else on screen.
    auto* blackCanvas = Make("BlackPanelCanvas");
    auto* canvas = blackCanvas->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(100);
    // Starts inactive, so the screen is not black from the moment the scene is built.
    auto* black = Make("BlackPanel", blackCanvas, false)->AddComponent<engine::Image>();
    black->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    engine::RectTransform::Of(black->gameObject());
    manager->BlackPanel = black->gameObject();

    // The cut-scene is shown only when the manager plays it.
    GameObject* group = Make("CutSceneGroup", static_cast<engine::Transform*>(nullptr), false);
    manager->CutSceneGroup = group;
    // The rooftop camera, the flyer and the landing camera all aim at this point. Without a spawn
    // point it is the world origin.
    const Vector3 landing = gc.playerSpawnPoint ? gc.playerSpawnPoint->position() : Vector3{};
    // The only shot that is active inside the group, so the group opens on it. The rooftop, the
    // flyer and the landing camera start switched off.
    manager->ZeroCutScene = Shot("ZeroCutScene", group, {0.0f, 80.0f, -140.0f}, {0.0f, 0.0f, 0.0f}, true);
    manager->CutSceneAnim = Make("CutSceneAnim", group, false);
    Shot("RooftopCamera", manager->CutSceneAnim, {-30.0f, 40.0f, 40.0f}, landing, true);
    Make("RooftopFigure", manager->CutSceneAnim)->AddComponent<kits::Animator>();

    GameObject* flyer = Make("flyingChar", group, false);
    // Placed before LookAt for the same reason as in Shot. The flight then only changes the
    // position, so the figure already faces its landing point.
    flyer->transform()->SetPosition(kFlightStart);
    flyer->transform()->LookAt(landing);
    flyer->AddComponent<kits::Animator>();
    manager->flyingChar = flyer;
    manager->flyingParticles = Make("flyingParticles", flyer);
    GameObject* chase = Make("flyCamera", flyer, false);
    // As a child of the flyer this camera travels with it, 2 above and 6 behind in the flyer's own
    // axes.
    chase->transform()->SetLocalPosition({0.0f, 2.0f, -6.0f});
    chase->AddComponent<engine::Camera>();
    manager->flyCamera = chase;
    // Not a child of the flyer: it stands still, 3 above the landing point and 10 away along z,
    // and looks at that point.
    manager->flyCamera2 = Shot("flyCamera2", group, landing + Vector3{0.0f, 3.0f, -10.0f}, landing, false);

    GameObject* cutCanvas = Make("CutSceneCanvas", group);
    cutCanvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(cutCanvas);
    manager->flyingMsg = Label("flyingMsg", cutCanvas, "Flying into the city...", false)->gameObject();
    game::DialogueSubtitle* subtitle = Subtitles(cutCanvas);
    manager->SkipBtn = MakeButton("SkipBtn", cutCanvas, manager, "SkipMethod")->gameObject();

    GameObject* timelineObject = Make("OpeningTimeline", group);
    auto* timeline = timelineObject->AddComponent<kits::PlayableDirector>();
    // The timeline ends at the moment of its last signal, the landing at 11 s.
    timeline->duration = kLandingAt;
    timelineObject->AddComponent<game::TimelineAutoDisable>();
    Say(*timeline, kSubtitleAt, subtitle, "This city never sleeps. | Tonight it gets a new name.");
    Signal(*timeline, kRooftopAt, manager, &game::CutSceneManager::CutSceneSwtich);
    // Due at 4.05 s, just after the switch to the rooftop at 4 s.
    Say(*timeline, kRooftopAt + kSubtitleAt, subtitle, "The gangs run these streets... | ...not for long.");
    Signal(*timeline, kFlightAt, manager, &game::CutSceneManager::FlyPlayer);
    Ref<GameObject> flyerRef = flyer;
    // The landing point is copied into the signal, so moving the spawn point later does not change
    // the flight. The flyer is held by Ref and tested, as it may be gone when the signal fires.
    timeline->AddSignal(kFlightAt, [flyerRef, landing] {
        if (flyerRef)
            kits::Tween::Move(flyerRef->transform(), landing, kLandingAt - kFlightAt);
    });
    Signal(*timeline, kLandingAt, manager, &game::CutSceneManager::LandMethod);

    // The HUD is the parent of the on-foot controls. Without controls the opening is still built,
    // and the second entry of GameData is null.
    GameObject* hud = gc.playerControls ? gc.playerControls->transform()->parent()->gameObject() : nullptr;
    manager->GameData = {gc.playerCamera, hud};
}

/// Subtitles on every story level's cut-scene, and the file's text typed out as it opens.
void BuildStoryPresentation() {
    // The argument true includes inactive objects, here and in the searches below, so levels that
    // are switched off while the scene is built are found too.
    auto* levels = engine::Object::FindObjectOfType<game::LevelsManager>(true);
    if (!levels)
        return;
    // Levels and lines are paired by index and the shorter list ends the loop, so a tenth level
    // would get no subtitles. An empty slot is skipped without shifting the rest: with slot 1
    // empty, slot 2 still gets "Thirty seconds. | Three men. Go."
    for (std::size_t i = 0; i < levels->Levels.size() && i < kStorySubtitles.size(); ++i) {
        GameObject* root = levels->Levels[i].Get();
        if (!root)
            continue;
        if (auto* level = root->GetComponentInChildren<game::StoryLevel>(true);
            level && level->CutSceneObject) {
            auto* timeline = level->CutSceneObject->GetComponent<kits::PlayableDirector>();
            GameObject* canvas = Make("CutSceneCanvas", level->CutSceneObject.Get());
            canvas->AddComponent<engine::Canvas>();
            engine::RectTransform::Of(canvas);
            // The line is started by a signal on the level's own timeline, so a cut-scene without
            // a PlayableDirector gets no subtitle.
            if (timeline)
                Say(*timeline, kSubtitleAt, Subtitles(canvas), kStorySubtitles[i]);
        }
        if (auto* point = root->GetComponentInChildren<game::MissionP1Point>(true);
            point && point->FileObjUI) {
            for (auto* text : point->FileObjUI->GetComponentsInChildren<engine::Text>(true)) {
                // Only the text object with this name is typed out; other texts in the file's UI
                // are left as they are. The name must match the one given where that UI is built.
                if (text->gameObject()->name() == "FileText")
                    text->gameObject()->AddComponent<game::AutoTextTypeWriter>()->speed = 0.05f;
            }
        }
    }
}

}  // namespace

void RegisterCutSceneContent() {
    engine::AudioClips::Register(kWhoosh, 1.2f);
}

// The second step needs the LevelsManager to be in the scene already. If it is not, the story
// levels stay without subtitles and typed text, while the opening is not affected.
void BuildOpenWorldCutScenes(game::MGameController& gc) {
    BuildOpening(gc);
    BuildStoryPresentation();
}

}  // namespace content
