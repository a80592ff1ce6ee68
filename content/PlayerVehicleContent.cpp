/*
 * Assembles the vehicles the player can ride, drive or fly, and sets them out in the open world. A
 * builder takes a bare root, gives it a body, colliders and a kit controller, and ties them
 * together in a drive source; the tank, car and bike controllers are left disabled at this stage.
 * RegisterPlayerVehicleContent supplies the clips, shaders and templates that the builders look up
 * by name. BuildOpenWorldPlayerVehicles makes the tank's HUD first, because BuildTank searches for
 * it, then fills the pools and adds spawn points, spawners and flight controls.
 */
#include "content/PlayerVehicleContent.h"

#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/SceneBuild.h"
#include "content/ShowroomContent.h"
#include "content/Templates.h"
#include "content/VehicleContent.h"
#include "flow/A_MPooler.h"
#include "flow/MGameController.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/AbilityStartLocation.h"
#include "platform/kits/Animator.h"
#include "platform/kits/BikeAnimation.h"
#include "platform/kits/BikeControl.h"
#include "platform/kits/Health.h"
#include "platform/kits/QD_DroneController.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/kits/VKT_WheelCollider.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "player_vehicles/A_JetPackSpawner.h"
#include "player_vehicles/BattleCar.h"
#include "player_vehicles/FireRocket.h"
#include "player_vehicles/FireTankRocket.h"
#include "player_vehicles/JetPackDriveSource.h"
#include "player_vehicles/MDestroyedCars.h"
#include "player_vehicles/MHeliSpawner.h"
#include "player_vehicles/MJetPack.h"
#include "player_vehicles/MPlayerCarSpawner.h"
#include "player_vehicles/TankDriveSource.h"
#include "player_vehicles/TankWheels.h"
#include "player_vehicles/VKT_CameraConfig.h"
#include "player_vehicles/WLNDriveSource.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

/// How high above a target's origin the tank's rockets strike (metres).
constexpr float kAimAboveOrigin = 1.0f;
/// What the flyers' aim assist locks on: pedestrians, traffic, enemies and hunting police.
constexpr int kRocketTargets = (1 << Layers::kPedestrian) | (1 << Layers::kTrafficVehicle) |
                               (1 << Layers::kEnemy) | (1 << Layers::kHuntingPolice);
/// What the tank's cast meets: the targets, and the plain scenery and buildings that hide them
/// (it turns the turret only for the targets' tags).
constexpr int kTankCastLayers = kRocketTargets | (1 << 0) | (1 << Layers::kBuildingHouses);

// `kWreck` names a template and the rest name audio clips. Registration and lookup use the same
// constants, so the two sides cannot drift apart in spelling.
constexpr const char* kWreck = "CarWreck";
constexpr const char* kBikeIdle = "BikeIdle";
constexpr const char* kBikeLow = "BikeLow";
constexpr const char* kBikeHigh = "BikeHigh";
constexpr const char* kBikeCrash = "BikeCrash";
constexpr const char* kFlying = "FlyingSound";

// An empty child that marks a place. The position is in the parent's space, so the marker moves
// and turns with the vehicle.
Transform* Marker(const std::string& name, Transform* parent, const Vector3& local) {
    Transform* t = Make(name, parent)->transform();
    t->SetLocalPosition(local);
    return t;
}

// The vehicle builders here put this point to the left of the vehicle, at negative x: 1.0 m for
// the bike, 2.3 m for the tank (half its 3.0 m width plus 0.8).
void StartLocation(Transform* parent, const Vector3& local) {
    Marker("AbilityStartLocation", parent, local)->gameObject()->AddComponent<kits::AbilityStartLocation>();
}

// Play-on-awake is turned off so that a vehicle taken from its pool stays silent until something
// starts the sound.
engine::AudioSource* Sound(const std::string& name, Transform* parent, const char* clip, bool loop) {
    auto* s = Make(name, parent)->AddComponent<engine::AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetLoop(loop);
    s->SetClip(engine::AudioClips::Get(clip));
    return s;
}

GameObject* Hidden(const std::string& name, Transform* parent) {
    return Make(name, parent, false);
}

// Bikes, the tank and the battle car name PlayerCarPool, and flyers name HeliPool. Jetpacks pass
// through here too, but BuildFlyer then disables their pooler.
void Pooled(GameObject& root, game::A_MPooler::PoolName pool) {
    root.AddComponent<game::A_MPooler>()->poolName = pool;
}

