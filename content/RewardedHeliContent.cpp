/*
 * Registers the helicopter's sounds and its bullet, missile and blast templates, then builds the
 * parked helicopter and wires it to the HUD, a pilot and two cameras. Registration has to come
 * first, because the build fetches clips and prefabs by the same names. The parts are joined by
 * pointers at build time: the manager holds the controller, guns, fuel and sounds, the buttons
 * call the manager or the guns, and the system manager holds the cameras and the control canvas.
 * The flying parts start disabled, and the helicopter stays inactive until the wiring is complete.
 */
#include "content/RewardedHeliContent.h"

#include <string>

#include "content/Layers.h"
#include "content/SceneBuild.h"
#include "flow/MGameController.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/DroneFollowCamera.h"
#include "platform/kits/HelicopterController.h"
#include "platform/kits/HelicopterFuel.h"
#include "platform/kits/HelicopterGameCanvas.h"
#include "platform/kits/HelicopterGunController.h"
#include "platform/kits/HelicopterProjectile.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "player_vehicles/BulletScript.h"
#include "player_vehicles/DriverAnimation.h"
#include "player_vehicles/HeliManager.h"
#include "player_vehicles/HelicopterControllerEdits.h"
#include "player_vehicles/HelicopterSystemManager.h"
#include "player_vehicles/MissileScript.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr const char* kRotor = "HeliRotor";
constexpr const char* kTurbine = "HeliTurbine";
/// Where it stands: on open ground at the west edge of the city, out of the streets.
const Vector3 kStand{-120.0f, 0.0f, -40.0f};

// An empty child placed in the parent's own axes, so it keeps its place on the helicopter as that
// moves and turns.
Transform* Point(const std::string& name, Transform* parent, const Vector3& local) {
    Transform* t = Make(name, parent)->transform();
    t->SetLocalPosition(local);
    return t;
}

// The source loops and is set to play on waking, but it is left disabled, so a parked helicopter
// stays silent until something enables the component. The clip must already be registered under
// the given name.
engine::AudioSource* EngineSound(const std::string& name, Transform* parent, const char* clip) {
    auto* s = Make(name, parent)->AddComponent<engine::AudioSource>();
    s->SetPlayOnAwake(true);
    s->SetLoop(true);
    s->SetClip(engine::AudioClips::Get(clip));
    s->SetEnabled(false);
    return s;
}

// `operation` names what to call on `target` as text, which the compiler cannot check: a rename
// there has to be repeated here. With `active` false the button starts hidden.
engine::Button* Button(const std::string& name, GameObject* parent, engine::MonoBehaviour* target,
                       const std::string& operation, bool active = true) {
    auto* button = Make(name, parent, active)->AddComponent<engine::Button>();
    button->onClick().AddPersistentListener(target, operation);
    return button;
}

// The body shared by bullet and missile: no gravity and no turning by collisions, with the flight
// bounded by speed and lifetime. A missile at 60 metres a second for 8 seconds covers 480 metres.
void Projectile(GameObject& root, float radius, float speed, float lifetime) {
    // Off the casts' layers, as the rockets are.
    root.SetLayer(Layers::kIgnoreRaycast);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(1.0f);
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    // Several metres a physics step: swept, so it cannot skip what lies between two steps.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    root.AddComponent<engine::SphereCollider>()->SetRadius(radius);
    auto* flight = root.AddComponent<kits::HelicopterProjectile>();
    flight->speed = speed;
    flight->lifetime = lifetime;
    flight->body = body;
}

void BuildBullet(GameObject& root) {
    Projectile(root, 0.15f, 150.0f, game::BulletScript::kLifetime);
    root.AddComponent<game::BulletScript>();
}

// The blast is looked up when this builder runs, so `kBlast` must be registered by then. The smoke
// trail is a child of its own, which gives the script a transform apart from the missile's root.
void BuildMissile(GameObject& root) {
    Projectile(root, 0.3f, 60.0f, 8.0f);
    auto* missile = root.AddComponent<game::MissileScript>();
    missile->explosionPrefab = engine::Resources::Load(RewardedHeliTemplates::kBlast);
    missile->particle_following = Make("SmokeTrail", root.transform())->transform();
}

// Serves both the missile's blast and the helicopter's own explosion. The root is set to be
// destroyed 2 seconds after this runs and takes its particles with it.
void BuildBlast(GameObject& root) {
    Make("Particles", root.transform());
    engine::Object::Destroy(&root, 2.0f);
}

