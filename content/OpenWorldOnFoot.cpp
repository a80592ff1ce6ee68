/*
 * Builds what the player uses on foot in the open world: guns, stamina, powers, skateboard, pond
 * and drone. The builders create game objects, add components and store the results in
 * MGameController's fields, so the controller has to exist with its cameras, playerControls and
 * HUD before BuildOpenWorldOnFoot runs. AddOnFootParts needs no controller and equips one
 * character at a time. RegisterOnFootContent comes before both, because they fetch the clips by
 * the keys it registers. Callbacks that can outlive the object they act on hold an engine::Ref and
 * test it before use.
 */
#include "content/OpenWorldOnFoot.h"

#include <string>

#include "content/Layers.h"
#include "content/SceneBuild.h"
#include "flow/MGameController.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/EquipUnequip.h"
#include "platform/kits/Gun.h"
#include "platform/kits/ItemSetManager.h"
#include "platform/kits/PlayableDirector.h"
#include "platform/kits/QD_DroneCamera.h"
#include "platform/kits/UnderwaterEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player_vehicles/DroneCameraController.h"
#include "player_vehicles/DroneSetup.h"
#include "player_vehicles/Equip.h"
#include "player_vehicles/FireBallHandler.h"
#include "player_vehicles/FireRocket.h"
#include "player_vehicles/MSniperRifle.h"
#include "player_vehicles/RewardedPowerHandler.h"
#include "player_vehicles/SkateParticles.h"
#include "player_vehicles/SkateTrigger.h"
#include "player_vehicles/SkatingController.h"
#include "player_vehicles/SpiritBombHandler.h"
#include "player_vehicles/StaminaController.h"
#include "player_vehicles/SwimParticlesEnabler.h"
#include "player_vehicles/UltiHandler.h"
#include "player_vehicles/WaterTrigger.h"
#include "player_vehicles/WeaponChangeController.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::MGameController;

// Clip keys shared by registration and lookup, so that the two ends can't drift apart in spelling.
constexpr const char* kSkateRolling = "SkateRolling";
constexpr const char* kUnderwater = "UnderwaterAmbience";

/// What the power blasts reach: people and enemies, never the player.
constexpr int kBlastLayers = (1 << Layers::kPedestrian) | (1 << Layers::kEnemy);
/// What sets a fireball off: people, enemies, cars and buildings.
constexpr int kDetonateLayers =
    kBlastLayers | (1 << Layers::kTrafficVehicle) | (1 << Layers::kBuildingHouses);

// An empty object that serves as a position. `local` is relative to the parent, so the point
// travels with the rig, camera or drone it hangs on.
Transform* Point(const std::string& name, GameObject* parent, const Vector3& local, bool active = true) {
    Transform* t = Make(name, parent, active)->transform();
    t->SetLocalPosition(local);
    return t;
}

// The click is tied to the target by the operation's name, a plain string the compiler doesn't
// check: renaming the method on the target means changing the string here too.
engine::Button* Button(const std::string& name, GameObject* parent, engine::MonoBehaviour* target,
                       const std::string& operation, bool active = true) {
    auto* button = Make(name, parent, active)->AddComponent<engine::Button>();
    button->onClick().AddPersistentListener(target, operation);
    return button;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text,
                    bool active = true) {
    auto* label = Make(name, parent, active)->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
}

