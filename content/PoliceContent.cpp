/*
 * Builds the open world's police from code: a template for the car, a template for the officers,
 * and the world objects that use them. Registration binds names and clips to builder functions,
 * and it has to run before the world is built, because both templates and clips are then looked up
 * by name. The builders add components, link them by pointer and leave the driving, navigation and
 * combat parts disabled, for game code to enable later. The game controller is the shared hub: the
 * world builder reads its driver pool, controls and busted panel, and stores the templates and the
 * police controller in it.
 */
#include "content/PoliceContent.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "content/Layers.h"
#include "content/PlayerVehicleContent.h"
#include "content/SceneBuild.h"
#include "content/VehicleContent.h"
#include "flow/A_MPooler.h"
#include "flow/MGameController.h"
#include "missions_npc/A_Busted.h"
#include "missions_npc/A_MPoliceController.h"
#include "missions_npc/MPoliceCar.h"
#include "missions_npc/MPoliceMan.h"
#include "missions_npc/PoliceEsacpeAreaAnimation.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/JaspenAIBehaviors.h"
#include "platform/kits/JaspenAIDetection.h"
#include "platform/kits/JaspenAIEventsManager.h"
#include "platform/kits/JaspenAIInitializer.h"
#include "platform/kits/JaspenAILookAtController.h"
#include "platform/kits/JaspenAISystem.h"
#include "platform/kits/VKT_AICarController.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "player_vehicles/VKTDriveSource.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Each name is used twice, to register the clip and to fetch it in BuildOfficer, so both go
// through one constant.
constexpr const char* kShotClip = "PoliceShot";
constexpr const char* kReloadClip = "PoliceReload";

/// Escape radius (metres) for one to five stars: the city is 300 m across, so each can be outrun.
constexpr float kEscapeDistances[] = {80.0f, 95.0f, 110.0f, 125.0f, 140.0f};
/// Uniform offset on each axis of the shot's unit direction: most shots at a man standing 20 m
/// away hit his 0.7 m wide body (a lateral miss needs the offset beyond 0.35 / 20 m).
constexpr float kOfficerSpread = 0.02f;

// BuildCar has to come first: the drive source, both car controllers, the body and the animator
// are fetched from the root afterwards, not added here.
void BuildPoliceCar(GameObject& root) {
    BuildCar(root, {.kind = CarKind::Police});
    AddWreckOnDeath(root);
    Transform* t = root.transform();
    auto* source = root.GetComponent<game::VKTDriveSource>();
    auto* controller = root.GetComponent<kits::VKT_CarControllerV3>();
    auto* ai = root.GetComponent<kits::VKT_AICarController>();
    // Still until it hunts: its body held, its controller and chase off.
    root.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    controller->SetEnabled(false);
    ai->SetEnabled(false);

    // The cabin above the hull: what a rocket aimed at a car's middle strikes.
    auto* cabin = Make("Cabin", t)->AddComponent<engine::BoxCollider>();
    // With the centre below, the box spans heights 0.505 to 1.055 and runs from 1.3 behind the
    // origin to 0.9 ahead of it.
    cabin->SetSize({1.6f, 0.55f, 2.2f});
    cabin->SetCenter({0.0f, 0.78f, -0.2f});

    auto* lights = Make("policeObjects", t, false);
    Make("Siren", lights);
    auto* out = Make("spawnPoint", t);
    // At x = -2.2 the point lies 1.4 outside the cabin's side at -0.8, and as a child it moves
    // with the car.
    out->transform()->SetLocalPosition({-2.2f, 0.0f, 0.4f});

    // Every pointer set here leads to this root or one of its children, so no car refers to
    // another one's parts.
    auto* police = root.AddComponent<game::MPoliceCar>();
    police->vKTDriveSource = source;
    police->vKT_AICarController = ai;
    police->vKT_CarController = controller;
    police->policeObjects = lights;
    police->anim = root.GetComponent<kits::Animator>();
    police->spawnPoint = out->transform();
}

}  // namespace