// The seat and the four grips are children of the helicopter, not of the pilot, so they stay fixed
// to the airframe whatever is done to the model. Their offsets are therefore in the helicopter's
// axes and have to move with the cockpit if that changes.
void BuildPilot(Transform* heli) {
    auto* pilot = Make("HeliDriver", heli);
    auto* model = Make("PilotModel", pilot);
    model->AddComponent<kits::Animator>();
    auto* driver = pilot->AddComponent<game::DriverAnimation>();
    driver->player = model->transform();
    driver->PlayerPos = Point("PlayerPos", heli, {0.4f, 0.9f, 1.2f});
    driver->IKPoints.rightHand = Point("Cyclic", heli, {0.4f, 1.3f, 1.7f});
    driver->IKPoints.leftHand = Point("Collective", heli, {0.0f, 1.1f, 1.4f});
    driver->IKPoints.rightFoot = Point("RightPedal", heli, {0.55f, 0.5f, 2.1f});
    driver->IKPoints.leftFoot = Point("LeftPedal", heli, {0.25f, 0.5f, 2.1f});
}

}  // namespace

void RegisterRewardedHeliContent() {
    engine::AudioClips::Register(kRotor, 3.0f);
    engine::AudioClips::Register(kTurbine, 2.0f);
    engine::Resources::Register(RewardedHeliTemplates::kBullet, BuildBullet);
    engine::Resources::Register(RewardedHeliTemplates::kMissile, BuildMissile);
    engine::Resources::Register(RewardedHeliTemplates::kBlast, BuildBlast);
    engine::Resources::Register(RewardedHeliTemplates::kExplosion, BuildBlast);
}