// A weapon's number is its index in itemSets: 0 MP5, 1 AssaultRifle, 2 SniperRifle, 3 empty hands,
// 4 Pistol. The order of the calls below sets these numbers, and BuildWeaponIcon lists its sprites
// in the same order, so change both together.
void AddGuns(GameObject& character) {
    auto* items = character.AddComponent<kits::ItemSetManager>();
    character.AddComponent<kits::EquipUnequip>();
    character.AddComponent<game::Equip>();
    auto* hands = Make("Items", character.transform());
    // Each gun's muzzle at shoulder height on the body's axis.
    auto gun = [&](const std::string& name, float damage, float range, float interval, int clip) {
        // The gun starts inactive, so a new character has none showing until an item set is
        // switched on.
        GameObject* item = Make(name, hands, false);
        item->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
        auto* shooter = item->AddComponent<kits::Gun>();
        // Read before the append below, so the size is the index this gun is about to take: 0 for
        // the first, and 4 for the pistol because the empty set counts as well.
        shooter->itemSetIndex = static_cast<int>(items->itemSets.size());
        shooter->damage = damage;
        shooter->range = range;
        shooter->fireInterval = interval;
        shooter->clipSize = clip;
        // The clip starts full, so the first shots need no reload.
        shooter->clipAmmo = clip;
        items->itemSets.emplace_back(item);
        return item;
    };
    // Damage divided by interval compares the guns in steady fire, reloads left out: 100 for the
    // MP5, 200 for the assault rifle, about 83 for the sniper rifle and about 57 for the pistol.
    gun("MP5", 25.0f, 100.0f, 0.25f, 12);
    gun("AssaultRifle", 30.0f, 120.0f, 0.15f, 30);
    GameObject* sniper = gun("SniperRifle", 100.0f, 300.0f, 1.2f, 5);
    auto* rifle = sniper->AddComponent<game::MSniperRifle>();
    // The renderer has a child object to itself, so it can be hidden while the gun object and its
    // components stay on.
    rifle->sniperRenderer = Make("sniperRenderer", sniper)->AddComponent<engine::SkinnedMeshRenderer>();
    items->itemSets.emplace_back();  // set 3: nothing in hand
    gun("Pistol", 20.0f, 60.0f, 0.35f, 8);
}

// Connects one StaminaController to three things: the dialog already on the HUD, a filler bar and
// the sprint button it makes itself.
void BuildStamina(MGameController& gc, GameObject* hud) {
    auto* stamina = Make("StaminaController", hud)->AddComponent<game::StaminaController>();
    // The dialog is found by name among the HUD's direct children, so it must have been built by
    // now. Without one, StaminaPanel keeps its default value.
    for (Transform* child : hud->transform()->children()) {
        if (child->name() == "StaminaDialog")
            stamina->StaminaPanel = child->gameObject()->GetComponent<engine::CanvasGroup>();
    }
    auto* bar = Make("StaminaFiller", gc.playerControls)->AddComponent<engine::Image>();
    bar->SetSprite("StaminaBar");
    // A full bar to begin with; 1 is the whole width of the fill range from 0 to 1.
    bar->SetFillAmount(1.0f);
    stamina->StaminaFiller = bar;
    // The sprint button: held, it drains (the drain runs only with the flag set); let go, it refills.
    auto* run = Make("RunButton", gc.playerControls);
    run->AddComponent<engine::Image>()->SetSprite("RunButton");
    stamina->RunButton = run;
    auto* press = run->AddComponent<engine::EventTrigger>();
    // The button sits under playerControls and the controller under the HUD, so either could go
    // first. The Ref turns a press after the controller's end into a no-op.
    engine::Ref<game::StaminaController> ref = stamina;
    press->Add(engine::EventTriggerType::PointerDown, [ref] {
        if (!ref)
            return;
        // The refill is stopped before the drain starts, so the two don't work against each other,
        // and the flag is raised before StartUsingStamina because the drain depends on it.
        ref->StopLoadingStaminaMethod();
        ref->IsStaminaLoadAgain = true;
        ref->StartUsingStamina();
    });
    press->Add(engine::EventTriggerType::PointerUp, [ref] {
        if (!ref)
            return;
        // The press in reverse: the drain ends and its flag drops before the refill begins. A
        // quick tap therefore still leaves the controller refilling.
        ref->StopUsingStamina();
        ref->IsStaminaLoadAgain = false;
        ref->StartLoadingStaminaMethod();
    });
}

void BuildWeaponIcon(MGameController& gc) {
    auto* icon =
        Make("WeaponChangeController", gc.playerControls)->AddComponent<game::WeaponChangeController>();
    // One name for each item set, in AddGuns's order. "WeaponNone" holds place 3 for the empty
    // hands; leaving it out would shift the pistol's icon from 4 to 3.
    icon->weapons = {"WeaponMP5", "WeaponAssaultRifle", "WeaponSniperRifle", "WeaponNone", "WeaponPistol"};
    icon->img = Make("img", icon->gameObject())->AddComponent<engine::Image>();
}