// `front` decides two things at once: front wheels steer, rear wheels take the handbrake. All four
// are powered.
kits::VKT_WheelCollider* TankWheel(const std::string& name, Transform* car, const Vector3& local,
                                   bool front) {
    GameObject* go = Make(name, car);
    go->transform()->SetLocalPosition(local);
    auto* physics = go->AddComponent<engine::WheelCollider>();
    physics->SetRadius(0.45f);
    auto* wheel = go->AddComponent<kits::VKT_WheelCollider>();
    wheel->wheelCollider = physics;
    wheel->wheelModel = Make("Model", go)->transform();
    wheel->canSteer = front;
    wheel->canPower = true;
    wheel->canHandbrake = !front;
    // The physics wheel and its wrapper both start disabled, so the wheels carry no load until
    // something enables them.
    physics->SetEnabled(false);
    wheel->SetEnabled(false);
    return wheel;
}

// The motorbike's rider. It has the bike animation on top of the animator, which BuildJetRider
// leaves out.
void BuildRider(GameObject& root) {
    root.AddComponent<kits::Animator>();
    root.AddComponent<kits::BikeAnimation>();
    Make("Model", root.transform());
}

void BuildJetRider(GameObject& root) {
    root.AddComponent<kits::Animator>();
    Make("Model", root.transform());
}

// One wreck serves traffic cars, through AddWreckOnDeath, and helicopters, through BuildFlyer, so
// a change in its size or mass affects both.
void BuildWreck(GameObject& root) {
    root.AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.2f, 4.2f});
    root.AddComponent<engine::Rigidbody>()->SetMass(800.0f);
    root.AddComponent<game::MDestroyedCars>();
}

}  // namespace

// The names registered here are the ones the builders ask for: the bike and flight clips in Sound,
// the plain shader for the balloon's envelope, the wreck for `spawnedObjectsOnDeath`.
void RegisterPlayerVehicleContent() {
    engine::AudioClips::Register(kBikeIdle, 2.0f);
    engine::AudioClips::Register(kBikeLow, 2.0f);
    engine::AudioClips::Register(kBikeHigh, 2.0f);
    engine::AudioClips::Register(kBikeCrash, 0.8f);
    engine::AudioClips::Register(kFlying, 3.0f);
    engine::Shader::Register(game::JetPackDriveSource::kBalloonShader);
    engine::Shader::Register(game::JetPackDriveSource::kPlainShader);
    using engine::Resources;
    // Two riders per character, told apart by suffix: the character's name followed by "DriverN"
    // for the bike and by "JetDriver" for the jetpack.
    for (const char* character : {TemplateNames::kVevur, TemplateNames::kVoriRuze}) {
        Resources::Register(std::string(character) + "DriverN", BuildRider);
        Resources::Register(std::string(character) + "JetDriver", BuildJetRider);
    }
    Resources::Register(kWreck, BuildWreck);
}

void AddWreckOnDeath(GameObject& trafficCar) {
    // A car without health is left exactly as it was.
    auto* health = trafficCar.GetComponent<kits::Health>();
    if (!health)
        return;
    health->spawnedObjectsOnDeath.push_back(engine::Resources::Load(kWreck));
    // Asks for the car to be switched off 0.1 s after its death; the wreck takes its place.
    health->deactivateOnDeath = true;
    health->deactivateOnDeathDelay = 0.1f;
}

// --- the motorbike -----------------------------------------------------------------------------