// Serves as a template builder and is also run directly on objects already waiting in the driver
// pool. Apart from the pooler, everything is added without looking for an existing one, so it
// should run once per object.
void BuildOfficer(GameObject& root) {
    root.SetTag("Jaspen AI");
    root.SetLayer(Layers::kEnemy);
    Make("Model", root.transform());
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    // Radius 0.35 gives the 0.7 m body width that the spread is reckoned with. Height 1.8 centred
    // at 0.9 puts the capsule's bottom at the origin, so the root's position is where his feet
    // are.
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    capsule->SetEnabled(false);
    // A body, so he is a moving character to physics and not part of the walkable ground.
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* anim = root.AddComponent<kits::Animator>();
    anim->SetLayerWeight(1, 1.0f);

    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->speed = 3.5f;
    // Radius and height repeat the capsule's, so paths leave room for the body that physics sees;
    // change them together.
    agent->radius = 0.35f;
    agent->height = 1.8f;
    agent->angularSpeed = 360.0f;
    agent->SetEnabled(false);

    auto* system = root.AddComponent<kits::JaspenAISystem>();
    auto* detection = root.AddComponent<kits::JaspenAIDetection>();
    auto* initializer = root.AddComponent<kits::JaspenAIInitializer>();
    auto* behaviors = root.AddComponent<kits::JaspenAIBehaviors>();
    // Goes with kOfficerSpread. At 20 m a shot passes the body's side once its offset exceeds 0.35
    // / 20 = 0.0175, close to the 0.02 limit. At 40 m that threshold would be 0.00875, and more
    // than half the shots would go wide.
    behaviors->attackRange = 20.0f;
    auto* events = root.AddComponent<kits::JaspenAIEventsManager>();
    auto* look = root.AddComponent<kits::JaspenAILookAtController>();
    // An object from the driver pool may already carry a pooler. Reusing it keeps a single one per
    // officer, and the death event below is bound to that one. The pool name is set in either
    // case.
    auto* pooler = root.GetComponent<game::A_MPooler>();
    if (!pooler)
        pooler = root.AddComponent<game::A_MPooler>();
    pooler->poolName = game::A_MPooler::PoolName::PoliceDriverPool;

    // At 0.45 ahead, the muzzle is 0.1 beyond the capsule's 0.35 radius, so shots start outside
    // his own collider.
    auto* gun = Make("shootPoint", root.transform());
    // The gun is held before his chest, so shots leave along the line he faces.
    gun->transform()->SetLocalPosition({0.0f, 1.4f, 0.45f});
    auto* flash = Make("muzzleFlash", gun, false);
    auto* audio = Make("audioSource", root.transform())->AddComponent<engine::AudioSource>();
    audio->SetPlayOnAwake(false);

    auto* man = root.AddComponent<game::MPoliceMan>();
    man->agent = agent;
    man->anim = anim;
    man->jaspenAISystem = system;
    man->jaspenAIDetection = detection;
    man->jaspenAIInitializer = initializer;
    man->jaspenAIBehaviors = behaviors;
    man->jaspenAIEventsManager = events;
    man->jaspenAILookAtController = look;
    man->shootPoint = gun->transform();
    man->shootClip = engine::AudioClips::Get(kShotClip);
    man->reloadClip = engine::AudioClips::Get(kReloadClip);
    man->audioSource = audio;
    man->spreadFactor = kOfficerSpread;
    man->muzzleFlash = flash;
    // The listeners are bound by method name, so renaming Shoot or DeathEvent also means changing
    // these strings; the compiler does not check them.
    events->attackEvent.AddPersistentListener(man, "Shoot");
    events->deathEvent.AddPersistentListener(pooler, "DeathEvent");

    // Runs last, once everything is linked. The capsule and agent were disabled above, while the
    // animator and pooler stay on. A new AI component belongs in this list too, or it would be
    // active while he is still seated.
    for (engine::Behaviour* c : std::initializer_list<engine::Behaviour*>{system, detection, initializer,
                                                                          behaviors, events, look, man})
        c->SetEnabled(false);
}

void RegisterPoliceContent() {
    engine::AudioClips::Register(kShotClip, 0.3f);
    engine::AudioClips::Register(kReloadClip, 1.0f);
    engine::LayerMask::SetLayerName(PoliceLayers::kSpawnPoints, "PoliceSpawnPoint");
    using engine::Resources;
    Resources::Register(PoliceTemplateNames::kPoliceCar, BuildPoliceCar);
    // Both officer names share one builder, so the two templates differ in name only.
    Resources::Register(PoliceTemplateNames::kOfficer, BuildOfficer);
    Resources::Register(PoliceTemplateNames::kOfficer2, BuildOfficer);
}