// Builds three power buttons and the video offer around one RewardedPowerHandler. The panel object
// starts inactive, so the handler isn't running while its fields are still being filled.
void BuildPowerPanel(MGameController& gc, GameObject* hud) {
    auto* panelObject = Make("PowerPanel", gc.playerControls, false);
    auto* panel = panelObject->AddComponent<game::RewardedPowerHandler>();
    panel->ButtonCallMGameController = gc.transform();
    engine::Ref<game::RewardedPowerHandler> ref = panel;
    for (int i = 0; i < 3; ++i) {
        auto* button = Make("PowerUpB_" + std::to_string(i), panelObject)->AddComponent<engine::Button>();
        // `i` is captured by value, so each button passes its own index: the second one calls
        // ShowRewardedAd(1). A reference would dangle once the loop is over.
        button->onClick().AddPersistentListener(panel, "ShowRewardedAd", [ref, i] {
            if (ref)
                ref->ShowRewardedAd(i);
        });
        // The button's index is also its slot in PowerUps, so the handler can go from the number
        // it receives to the matching button, badge and count.
        game::ButtonPowerup& power = panel->PowerUps[static_cast<std::size_t>(i)];
        power.PowerUpB = button;
        auto* badge = Make("Ads", button->gameObject(), false);
        badge->AddComponent<engine::Image>()->SetSprite("WatchVideoBadge");
        power.Ads = badge->transform();
        power.Count = Label("Count", button->gameObject(), "0");
    }
    // The offer hangs on the HUD and not on the panel, so hiding the power buttons doesn't hide an
    // open offer.
    auto* offer = Make("RewardPanel", hud, false);
    offer->AddComponent<engine::Image>()->SetSprite("DialogBackground");
    Label("RewardTitle", offer, "Watch a video for more power");
    Button("PowerWatchBtn", offer, panel, "WatchRewardedAd");
    engine::Ref<GameObject> offerRef = offer;
    // Closing is done by the callback, which just hides the offer and makes no call on the
    // handler.
    Make("PowerRewardCloseBtn", offer)
        ->AddComponent<engine::Button>()
        ->onClick()
        .AddPersistentListener(panel, "Close", [offerRef] {
            if (offerRef)
                offerRef->SetActive(false);
        });
    panel->RewardPanel = offer;
    // Switched on last, when the buttons, the badges and RewardPanel are all in place for the
    // handler's start.
    panelObject->SetActive(true);
}

/// An inactive effect template the scene controller copies.
GameObject* Effect(const std::string& name, GameObject* parent) {
    GameObject* effect = Make(name, parent, false);
    // Nothing plays while the template is inactive; a copy begins to emit once it is switched on.
    effect->AddComponent<engine::ParticleSystem>()->playOnAwake = true;
    return effect;
}

// Fills the controller's effect fields with templates kept under one root. The explosion gets no
// field of its own: it reaches the scene through the fireball handlers, so it has to be made
// before them.
void BuildEffectTemplates(MGameController& gc) {
    auto* effects = MakeRoot("PowerEffects");
    gc.SuperPower1Start = Effect("SuperPower1Start", effects)->transform();
    gc.SuperPower1End = Effect("SuperPower1End", effects)->transform();
    gc.PowerUp = Effect("PowerUp", effects)->transform();
    GameObject* explosion = Effect("FireBallExplosion", effects);

    // Two masks with different jobs: Explodelayer also contains cars and buildings, while
    // ExplosionTriggerLayers has people and enemies only. A ball can thus go off against a house
    // without the house counting among the blast's targets. Gravity is off so that the ball keeps
    // its height in flight.
    auto fireball = [&](const std::string& name) {
        GameObject* ball = Effect(name, effects);
        auto* body = ball->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(1.0f);
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* handler = ball->AddComponent<game::FireBallHandler>();
        handler->zSpeed = 8.0f;
        handler->Explosion = explosion->transform();
        handler->Explodelayer = kDetonateLayers;
        handler->radius = 6.0f;
        handler->ExplosionTriggerLayers = kBlastLayers;
        return ball->transform();
    };
    gc.FireBall = fireball("FireBall");
    // Same body, speed and radius as FireBall. To make the two differ, the numbers have to become
    // parameters of the lambda.
    gc.BigBang = fireball("BigBang");

    // A kinematic trigger, unlike the fireballs: contacts don't push it and it passes through what
    // it overlaps. Both of its masks are kBlastLayers, so cars and buildings are left out of what
    // sets it off.
    GameObject* spirit = Effect("SuperPower3Start", effects);
    spirit->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* trigger = spirit->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(1.5f);
    trigger->SetIsTrigger(true);
    auto* bomb = spirit->AddComponent<game::SpiritBombHandler>();
    bomb->zSpeed = 12.0f;
    bomb->DelayMove = 0.5f;
    bomb->Explodelayer = kBlastLayers;
    bomb->radius = 5.0f;
    bomb->ExplosionTriggerLayers = kBlastLayers;
    gc.SuperPower3Start = spirit->transform();
    gc.SuperPower3Aura = Effect("SuperPower3Aura", effects)->transform();

    gc.ExplosionTriggerLayers = kBlastLayers;
    gc.shootAngleLow = -10.0f;
    gc.shootAngleHigh = 10.0f;
}