void BuildBike(GameObject& root) {
    // The tag does not mean that the AI drives it: the tank and the flyers carry it too. What
    // tells this bike from a traffic bike is `isTrafficCar` on the drive source.
    root.SetTag("TrafficCar");
    root.SetLayer(game::WLNDriveSource::kLeftLayer);
    Transform* t = root.transform();
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(200.0f);
    // Low, under the axles: the bike neither tips over on its nose when braking nor on its side in a turn.
    body->SetCenterOfMass({0.0f, -0.2f, 0.0f});
    auto* box = root.AddComponent<engine::BoxCollider>();
    // The box spans 0.05 to 0.65 m in height. The axles lie at y = 0 with a radius of 0.35 m, so
    // the wheels reach about 0.4 m below the box and, suspension aside, keep it off the road.
    box->SetSize({0.5f, 0.6f, 1.8f});
    box->SetCenter({0.0f, 0.35f, 0.0f});
    root.AddComponent<kits::Health>();
    root.AddComponent<kits::Animator>();

    auto* bike = root.AddComponent<kits::BikeControl>();
    const char* names[] = {"FrontWheel", "BackWheel"};
    const float z[] = {0.75f, -0.75f};
    // Index 0 is the front wheel, 1.5 m ahead of the back one. Both colliders start disabled, in
    // step with the controller further down.
    for (int i = 0; i < 2; ++i) {
        GameObject* go = Make(names[i], t);
        go->transform()->SetLocalPosition({0.0f, 0.0f, z[i]});
        auto* wheel = go->AddComponent<engine::WheelCollider>();
        wheel->SetRadius(0.35f);
        wheel->SetEnabled(false);
        bike->wheels[static_cast<std::size_t>(i)] = {wheel, Make("Model", go)->transform()};
    }
    // These lookups must follow the loop that creates the wheels. The front mount is the
    // collider's own object, while the back wheel is the model below it, hence the path with a
    // slash.
    bike->frontWheelMount = t->Find("FrontWheel");
    bike->backWheel = t->Find("BackWheel/Model");
    bike->leftHandIKPoint = Marker("LeftHandIK", t, {-0.35f, 1.0f, 0.5f});
    bike->rightHandIKPoint = Marker("RightHandIK", t, {0.35f, 1.0f, 0.5f});
    bike->leftFootIKPoint = Marker("LeftFootIK", t, {-0.25f, 0.3f, 0.0f});
    bike->rightFootIKPoint = Marker("RightFootIK", t, {0.25f, 0.3f, 0.0f});
    bike->eventPoint = Marker("EventPoint", t, {0.0f, 0.8f, 0.0f});
    auto* sounds = Make("BikeSounds", t)->transform();
    // The three engine sounds loop and are disabled as components just below. The two crash sounds
    // are one-shots that stay enabled and share a clip.
    bike->engineIdle = Sound("EngineIdle", sounds, kBikeIdle, true);
    bike->engineLow = Sound("EngineLow", sounds, kBikeLow, true);
    bike->engineHigh = Sound("EngineHigh", sounds, kBikeHigh, true);
    bike->crashSound = Sound("CrashSound", sounds, kBikeCrash, false);
    bike->lowCrashSound = Sound("LowCrashSound", sounds, kBikeCrash, false);
    for (auto* s : {bike->engineIdle.Get(), bike->engineLow.Get(), bike->engineHigh.Get()})
        s->SetEnabled(false);
    bike->shiftParticles = {Hidden("ShiftParticles L", t), Hidden("ShiftParticles R", t)};
    bike->SetEnabled(false);
    AddParkedCarve(root, {0.6f, 1.8f, 2.2f}, 0.6f);

    auto* source = root.AddComponent<game::WLNDriveSource>();
    source->isTrafficCar = false;
    source->m_BikeController = bike;
    source->m_AnimatorID = 10;
    source->m_DriverLocation = Marker("DriverLocation", t, {0.0f, 0.7f, -0.15f});
    // A player's bike has no separate seat for a traffic driver, so both fields point at the same
    // marker.
    source->trafficDriverLocation = source->m_DriverLocation;
    StartLocation(t, {-1.0f, -0.5f, 0.0f});
    Pooled(root, game::A_MPooler::PoolName::PlayerCarPool);
    AddCarInfo(root, SaleModel::Motorbike);
}

// Adds what is needed to ride a traffic bike that has already been built. The bike must have a
// child named "trafficDriverLocation"; without it the function returns before changing anything.
void AddTrafficBikeDriveParts(GameObject& root, const Vector3& bodySize) {
    Transform* t = root.transform();
    Transform* seat = t->Find("trafficDriverLocation");
    if (!seat)
        return;
    // The marker already exists under the seat and just receives its component, unlike in
    // StartLocation, which creates the object as well.
    if (Transform* start = seat->Find("AbilityStartLocation"))
        start->gameObject()->AddComponent<kits::AbilityStartLocation>();
    // The body the player rides with; the traffic collides with "trafficCarObject" instead.
    auto* hull = root.AddComponent<engine::BoxCollider>();
    // The hull covers the middle of the body's height: at 1.5 m it is 0.9 m tall and spans 0.3 to
    // 1.2 m, leaving room for the wheels below. It starts disabled.
    hull->SetSize({bodySize.x, bodySize.y * 0.6f, bodySize.z});
    hull->SetCenter({0.0f, bodySize.y * 0.5f, 0.0f});
    hull->SetEnabled(false);
    if (auto* body = root.GetComponent<engine::Rigidbody>())
        body->SetCenterOfMass({0.0f, -0.2f, 0.0f});
    auto* bike = root.AddComponent<kits::BikeControl>();
    // Sets the axles 0.4 m in from either end, so a body 2.2 m long has them at z = 0.7 and -0.7.
    const float wz = bodySize.z / 2 - 0.4f;
    const char* names[] = {"FrontWheelCollider", "BackWheelCollider"};
    for (int i = 0; i < 2; ++i) {
        GameObject* go = Make(names[i], t);
        // The height equals the wheel's radius, so the tyres touch y = 0. This root sits at ground
        // level, whereas BuildBike has its root at axle height; offsets cannot be copied from one
        // to the other unchanged.
        go->transform()->SetLocalPosition({0.0f, 0.35f, i == 0 ? wz : -wz});
        auto* wheel = go->AddComponent<engine::WheelCollider>();
        wheel->SetRadius(0.35f);
        wheel->SetEnabled(false);
        // No model is given, so this bike offers the controller no visible wheel to turn.
        bike->wheels[static_cast<std::size_t>(i)] = {wheel, nullptr};
    }
    bike->leftHandIKPoint = Marker("LeftHandIK", t, {-0.3f, 1.0f, 0.5f});
    bike->rightHandIKPoint = Marker("RightHandIK", t, {0.3f, 1.0f, 0.5f});
    auto* sounds = Make("BikeSounds", t)->transform();
    bike->lowCrashSound = Sound("LowCrashSound", sounds, kBikeCrash, false);
    bike->SetEnabled(false);

    auto* source = root.AddComponent<game::WLNDriveSource>();
    source->isTrafficCar = true;
    source->m_BikeController = bike;
    source->m_AnimatorID = 10;
    source->trafficDriverLocation = seat;
    // The seat is a direct child of the root, so its local position can be reused as it is and the
    // two markers coincide.
    source->m_DriverLocation = Marker("DriverLocation", t, seat->localPosition());
    source->m_MeshCollider = hull;
    if (Transform* part = t->Find("trafficCarObject"))
        source->trafficCarObject = part->gameObject();
}