// The hub's driver pool, player controls and busted panel must be set before this call. For each
// that is null, the matching part (pooled officers, stars or busted bar) is left out and the rest
// is still built.
void BuildOpenWorldPolice(game::MGameController& gc, GameObject* world) {
    using engine::Resources;
    gc.policeCars = {Resources::Load(PoliceTemplateNames::kPoliceCar)};
    gc.policeDrivers = {Resources::Load(PoliceTemplateNames::kOfficer),
                        Resources::Load(PoliceTemplateNames::kOfficer2)};
    if (gc.policeDriverPool) {
        // Only the pool's direct children become officers. BuildOfficer adds its objects beneath
        // the seat, not beneath the pool, so the list being walked does not change.
        for (Transform* seat : gc.policeDriverPool->children())
            BuildOfficer(*seat->gameObject());
    }

    gc.policeSpawnPoint = Make("policeSpawnPoint", world, false);
    auto* points = Make("PoliceSpawnPoints", world)->transform();
    // Round the ring road, facing into the city.
    int n = 0;
    for (const auto& [x, z] : std::initializer_list<std::pair<float, float>>{{-62, -62},
                                                                             {-30, -62},
                                                                             {30, -62},
                                                                             {62, -62},
                                                                             {62, -30},
                                                                             {62, 30},
                                                                             {62, 62},
                                                                             {30, 62},
                                                                             {-30, 62},
                                                                             {-62, 62},
                                                                             {-62, 30},
                                                                             {-62, -30}}) {
        auto* point = Make("PoliceSpawnPoint (" + std::to_string(++n) + ")", points);
        point->SetLayer(PoliceLayers::kSpawnPoints);
        // Yaw is measured from +z towards +x, hence x as the first argument; negating both aims at
        // the origin. The point at (-30, -62) gives Atan2(30, 62), about 25.8 degrees.
        const float yaw = engine::Mathf::Atan2(-x, -z) * engine::Mathf::Rad2Deg;
        point->transform()->SetPositionAndRotation({x, 0.65f, z}, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        auto* sphere = point->AddComponent<engine::SphereCollider>();
        // A trigger can be found by physics queries but does not block traffic on the road.
        sphere->SetIsTrigger(true);
        sphere->SetRadius(1.0f);
    }

    auto* marker = Make("policeEscapeArea", world, false);
    // A sprite stands upright in its own XY plane; a quarter turn about x lays it flat on the
    // ground.
    marker->transform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto* sprite = marker->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "EscapeCircle";
    sprite->SetColor(engine::Color::blue());
    marker->AddComponent<game::PoliceEsacpeAreaAnimation>()->secondColor =
        engine::Color{0.4f, 0.7f, 1.0f, 0.5f};

    auto* object = Make("policeController", world, false);
    auto* police = object->AddComponent<game::A_MPoliceController>();
    gc.policeController = object;
    // Relies on gc.policeCars having been filled at the top of this function.
    police->policeCars = gc.policeCars;
    // Index 0 is the one-star radius, 80 m, and index 4 the five-star one, 140 m.
    police->escapeDistance.assign(std::begin(kEscapeDistances), std::end(kEscapeDistances));
    // A bit mask, not a layer number: layer 17 becomes bit 17.
    police->ignoreMask = 1 << PoliceLayers::kSpawnPoints;
    police->policeEscapeArea = marker;
    // The stars go beside the player controls, under the same parent. Without controls, or with
    // controls that have no parent, the star list stays empty.
    if (Transform* hud = gc.playerControls ? gc.playerControls->transform()->parent() : nullptr) {
        auto* panel = Make("PoliceStars", hud);
        for (int i = 1; i <= 5; ++i) {
            auto* star = Make("Star (" + std::to_string(i) + ")", panel)->AddComponent<engine::Image>();
            star->SetSprite("Star");
            // Added in order, so star i sits at index i - 1, in step with the escape distances.
            police->stars.emplace_back(star);
        }
    }

    if (gc.bustedObj) {
        auto* busted = gc.bustedObj->AddComponent<game::A_Busted>();
        auto* bar = Make("bustedBar", gc.bustedObj)->AddComponent<engine::Image>();
        bar->SetFillAmount(0.0f);
        busted->bustedBar = bar;
        busted->bustedSpeed = 0.25f;
    }
}

}  // namespace content