/// A power animation: a timeline the rig's animator plays when its trigger fires.
kits::PlayableDirector* PowerTimeline(GameObject* rig, kits::Animator* animator, const std::string& trigger,
                                      float duration) {
    // The director gets a child object named after its trigger, so one rig can carry several
    // timelines side by side.
    auto* director = Make(trigger, rig)->AddComponent<kits::PlayableDirector>();
    director->playOnAwake = false;
    director->duration = duration;
    engine::Ref<kits::PlayableDirector> ref = director;
    // All the timelines of a rig listen to the same animator and hear each other's triggers; the
    // name comparison picks the right one. `trigger` is copied into the listener because the
    // parameter is a reference that may be gone when the animator fires.
    animator->AddTriggerListener(director, [ref, trigger](std::string_view fired) {
        if (ref && fired == trigger)
            ref->Play();
    });
    return director;
}

// Puts a method call on the timeline at `time`, which should lie within the timeline's duration.
// The call goes to the rig by name, and DontRequireReceiver lets it pass quietly when no component
// there has such a method.
void Event(kits::PlayableDirector* timeline, GameObject* rig, float time, const std::string& method) {
    engine::Ref<GameObject> ref = rig;
    timeline->AddSignal(time, [ref, method] {
        if (ref)
            ref->SendMessage(method, engine::SendMessageOptions::DontRequireReceiver);
    });
}