// --- the tank and the battle car ---------------------------------------------------------------

void BuildTank(GameObject& root, bool tank, game::MGameController& gc) {
    // Builds both armed vehicles. `tank` selects sizes, forces and the turret branch; `gc` is used
    // in that branch alone, so building the battle car leaves the controller untouched.
    root.SetTag("TrafficCar");
    root.SetLayer(game::TankDriveSource::kLeftLayer);
    Transform* t = root.transform();
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(tank ? 6000.0f : 1800.0f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    const Vector3 size = tank ? Vector3{3.0f, 1.2f, 6.0f} : Vector3{2.0f, 0.9f, 4.6f};
    box->SetSize(size);
    // Raising the centre by half the height puts the underside at y = 0, so the root is at floor
    // level for either size.
    box->SetCenter({0.0f, size.y / 2, 0.0f});
    root.AddComponent<kits::Health>();
    root.AddComponent<kits::Animator>();

    auto* controller = root.AddComponent<kits::VKT_CarControllerV3>();
    controller->maxEngineTorque = tank ? 30000.0f : 5000.0f;
    controller->maxBrakeTorque = tank ? 20000.0f : 5000.0f;
    controller->maxspeed = tank ? 60.0f : 150.0f;
    controller->useNOS = !tank;
    controller->engineClip = engine::AudioClips::Get("CarEngine");
    controller->crashClip = engine::AudioClips::Get("CarCrash");
    // Wheels sit 0.2 m in from the sides and 0.8 m from the ends: 1.3 and 2.2 m from the centre
    // for the tank, 0.8 and 1.5 m for the battle car.
    const float hx = size.x / 2 - 0.2f, hz = size.z / 2 - 0.8f;
    // The order is front left, front right, rear left, rear right. The loop treats indices below 2
    // as front wheels, and TankWheels later takes index 2, the rear left, so reordering would
    // break both.
    const Vector3 corners[] = {{-hx, 0.0f, hz}, {hx, 0.0f, hz}, {-hx, 0.0f, -hz}, {hx, 0.0f, -hz}};
    const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (std::size_t i = 0; i < 4; ++i)
        controller->allWheelColliders.emplace_back(TankWheel(names[i], t, corners[i], i < 2));
    controller->SetEnabled(false);
    root.AddComponent<game::VKT_CameraConfig>()->SetEnabled(false);

    auto* idle = Make("IdleCollider", t);
    auto* trigger = idle->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // A trigger half a metre wider than the body on either side and at both ends, 4.0 by 7.0 m for
    // the tank. It has its own object, so it can be switched without touching the solid box.
    trigger->SetSize(size + Vector3{1.0f, 0.5f, 1.0f});
    AddParkedCarve(root, {size.x, 2.0f, size.z}, 0.5f);

    auto* source = root.AddComponent<game::TankDriveSource>();
    source->isTank = tank;
    source->m_CarController = controller;
    source->m_AnimatorID = tank ? 20 : 0;
    source->m_DriverLocation = Marker("DriverLocation", t, {-0.4f, 0.6f, 0.2f});
    source->enterLocation = source->m_DriverLocation;
    source->idleCollider = idle;
    // One metre ahead of the nose and 0.6 m above the roof, so a rocket starts clear of the
    // vehicle's own box. For the tank that is y = 1.8, z = 4.0.
    source->firingPoint = Marker("firingPoint", t, {0.0f, size.y + 0.6f, size.z / 2 + 1.0f});
    source->tankIcon = Make("tankIcon", t);
    StartLocation(t, {-size.x / 2 - 0.8f, -0.1f, 0.2f});
    if (tank) {
        source->threshold = 2.0f;
        auto* wheels = root.AddComponent<game::TankWheels>();
        wheels->wheelCollider = controller->allWheelColliders[2];
        wheels->gun = Make("Turret", t);
        // The pivot the turret turns about, at y = 1.6. The barrel is its child, 1 m forward, and
        // so swings with it.
        wheels->gun->transform()->SetLocalPosition({0.0f, size.y + 0.4f, 0.0f});
        wheels->barrel = Make("Barrel", wheels->gun);
        wheels->barrel->transform()->SetLocalPosition({0.0f, 0.2f, 1.0f});
        // The launcher's references turn with the turret: the muzzle, the cast looking along the
        // barrel from it, and a sight 3 m above the muzzle: the launcher aims 4 m above a target's
        // origin, so from the muzzle the rocket flies at 1 m above it, a body's or a car's middle.
        Transform* turret = wheels->gun->transform();
        source->firingPoint->SetParent(turret);
        // Read after the change of parent, so that it is in the turret's space like the markers
        // placed from it. With the world position kept, (0, 1.8, 4.0) on the tank becomes (0, 0.2,
        // 4.0) under the pivot at 1.6.
        const Vector3 muzzle = source->firingPoint->localPosition();
        // Both sights are stored on the game controller, not on the tank, so building a second
        // tank would replace those of the first.
        gc.orgionalFireRotation = Marker("orgionalFireRotation", turret, muzzle);
        gc.fireRotation =
            Marker("fireRotation", turret,
                   muzzle + Vector3{0.0f, game::FireTankRocket::kAimHeight - kAimAboveOrigin, 0.0f});
        // Four evenly spaced road wheels along the left side, from the rear to the front: z =
        // -2.2, -0.73, 0.73 and 2.2.
        for (int i = 0; i < 4; ++i)
            wheels->tankWheels.push_back(Marker("RoadWheel (" + std::to_string(i + 1) + ")", t,
                                                {-hx, 0.0f, -hz + static_cast<float>(i) * hz * 2 / 3}));
        auto* tracks = Make("Tracks", t)->AddComponent<engine::Renderer>();
        auto hull = std::make_shared<engine::Material>();
        hull->name = "TankHull";
        auto track = std::make_shared<engine::Material>();
        track->name = "TankTrack";
        track->SetTexture("_MainTex", "TrackTexture");
        // Slot 0 is the hull and slot 1 the track, which alone has the track texture. Code that
        // addresses the materials by index depends on this order.
        tracks->SetSharedMaterials({hull, track});
        wheels->track = tracks;
        // All layers except the one the tank has while driven, so its own colliders stay out of
        // the mask.
        wheels->ignoreMask = ~(1 << game::TankDriveSource::kDrivenLayer);
        wheels->SetEnabled(false);
        source->tankWheels = wheels;
        // These objects are created by BuildOpenWorldPlayerVehicles before it builds the tank, and
        // are found by name. A name that is not found gives null, and without car controls the
        // fields are left unset.
        if (gc.carController) {
            Transform* hud = gc.carController->transform();
            auto find = [hud](const char* name) -> GameObject* {
                Transform* found = hud->Find(name);
                return found ? found->gameObject() : nullptr;
            };
            source->cursor = find("TankCursor");
            source->fireButton = find("fireButton");
            source->fireButton2 = find("fireButton2");
            source->brakeButton = find("brakeButton");
            if (source->cursor)
                wheels->crossHair = source->cursor->transform();
        }
    } else {
        auto* ram = root.AddComponent<engine::BoxCollider>();
        ram->SetIsTrigger(true);
        // The ramming zone is a trigger at the nose: z runs from 2.1 to 3.3, overlapping the 2.3 m
        // nose by 0.2 m and reaching 1 m ahead of it. It is also 0.2 m wider than the body on
        // either side.
        ram->SetSize({size.x + 0.4f, size.y, 1.2f});
        ram->SetCenter({0.0f, size.y / 2, size.z / 2 + 0.4f});
        root.AddComponent<game::BattleCar>()->SetEnabled(false);
    }
    Pooled(root, game::A_MPooler::PoolName::PlayerCarPool);
}

// --- the flyers --------------------------------------------------------------------------------

void BuildFlyer(GameObject& root, FlyerKind kind) {
    root.SetTag("TrafficCar");
    root.SetLayer(game::TankDriveSource::kLeftLayer);
    Transform* t = root.transform();
    // Two flags cover three kinds: with both false the flyer is a helicopter, which is what the
    // last arm of the conditionals below stands for.
    const bool jet = kind == FlyerKind::JetPack, balloon = kind == FlyerKind::Balloon;
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(jet ? 90.0f : balloon ? 400.0f : 1500.0f);
    // Kinematic, so gravity and knocks do not move a parked flyer. Rotation is frozen as well, so
    // collisions cannot tip it once the body becomes dynamic.
    body->SetIsKinematic(true);
    body->SetFreezeRotation(true);
    const Vector3 size = jet       ? Vector3{0.8f, 1.8f, 0.6f}
                         : balloon ? Vector3{2.0f, 1.2f, 2.0f}
                                   : Vector3{2.4f, 2.0f, 7.0f};
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0.0f, size.y / 2, 0.0f});

    // Child 0 carries the flight sound, child 1 is the drone body.
    auto* sound = Sound("FlyingSound", t, kFlying, true);
    // The child numbers hold because nothing is parented to the root before these two; new
    // children belong after this line.
    Make("droneBody", t);
    auto* drone = root.AddComponent<kits::QD_DroneController>();
    drone->maxSpeed = jet ? 10.0f : balloon ? 4.0f : 20.0f;
    drone->climbSpeed = jet ? 5.0f : balloon ? 2.0f : 8.0f;

    auto* source = root.AddComponent<game::JetPackDriveSource>();
    source->isJetPack = jet;
    source->isAirBalloon = balloon;
    source->m_DroneController = drone;
    source->rigid = body;
    source->bodyCollider = box;
    source->flyingAudioSource = sound;
    source->m_AnimatorID = jet ? 30 : balloon ? 40 : 50;
    // The jetpack's driver stands at ground level, 0.45 m behind the pack; in the other flyers the
    // place is at the centre, 0.5 m up. "Seat" is a child at that same spot.
    source->m_DriverLocation = Marker("DriverLocation", t, {0.0f, jet ? 0.0f : 0.5f, jet ? -0.45f : 0.0f});
    Marker("Seat", source->m_DriverLocation, {});
    source->firePoint = Marker("firePoint", t, {0.0f, 1.2f, 1.0f});
    source->heliIcon = Make("heliIcon", t);
    // The mask has every layer except the driven one and layer 8, so a flyer in use does not meet
    // itself.
    source->ignoreMask = ~((1 << game::JetPackDriveSource::kDrivenLayer) | (1 << 8));
    StartLocation(t, {-size.x / 2 - 0.8f, 0.0f, 0.0f});
    if (jet) {
        source->cameraDistance = 5.0f;
        source->leftNitro = Hidden("leftNitro", t);
        source->rightNitro = Hidden("rightNitro", t);
        source->leftNitorBall = Marker("leftNitorBall", t, {-0.25f, 0.6f, -0.4f});
        source->rightNitorBall = Marker("rightNitorBall", t, {0.25f, 0.6f, -0.4f});
        source->leftNitroBallRotation = Marker("leftNitroBallRotation", t, {});
        source->leftNitroBallRotation->SetLocalRotation(engine::Quaternion::Euler(20.0f, 0.0f, 10.0f));
        source->rightNitroBallRotation = Marker("rightNitroBallRotation", t, {});
        source->rightNitroBallRotation->SetLocalRotation(engine::Quaternion::Euler(20.0f, 0.0f, 10.0f));
        // The feet stay solid while the body collider is off in flight.
        auto* feet = Make("Feet", t)->AddComponent<engine::SphereCollider>();
        // Radius and centre height are equal, so the sphere rests on y = 0, level with the
        // underside of the body's box.
        feet->SetRadius(0.25f);
        feet->SetCenter({0.0f, 0.25f, 0.0f});
        auto* trigger = Make("JetPackTrigger", t);
        auto* sphere = trigger->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        // Reaches 1.5 m from the pack's origin, well beyond the 0.4 m half-width of the body, so
        // the player enters it before bumping into the pack.
        sphere->SetRadius(1.5f);
        trigger->AddComponent<game::MJetPack>();
    } else if (balloon) {
        source->cameraDistance = 14.0f;
        auto* envelope = Make("Envelope", t);
        envelope->transform()->SetLocalPosition({0.0f, 5.0f, 0.0f});
        // A new material for each balloon, so a change to one envelope does not show on another.
        auto paint = std::make_shared<engine::Material>();
        paint->name = "BalloonEnvelope";
        paint->shader = engine::Shader::Find(game::JetPackDriveSource::kPlainShader);
        auto* renderer = envelope->AddComponent<engine::Renderer>();
        renderer->SetSharedMaterial(paint);
        // The drive source gets the renderer and the texture's name separately; the envelope
        // starts out in the plain shader without the stripes.
        source->mat = renderer;
        source->tex = "BalloonStripes";
        source->NosEffect = Hidden("NosEffect", t);
    } else {
        source->cameraDistance = 16.0f;
        // Among the flyers the helicopter alone gets health and a wreck; for the jetpack and the
        // balloon the source's `health` is not set here.
        source->health = root.AddComponent<kits::Health>();
        source->health->spawnedObjectsOnDeath.push_back(engine::Resources::Load(kWreck));
        source->heliBlade = Hidden("heliBlade", t);
        // The skids stay solid while the body collider is off in flight: what a crash hits with.
        auto* skids = Make("Skids", t)->AddComponent<engine::BoxCollider>();
        // The box is 0.3 m high and raised by half of that, so its underside is level with the
        // body's at y = 0.
        skids->SetSize({2.0f, 0.3f, 3.0f});
        skids->SetCenter({0.0f, 0.15f, 0.0f});
    }
    Pooled(root, game::A_MPooler::PoolName::HeliPool);
    // A jetpack keeps its pooler but disabled, so it is not gathered into the helicopters' pool.
    if (jet)
        root.GetComponent<game::A_MPooler>()->SetEnabled(false);
}