void BuildOpenWorldRewardedHeli(game::MGameController& gc, GameObject* world) {
    // The HUD is the parent of the player controls, so pieces put there can stay in view while
    // those controls are hidden. Without `playerControls` it is null; with them, they must have a
    // parent, since the result is used directly.
    GameObject* hud = gc.playerControls ? gc.playerControls->transform()->parent()->gameObject() : nullptr;

    // The flying controls, hidden until the player takes off.
    GameObject* canvasObj = Make("HeliControls", hud, false);
    GameObject* touch = Make("HeliTouchControls", canvasObj);
    GameObject* keys = Make("HeliKeyboardHints", canvasObj, false);
    auto* cockpit = engine::RectTransform::Of(Make("CockpitUI", canvasObj));
    auto* slider = Make("HeliClimbSlider", touch)->AddComponent<engine::Slider>();
    // Zero, the middle of the range, asks for neither climb nor dive, so the slider has to start
    // there.
    slider->SetMinValue(-1.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValueWithoutNotify(0.0f);
    auto* fuelBar = Make("HeliFuelBar", cockpit->gameObject())->AddComponent<engine::Image>();
    fuelBar->SetSprite("FuelGauge");

    // Built switched off: its parts wake once they are wired to each other.
    auto* heli = Make("RewardedHelicopter", world, false);
    heli->SetTag("Helicopter");
    Transform* t = heli->transform();
    t->SetPositionAndRotation(kStand, engine::Quaternion::identity());
    auto* body = heli->AddComponent<engine::Rigidbody>();
    body->SetMass(1500.0f);
    body->SetFreezeRotation(true);
    auto* hull = heli->AddComponent<engine::BoxCollider>();
    hull->SetSize({2.4f, 2.2f, 7.0f});
    // Half the height, so the box rests on the helicopter's origin and spans 0 to 2.2 metres.
    hull->SetCenter({0.0f, 1.1f, 0.0f});
    // Walkers and the way-finding go round it where it stands.
    auto* footprint = heli->AddComponent<engine::NavMeshObstacle>();
    footprint->center = hull->center();
    footprint->size = hull->size();
    footprint->carveOnlyStationary = true;
    // A separate child lets the trigger sit on the ignored layer while the hull keeps its own. It
    // reaches 3.3 metres past the hull on each side, (9 - 2.4) / 2, and 2 metres past nose and
    // tail, (11 - 7) / 2.
    auto* area = Make("HeliTrigger", t);
    area->SetLayer(Layers::kIgnoreRaycast);
    auto* trigger = area->AddComponent<engine::BoxCollider>();
    trigger->SetSize({9.0f, 4.0f, 11.0f});
    trigger->SetCenter({0.0f, 2.0f, 0.0f});
    trigger->SetIsTrigger(true);

    auto* controller = heli->AddComponent<kits::HelicopterController>();
    controller->maxSpeed = 25.0f;
    controller->climbSpeed = 8.0f;
    controller->useDistanceLimiter = false;
    controller->diveValue = slider;
    controller->explosionPrefab = engine::Resources::Load(RewardedHeliTemplates::kExplosion);
    controller->SetEnabled(false);
    game::HelicopterControllerEdits::Install(*controller);

    auto* guns = heli->AddComponent<kits::HelicopterGunController>();
    guns->gunMuzzles = {Point("GunMuzzleLeft", t, {-0.9f, 0.6f, 3.2f}),
                        Point("GunMuzzleRight", t, {0.9f, 0.6f, 3.2f})};
    guns->missileLaunchers = {Point("MissilePodLeft", t, {-1.4f, 0.8f, 1.0f}),
                              Point("MissilePodRight", t, {1.4f, 0.8f, 1.0f})};
    guns->bulletPrefab = engine::Resources::Load(RewardedHeliTemplates::kBullet);
    guns->missilePrefab = engine::Resources::Load(RewardedHeliTemplates::kMissile);
    guns->SetEnabled(false);

    auto* fuel = heli->AddComponent<kits::HelicopterFuel>();
    fuel->controller = controller;
    fuel->fuelBar = fuelBar;
    fuel->SetEnabled(false);

    BuildPilot(t);

    auto* manager = heli->AddComponent<game::HeliManager>();
    // The hull is 1.2 metres wide on this side of its centre, so the player is set down 1.8 metres
    // clear of it.
    manager->PlayerOutPosition = Point("PlayerOutPosition", t, {-3.0f, 0.0f, 0.0f});
    manager->controller = controller;
    manager->gunController = guns;
    manager->gasoline = fuel;
    manager->audio1 = EngineSound("RotorSound", t, kRotor);
    manager->audio2 = EngineSound("TurbineSound", t, kTurbine);
    manager->PlayerControls = gc.playerControls;
    // Boarding sits among the player controls and leaving sits on the HUD beside them, so hiding
    // the player controls takes away the first without the second.
    manager->GetInHeliBtn =
        Button("GetInHeliBtn", gc.playerControls, manager, "OnEnter", false)->gameObject();
    manager->GetOutHeliBtn = Button("GetOutHeliBtn", hud, manager, "OnExit", false)->gameObject();
    Button("HeliFireBtn", touch, guns, "FireMachineGun");
    Button("HeliMissileBtn", touch, guns, "FireMissile");

    // The cameras: behind and above, or in the cockpit.
    auto* tps = Make("HeliCameraTPS", world, false);
    auto* follow = tps->AddComponent<kits::DroneFollowCamera>();
    follow->target = t;
    follow->distance = 16.0f;
    follow->height = 5.0f;
    follow->angle = 12.0f;
    tps->AddComponent<engine::Camera>();
    auto* fps = Make("HeliCameraFPS", t, false);
    fps->transform()->SetLocalPosition({0.4f, 1.6f, 1.4f});
    fps->AddComponent<engine::Camera>();

    auto* system = Make("HelicopterSystemManager", world)->AddComponent<game::HelicopterSystemManager>();
    // Has to agree with the canvas above, where the touch controls start shown and the keyboard
    // hints hidden.
    system->controllerType = game::HelicopterSystemManager::ControllerType::Mobile;
    system->cameraType = game::HelicopterSystemManager::CameraType::Outdoor_TPS;
    system->cameraFPS = fps;
    system->cameraTPS = tps;
    system->CanvasObj = canvasObj;
    auto* gameCanvas = canvasObj->AddComponent<kits::HelicopterGameCanvas>();
    gameCanvas->mobileControls = touch;
    gameCanvas->pcConsoleControls = keys;
    gameCanvas->CockpitUI = cockpit;
    system->gameCanvas = gameCanvas;
    // Looks the system manager up at each call instead of keeping a pointer to it, and gives null
    // when there is none.
    guns->cameraSource = [] {
        auto* s = game::HelicopterSystemManager::Instance.Get();
        return s ? s->GetCamera() : nullptr;
    };
    heli->SetActive(true);
}

}  // namespace content