// Builds one character's inactive rig: hand effects, spawn points and three timelines. Index 0
// fills the controller's plain fields, any other index the p2 fields, so a third rig would
// overwrite the second one's points.
void BuildPowerRig(MGameController& gc, int index, const std::string& character) {
    const std::string p2 = index == 0 ? "" : "p2";
    auto* rig = MakeRoot("PowerRig_" + character, false);
    auto* animator = rig->AddComponent<kits::Animator>();
    rig->AddComponent<game::UltiHandler>();
    Make("Model", rig);
    // These points carry particles and start hidden, so switching one on is what shows its effect.
    auto hand = [&](const std::string& name, const Vector3& local) {
        Transform* t = Point(name + p2, rig, local, false);
        t->gameObject()->AddComponent<engine::ParticleSystem>()->playOnAwake = true;
        return t;
    };
    Transform* power1Hand = hand("SuperPower1Hand", {0.4f, 1.3f, 0.3f});
    Transform* left = hand("EffectHandLeft", {-0.4f, 1.3f, 0.3f});
    Transform* right = hand("EffectHandRight", {0.4f, 1.3f, 0.3f});
    // The throw points are bare positions and stay active. They lie 0.3 further forward and 0.1
    // higher than the hand effects, which starts a thrown ball clear of the body.
    Transform* throwLeft = Point("HandLeft" + p2, rig, {-0.4f, 1.4f, 0.6f});
    Transform* throwRight = Point("HandRight" + p2, rig, {0.4f, 1.4f, 0.6f});
    Transform* bigBang = Point("BigBangSpawnPoint" + p2, rig, {0.0f, 1.5f, 1.0f});
    Transform* spirit = Point("SuperPower3SpawnPoint" + p2, rig, {0.0f, 1.6f, 1.2f});
    if (index == 0) {
        gc.SuperPower1Hand = power1Hand;
        gc.EffectHandLeft = left;
        gc.EffectHandRight = right;
        gc.HandLeft = throwLeft;
        gc.HandRight = throwRight;
        gc.BigBangSpawnPoint = bigBang;
        gc.SuperPower3SpawnPoint = spirit;
    } else {
        gc.SuperPower1Handp2 = power1Hand;
        gc.EffectHandLeftp2 = left;
        gc.EffectHandRightp2 = right;
        gc.HandLeftp2 = throwLeft;
        gc.HandRightp2 = throwRight;
        gc.BigBangSpawnPointp2 = bigBang;
        gc.SuperPower3SpawnPointp2 = spirit;
    }

    // No signals are put on this timeline here, so the returned director isn't kept.
    PowerTimeline(rig, animator, "power1", 2.4f);
    auto* charge = PowerTimeline(rig, animator, "power4", 2.4f);
    Event(charge, rig, 0.3f, "UltiStartEffect");
    Event(charge, rig, 1.6f, "UltiEndEffect");
    // The whole sequence fits into the 2.4 duration: charge at 0.2, left ball at 0.6, right ball
    // at 0.9, the big one at 1.3, end of the charge at 1.7 and the explosion at 2.0. When
    // shortening the duration, move the late signals too.
    auto* ultimate = PowerTimeline(rig, animator, "power6", 2.4f);
    Event(ultimate, rig, 0.2f, "UltiStartEffect");
    Event(ultimate, rig, 0.6f, "SpawnLeftHandFireBall");
    Event(ultimate, rig, 0.9f, "SpawnRightHandFireBall");
    Event(ultimate, rig, 1.3f, "SpawnBigBang");
    Event(ultimate, rig, 1.7f, "UltiEndEffect");
    engine::Ref<MGameController> gcRef = &gc;
    // CallExplosion belongs to the controller and not to a component on the rig, so it is called
    // directly instead of through Event.
    ultimate->AddSignal(2.0f, [gcRef] {
        if (gcRef)
            gcRef->CallExplosion();
    });
    // The place in abilityholder comes from the order of the calls and not from `index`, so the
    // rigs must be built in index order for the two to agree.
    gc.abilityholder.emplace_back(rig);
}

// Sets up the way onto the skateboard: the board's trigger gets the hidden button, the button
// opens the dialog, and the dialog's button asks for the video.
void BuildSkate(MGameController& gc, GameObject* world, GameObject* hud) {
    auto* button = Button("SkateButton", gc.playerControls, &gc, "OpenSkateDilog", false);
    gc.adsText = Label("adsText", button->gameObject(), "AD")->gameObject();
    gc.skateMessage = Label("skateMessage", gc.playerControls, "Step on the skateboard", false)->gameObject();
    auto* dialog = Make("SkateDilog", hud, false);
    dialog->AddComponent<engine::Image>()->SetSprite("DialogBackground");
    Button("SkateVideoBtn", dialog, &gc, "WatchVideo_SkateDrive");
    gc.SkateDilog = dialog;

    auto* board = Make("Skateboard", world);
    board->transform()->SetPosition({16.0f, 0.0f, -30.0f});
    // The centre is half the height, so the box stands on the ground from y 0 to 1. It covers x
    // 15.2 to 16.8 and z -30.8 to -29.2.
    auto* area = board->AddComponent<engine::BoxCollider>();
    area->SetSize({1.6f, 1.0f, 1.6f});
    area->SetCenter({0.0f, 0.5f, 0.0f});
    area->SetIsTrigger(true);
    board->AddComponent<game::SkateTrigger>()->SkateButton = button->gameObject();
    Make("Model", board);

    // The particles hang on the player's camera and so stay in view as it moves. Without a camera
    // this part is skipped and the board still works as built above.
    if (gc.playerCamera) {
        auto* particles = gc.playerCamera->AddComponent<game::SkateParticles>();
        for (const char* name : {"SkateSpeedLines", "SkateDust"})
            particles->particleEffects.emplace_back(
                Make(name, gc.playerCamera)->AddComponent<engine::ParticleSystem>());
    }
}