// --- the open world ----------------------------------------------------------------------------

namespace {

// The sphere gives a physics query something to find on the point's layer, and as a trigger it
// does not block whatever drives through it.
void SpawnPoint(const std::string& name, Transform* parent, int layer, const Vector3& at, float yaw) {
    auto* point = Make(name, parent);
    point->SetLayer(layer);
    point->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    auto* sphere = point->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(1.0f);
}

// Created inactive, so a pooled vehicle is out of the world while it is being built and until
// something activates it.
GameObject* Item(const std::string& name, Transform* pool) {
    return Make(name, pool, false);
}

/// Flyers fire rockets through the flying camera: the aim assist looks along it, the crosshair
/// sits at the middle of the screen.
void BuildFlyerLauncher(game::MGameController& gc) {
    GameObject* button = Make("RocketFireBtn", gc.droneControls);
    auto* launcher = button->AddComponent<game::FireRocket>();
    launcher->isDroneFire = true;
    launcher->ignoreMask = kRocketTargets;
    // The crosshair's cast accepts much more than the aim assist: everything but the ignored
    // layer, the player's vehicle and the player.
    launcher->ignoreMaskForCrossHair =
        ~((1 << Layers::kIgnoreRaycast) | (1 << Layers::kPlayerVehicle) | (1 << Layers::kPlayer));
    // The marker is a child of the camera at its origin, so it looks wherever the camera looks.
    // Without a flying camera the launcher is left with no origin.
    if (gc.drone_Camera)
        launcher->orgionalFireRotation = Marker("aimAssistOrigin", gc.drone_Camera->transform(), {});
    auto* crossHair = Make("droneCrossHair", gc.droneControls);
    crossHair->AddComponent<engine::Image>()->SetSprite("Crosshair");
    // Worked out once, from the screen size at build time: 960, 540 on a 1920 by 1080 screen.
    crossHair->transform()->SetPosition(
        {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0.0f});
    launcher->crossHair = crossHair->transform();
    launcher->shootingAudioSource = Make("shootingAudioSource", button)->AddComponent<engine::AudioSource>();
    launcher->shootingAudioSource->SetPlayOnAwake(false);
    launcher->shootingAudioSource->SetClip(engine::AudioClips::Get("RocketShot"));
    button->AddComponent<engine::Button>()->onClick().AddPersistentListener(launcher, "Fire");
}

}  // namespace