// Builds the pond out of two boxes at one position: a low one that notices a wading player, and a
// taller one for the camera's underwater effect.
void BuildWater(MGameController& gc, GameObject* world, GameObject* hud) {
    const Vector3 pond{32.0f, 0.0f, -34.0f};
    // BuildOpenWorldProps looks this object up by its exact name as a child of `world`; a new name
    // or parent here would leave the pond without its surface.
    auto* water = Make("Water (1)", world);
    water->SetTag("Water");
    water->transform()->SetPosition(pond);
    auto* volume = water->AddComponent<engine::BoxCollider>();
    // Reaches from y 0 to 1.2, over x 26 to 38 and z -40 to -28.
    volume->SetSize({12.0f, 1.2f, 12.0f});
    volume->SetCenter({0.0f, 0.6f, 0.0f});
    volume->SetIsTrigger(true);
    water->AddComponent<game::WaterTrigger>();

    // Deep enough to take the camera behind a wading player.
    auto* underwater = Make("UnderwaterVolume", world);
    underwater->transform()->SetPosition(pond);
    auto* space = underwater->AddComponent<engine::BoxCollider>();
    space->SetSize({12.0f, 3.0f, 12.0f});
    space->SetCenter({0.0f, 1.0f, 0.0f});
    space->SetIsTrigger(true);
    // Starts disabled and so raises no trigger events, which leaves those to the wading volume.
    // The effect is given the collider below as its waterCollider.
    space->SetEnabled(false);

    // What follows lives on the player's camera. Without one the pond is still there to wade in,
    // but has no underwater view or sound.
    if (!gc.Camera_Player)
        return;
    GameObject* cameraSide = gc.Camera_Player->gameObject();
    auto* sound = cameraSide->AddComponent<engine::AudioSource>();
    sound->SetPlayOnAwake(false);
    sound->SetLoop(true);
    auto* effect = cameraSide->AddComponent<kits::UnderwaterEffect>();
    // The clip goes to the effect, while the source on the same object is only set to loop and to
    // stay silent at the start.
    effect->m_AmbientAudioClip = engine::AudioClips::Get(kUnderwater);
    effect->waterCollider = space;
    auto* doom = Make("underWaterDoom", hud, false);
    doom->AddComponent<engine::Image>()->SetSprite("UnderwaterTint");
    effect->underWaterDoom = doom;
}