void BuildOpenWorldPlayerVehicles(game::MGameController& gc, GameObject* world) {
    gc.bikeDrivers = {engine::Resources::Load("BikeTrafficDriver")};
    // The tank's HUD, on the car controls: crosshair and fire buttons while a tank is driven.
    if (gc.carController) {
        // This name and the button names below are the strings BuildTank searches for, so they
        // must be changed together.
        Hidden("TankCursor", gc.carController->transform());
        // The launcher sits on the first fire button, so it aims only while the buttons show.
        GameObject* fire = Hidden("fireButton", gc.carController->transform());
        auto* launcher = fire->AddComponent<game::FireTankRocket>();
        launcher->ignoreMask = kTankCastLayers;
        launcher->shootingAudioSource =
            Make("shootingAudioSource", fire)->AddComponent<engine::AudioSource>();
        launcher->shootingAudioSource->SetPlayOnAwake(false);
        launcher->shootingAudioSource->SetClip(engine::AudioClips::Get("RocketShot"));
        fire->AddComponent<engine::Button>()->onClick().AddPersistentListener(launcher, "Fire");
        // The second button has no launcher of its own and fires the one on the first button, so
        // both shoot with the same aim and sound.
        Hidden("fireButton2", gc.carController->transform())
            ->AddComponent<engine::Button>()
            ->onClick()
            .AddPersistentListener(launcher, "Fire");
        // Created visible, unlike the crosshair and the fire buttons.
        Make("brakeButton", gc.carController)->AddComponent<engine::Button>();
    }
    if (gc.playerCarPool) {
        // Objects are named as well as built: the phone later finds the tank in this pool by the
        // name "Tank". A missing pool just skips its vehicles.
        BuildBike(*Item("Motorbike", gc.playerCarPool));
        BuildTank(*Item("BattleCar", gc.playerCarPool), false, gc);
        BuildTank(*Item("Tank", gc.playerCarPool), true, gc);
        GameObject* car = Item("SportsCar", gc.playerCarPool);
        BuildCar(*car, {.kind = CarKind::Player, .boost = true});
        BuildBike(*Item("Motorbike (2)", gc.playerCarPool));
    }
    if (gc.heliPool) {
        BuildFlyer(*Item("Helicopter", gc.heliPool), FlyerKind::Helicopter);
        BuildFlyer(*Item("AirBalloon", gc.heliPool), FlyerKind::Balloon);
    }
    if (gc.jetPackCarPool) {
        BuildFlyer(*Item("JetPack", gc.jetPackCarPool), FlyerKind::JetPack);
        BuildFlyer(*Item("JetPack (2)", gc.jetPackCarPool), FlyerKind::JetPack);
    }

    auto* points = Make("SpawnPoints", world)->transform();
    // Incremented before use, so the names run from "CarSpawnPoint (1)" to "CarSpawnPoint (5)".
    int n = 0;
    for (const auto& [at, yaw] :
         std::initializer_list<std::pair<Vector3, float>>{{{4.0f, 0.6f, -36.0f}, 90.0f},
                                                          {{20.0f, 0.6f, -46.0f}, 90.0f},
                                                          {{34.0f, 0.6f, -14.0f}, 0.0f},
                                                          {{4.0f, 0.6f, -18.0f}, 90.0f},
                                                          {{40.0f, 0.6f, -36.0f}, 90.0f}})
        SpawnPoint("CarSpawnPoint (" + std::to_string(++n) + ")", points, SpawnPointLayers::kCars, at, yaw);
    // Flyers have their underside at the root and can be placed at ground level. The car points
    // are raised by 0.6 m because the bike's and the tank's wheels reach 0.35 and 0.45 m below
    // theirs.
    SpawnPoint("FlyerSpawnPoint (1)", points, SpawnPointLayers::kFlyers, {-20.0f, 0.0f, -30.0f}, 90.0f);
    SpawnPoint("FlyerSpawnPoint (2)", points, SpawnPointLayers::kFlyers, {20.0f, 0.0f, 5.0f}, 0.0f);
    SpawnPoint("JetPackSpawnPoint (1)", points, SpawnPointLayers::kJetPacks, {-4.0f, 0.0f, -40.0f}, 90.0f);
    SpawnPoint("JetPackSpawnPoint (2)", points, SpawnPointLayers::kJetPacks, {-8.0f, 0.0f, -26.0f}, 90.0f);

    auto* spawners = Make("VehicleSpawners", world)->transform();
    auto* cars = Make("MPlayerCarSpawner", spawners)->AddComponent<game::MPlayerCarSpawner>();
    cars->radius = 60.0f;
    // The constant is a layer number, so it is shifted into a mask bit. It must be the layer given
    // to the matching spawn points above, or the spawner would look for points where there are
    // none.
    cars->ignoreMask = 1 << SpawnPointLayers::kCars;
    auto* flyers = Make("MHeliSpawner", spawners)->AddComponent<game::MHeliSpawner>();
    flyers->radius = 80.0f;
    flyers->ignoreMask = 1 << SpawnPointLayers::kFlyers;
    auto* jets = Make("A_JetPackSpawner", spawners)->AddComponent<game::A_JetPackSpawner>();
    jets->radius = 80.0f;
    jets->ignoreMask = 1 << SpawnPointLayers::kJetPacks;

    // The flying stick, the climb slider and the rocket launcher.
    if (gc.droneControls) {
        Make("FlyStick", gc.droneControls);
        BuildFlyerLauncher(gc);
        if (gc.sliderDrone) {
            gc.sliderDrone->SetActive(true);
            auto* slider = gc.sliderDrone->AddComponent<engine::Slider>();
            // The range is set before the value, so that it already runs from -1 to 1 with 0 at
            // its middle. Setting the value without notifying keeps listeners from taking the
            // setup for a player's input.
            slider->SetMinValue(-1.0f);
            slider->SetMaxValue(1.0f);
            slider->SetValueWithoutNotify(0.0f);
        }
    }
}

}  // namespace content