// Puts the drone's camera, model and controls under DroneFullSetup, so one switch on that object
// shows or hides the whole mode. Without the object there is no DroneBtn either, and the mode
// can't be entered.
void BuildDroneMode(MGameController& gc) {
    if (!gc.DroneFullSetup)
        return;
    GameObject* setupObject = gc.DroneFullSetup;
    auto* setup = setupObject->AddComponent<game::DroneSetup>();

    auto* cameraObject = Make("Drone_New_Camera", setupObject);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<kits::QD_DroneCamera>();
    auto* free = cameraObject->AddComponent<game::DroneCameraController>();
    // The flight box is 280 by 280 around the world's origin, with heights from 3 to 60, which
    // keeps the camera off the ground.
    free->minX = free->minZ = -140.0f;
    free->maxX = free->maxZ = 140.0f;
    free->minY = 3.0f;
    free->maxY = 60.0f;
    gc.Drone_New_Camera = cameraObject;

    // The drone hangs in front of and below its camera and goes where the camera goes.
    auto* drone = Make("DroneObject", cameraObject);
    Make("Model", drone);
    setup->firePoint = Point("DroneFirePoint", drone, {0.0f, -0.2f, 0.5f});
    gc.DroneObject = drone;

    // The drone's view covers the on-foot HUD: its buttons are drawn but take no taps.
    auto* controls = Make("DroneModeControls", setupObject);
    auto* canvas = controls->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(5);
    // An invisible image over the whole canvas that catches the taps: anchors from 0 to 1 with no
    // size delta stretch it to the edges, and alpha 0 hides it without stopping input. It is made
    // before the buttons because later siblings lie on top and get the tap first.
    auto* view = Make("DroneView", controls);
    auto* rect = engine::RectTransform::Of(view);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    view->AddComponent<engine::Image>()->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    // Pairs each object's name with the controller field that receives its button, so a further
    // direction needs just one more row.
    const struct {
        const char* name;
        engine::Ref<engine::Button> game::DroneCameraController::*button;
    } sticks[] = {{"DroneForward", &game::DroneCameraController::forwardBtn},
                  {"DroneBack", &game::DroneCameraController::backBtn},
                  {"DroneLeft", &game::DroneCameraController::leftBtn},
                  {"DroneRight", &game::DroneCameraController::rightBtn},
                  {"DroneUp", &game::DroneCameraController::upBtn},
                  {"DroneDown", &game::DroneCameraController::downBtn}};
    // No click listeners are added: the camera controller gets the buttons themselves.
    for (const auto& stick : sticks)
        (free->*stick.button) = Make(stick.name, controls)->AddComponent<engine::Button>();

    auto* fire = Make("DroneRocketBtn", controls);
    auto* launcher = fire->AddComponent<game::FireRocket>();
    launcher->isNewDrone = true;
    launcher->newDroneCam = camera;
    // Holds people, enemies and traffic. The crosshair's mask on the next line is a complement and
    // has the bit of every layer set except Ignore Raycast and the player's.
    launcher->ignoreMask = kBlastLayers | (1 << Layers::kTrafficVehicle);
    launcher->ignoreMaskForCrossHair = ~((1 << Layers::kIgnoreRaycast) | (1 << Layers::kPlayer));
    // Zero offset from the camera, so the aim starts at the lens and turns with it, while the
    // rocket's fire point is on the drone.
    launcher->orgionalFireRotation = Point("droneAimOrigin", cameraObject, {});
    auto* crossHair = Make("droneModeCrossHair", controls);
    crossHair->AddComponent<engine::Image>()->SetSprite("Crosshair");
    // The middle of the screen in pixels: 1920 by 1080 gives (960, 540).
    crossHair->transform()->SetPosition(
        {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0.0f});
    launcher->crossHair = crossHair->transform();
    fire->AddComponent<engine::Button>()->onClick().AddPersistentListener(launcher, "Fire");
    Button("DroneExitBtn", controls, &gc, "StopDroneMode");

    // Stands among the on-foot controls and not under DroneFullSetup, because a button inside the
    // inactive setup could never be pressed to start the mode.
    gc.DroneBtn = Button("DroneBtn", gc.playerControls, &gc, "StartDroneMode")->gameObject();
}

}  // namespace

// Has to run before the scene and the characters are built, as BuildWater and AddOnFootParts look
// these clips up by key.
void RegisterOnFootContent() {
    engine::AudioClips::Register(kSkateRolling, 2.0f);
    engine::AudioClips::Register(kUnderwater, 6.0f);
}

// The swim particles and the board start hidden, ready for their components to show. Call this
// once per character, since each call adds a new set of components.
void AddOnFootParts(GameObject& character) {
    auto* swim = character.AddComponent<game::SwimParticlesEnabler>();
    auto* particles = Make("swimParticles", character.transform(), false);
    particles->AddComponent<engine::ParticleSystem>()->playOnAwake = true;
    swim->swimParticles = particles;

    auto* skating = character.AddComponent<game::SkatingController>();
    skating->SkateBoard = Make("SkateBoard", character.transform(), false);
    // Looked up and not added, so the character's Animator has to be in place before this call.
    skating->anim = character.GetComponent<kits::Animator>();
    auto* sound = Make("SkateSound", character.transform())->AddComponent<engine::AudioSource>();
    sound->SetPlayOnAwake(false);
    // Looped because a ride can last longer than the clip, and silent until something plays it.
    sound->SetLoop(true);
    sound->SetClip(engine::AudioClips::Get(kSkateRolling));
    skating->SkateSound = sound;

    AddGuns(character);
}

// playerControls is used unchecked by most of the builders, whereas a missing player camera or
// drone setup just skips its own part.
void BuildOpenWorldOnFoot(MGameController& gc, GameObject* world, GameObject* hud) {
    BuildStamina(gc, hud);
    BuildWeaponIcon(gc);
    BuildEffectTemplates(gc);
    // Index 0 goes first, so that the rigs' places in abilityholder match their indices.
    BuildPowerRig(gc, 0, "Vevur");
    BuildPowerRig(gc, 1, "VoriRuze");
    BuildPowerPanel(gc, hud);
    BuildSkate(gc, world, hud);
    BuildWater(gc, world, hud);
    BuildDroneMode(gc);
}

}  // namespace content
