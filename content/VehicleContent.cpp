/*
 * Puts together drivable cars, and the characters that use them, out of components. Two routes
 * lead into AddDriveParts: BuildCar starts from a bare root and adds the body and box itself,
 * while AddTrafficCarDriveParts extends a traffic vehicle that already has its colliders and
 * wheels. Both then complete the returned drive source with what their kind of car needs.
 * AddDriveParts fetches its two sound clips under the names that RegisterVehicleContent registers.
 * BuildOpenWorldVehicles prepares the action button and camera and parks one player car made by
 * BuildCar.
 */
#include "content/VehicleContent.h"

#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/OpenWorldTraffic.h"
#include "content/SceneBuild.h"
#include "content/ShowroomContent.h"
#include "flow/A_MPooler.h"
#include "flow/MGameController.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/AbilityStartLocation.h"
#include "platform/kits/Animator.h"
#include "platform/kits/AttributeManager.h"
#include "platform/kits/BikeDrive.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/CharacterEventBus.h"
#include "platform/kits/CharacterIK.h"
#include "platform/kits/Drive.h"
#include "platform/kits/Health.h"
#include "platform/kits/JetPackDrive.h"
#include "platform/kits/Respawner.h"
#include "platform/kits/TankDrive.h"
#include "platform/kits/TrafficCar.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/kits/VKT_AICarController.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/kits/VKT_WheelCollider.h"
#include "platform/kits/VirtualButton.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Button.h"
#include "player_vehicles/BikeHandleIK.h"
#include "player_vehicles/CarDriver.h"
#include "player_vehicles/VKTDriveSource.h"
#include "player_vehicles/VKT_CameraConfig.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// In metres, and the same for every car built here, whatever the size of its body.
constexpr float kWheelRadius = 0.4f;
constexpr const char* kEngineClip = "CarEngine";
constexpr const char* kCrashClip = "CarCrash";
/// A full tank lasts 100 s at full throttle.
constexpr float kFuelTank = 100.0f;
constexpr float kFuelPerSecond = 1.0f;

Transform* Marker(const std::string& name, Transform* parent, const Vector3& local) {
    Transform* t = Make(name, parent)->transform();
    t->SetLocalPosition(local);
    return t;
}

// Makes one wheel object holding both the physics collider and the kit's wheel that refers to it.
// `front` settles the whole role: front wheels steer, rear wheels drive and take the handbrake.
// `on` switches both components together, so they start in the same state.
kits::VKT_WheelCollider* MakeWheel(const std::string& name, Transform* car, const Vector3& local, bool front,
                                   bool on) {
    GameObject* go = Make(name, car);
    go->transform()->SetLocalPosition(local);
    auto* physics = go->AddComponent<engine::WheelCollider>();
    physics->SetRadius(kWheelRadius);
    auto* wheel = go->AddComponent<kits::VKT_WheelCollider>();
    wheel->wheelCollider = physics;
    wheel->wheelModel = Make("Model", go)->transform();
    wheel->canSteer = front;
    wheel->canPower = !front;
    wheel->canHandbrake = !front;
    physics->SetEnabled(on);
    wheel->SetEnabled(on);
    return wheel;
}

/// What every drivable car gets: wheels, animator, health, controller, camera values, seat markers
/// and the drive source. `wheelY` and `halfWidth` place the wheels; `models` are the visible wheels.
game::VKTDriveSource* AddDriveParts(GameObject& root, const CarOptions& options, float halfWidth,
                                    float wheelZ, float wheelY,
                                    const std::vector<engine::Ref<Transform>>& models) {
    const bool traffic = options.kind == CarKind::Traffic;
    Transform* car = root.transform();
    if (!root.GetComponent<kits::Animator>())
        root.AddComponent<kits::Animator>();
    // Added only when missing, so health already set up on the root keeps its values.
    if (!root.GetComponent<kits::Health>())
        root.AddComponent<kits::Health>();

    auto* controller = root.AddComponent<kits::VKT_CarControllerV3>();
    controller->useNOS = options.boost;
    controller->engineClip = engine::AudioClips::Get(kEngineClip);
    controller->crashClip = engine::AudioClips::Get(kCrashClip);
    // The player's cars burn fuel (the car screen's gauge); police cars hunt on an endless tank.
    if (options.kind != CarKind::Police) {
        // Traffic cars come through here too, so one that the player takes over starts with a full
        // tank.
        controller->useFuelConsumption = true;
        controller->fuelTankCapacity = kFuelTank;
        controller->fuelTank = kFuelTank;
        controller->fuelConsumption = kFuelPerSecond;
    }
    // The order front left, front right, rear left, rear right is shared by the corners, the
    // names, `models` and the test `i < 2` that marks a front wheel; change one and the others
    // must follow. BuildCar's values put the front left wheel at (-0.85, 0, 1.4) and the rear
    // right one at (0.85, 0, -1.4).
    const Vector3 corners[] = {{-halfWidth, wheelY, wheelZ},
                               {halfWidth, wheelY, wheelZ},
                               {-halfWidth, wheelY, -wheelZ},
                               {halfWidth, wheelY, -wheelZ}};
    const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (std::size_t i = 0; i < 4; ++i) {
        kits::VKT_WheelCollider* wheel = MakeWheel(names[i], car, corners[i], i < 2, !traffic);
        // A list that is short or has a null entry is fine: that wheel keeps its empty "Model"
        // child.
        if (i < models.size() && models[i])
            wheel->wheelModel = models[i];
        controller->allWheelColliders.emplace_back(wheel);
    }

    auto* config = root.AddComponent<game::VKT_CameraConfig>();
    config->SetEnabled(false);

    auto* source = root.AddComponent<game::VKTDriveSource>();
    source->isTrafficCar = traffic;
    source->isPoliceCar = options.kind == CarKind::Police;
    source->RVCars = options.rvCar;
    source->m_AnimatorID = options.animatorId;
    source->m_CarController = controller;
    // A traffic vehicle may bring its own seat marker, which then wins. Otherwise one is made left
    // of the middle, at (-0.4, 0.3, 0.1) for BuildCar's wheel height of 0. The two markers below
    // copy its local position, which fits only while the seat hangs directly under the car.
    Transform* seat = car->Find("trafficDriverLocation");
    if (!seat)
        seat = Marker("trafficDriverLocation", car, {-0.4f, wheelY + 0.3f, 0.1f});
    source->trafficDriverLocation = seat;
    source->m_DriverLocation = Marker("DriverLocation", car, seat->localPosition());
    source->enterLocation = Marker("enterLocation", car, seat->localPosition());
    // Stands 0.8 m outside the left wheels. For BuildCar that is x = -0.85 - 0.8 = -1.65 and y =
    // -0.6, which is 0.05 in world height for the player car parked at 0.65.
    Marker("AbilityStartLocation", car, {-halfWidth - 0.8f, wheelY - 0.6f, 0.1f})
        ->gameObject()
        ->AddComponent<kits::AbilityStartLocation>();
    // Matches the wheels, which were made switched off for traffic above. BuildCar switches the
    // controller off for player cars itself, and a police car's stays on.
    if (traffic)
        controller->SetEnabled(false);
    return source;
}

}  // namespace

void RegisterVehicleContent() {
    engine::AudioClips::Register(kEngineClip, 2.0f);
    engine::AudioClips::Register(kCrashClip, 1.0f);
}

void BuildCar(GameObject& root, const CarOptions& options) {
    // All three kinds start with this tag and layer, player and police cars included.
    root.SetTag("TrafficCar");
    root.SetLayer(game::VKTDriveSource::kLeftLayer);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(1000.0f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    // The box spans y from -0.1 to 0.5. With wheel centres at 0 and a radius of 0.4, its underside
    // is 0.3 m above the lowest point of the wheels, so the car rests on its wheels and not on the
    // box.
    box->SetCenter({0.0f, 0.2f, 0.0f});
    box->SetSize({1.8f, 0.6f, 4.2f});
    // Before the drive source, which takes it when it wakes; the source switches it off while driven.
    if (options.kind == CarKind::Player)
        AddParkedCarve(root, {1.8f, 2.0f, 4.2f}, 0.25f);
    game::VKTDriveSource* source = AddDriveParts(root, options, 0.85f, 1.4f, 0.0f, {});
    kits::VKT_CarControllerV3* controller = source->m_CarController;
    Transform* car = root.transform();

    if (options.kind == CarKind::Traffic) {
        // Kinematic, so gravity and collisions do not push the car about while it is traffic.
        body->SetIsKinematic(true);
        source->trafficCarObject = Make("TrafficCarObject", car);
        // The body's only box serves as the sensor here and is also on the ignore list;
        // AddTrafficCarDriveParts looks for a separate trigger box instead.
        source->m_SensorBoxCollider = box;
        source->m_IgnoreColliders.emplace_back(box);
    } else if (options.kind == CarKind::Police) {
        root.AddComponent<kits::VKT_AICarController>();
        root.AddComponent<game::A_MPooler>()->poolName = game::A_MPooler::PoolName::PoliceCarPool;
    } else {
        controller->SetEnabled(false);
        auto* idle = Make("IdleCollider", car);
        auto* trigger = idle->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        // Reaches beyond the 1.8 by 4.2 m body by 0.6 m on either side and 0.4 m at each end.
        trigger->SetSize({3.0f, 1.5f, 5.0f});
        source->idleCollider = idle;
        source->Arrow = Make("Arrow", car);
        // An rvCar gets no pooler and so is not tied to the player car pool.
        if (!options.rvCar)
            root.AddComponent<game::A_MPooler>()->poolName = game::A_MPooler::PoolName::PlayerCarPool;
        AddCarInfo(root, options.boost ? SaleModel::SportsCar : SaleModel::CityCar);
    }
}

void AddParkedCarve(GameObject& root, const Vector3& bodySize, float centreY) {
    auto* obstacle = root.AddComponent<engine::NavMeshObstacle>();
    obstacle->center = {0.0f, centreY, 0.0f};
    obstacle->size = bodySize;
    // No hole is cut while the vehicle moves, which spares the navigation mesh constant recutting.
    obstacle->carveOnlyStationary = true;
}

void AddTrafficCarDriveParts(GameObject& root, const Vector3& bodySize) {
    std::vector<engine::Ref<Transform>> models;
    if (auto* traffic = root.GetComponent<kits::TrafficCar>()) {
        // Front left, front right, rear left, rear right: the traffic wheels turn with the physics ones.
        for (std::size_t i = 0; i < 2; ++i) {
            // A missing wheel still pushes a null, so there are always four entries and the fixed
            // indices below stay valid.
            models.push_back(i < traffic->frontWheels.size() ? traffic->frontWheels[i] : nullptr);
            models.push_back(i < traffic->rearWheels.size() ? traffic->rearWheels[i] : nullptr);
        }
        // The loop leaves front left, rear left, front right, rear right; swapping the middle two
        // gives the order AddDriveParts expects.
        models = {models[0], models[2], models[1], models[3]};
    }
    game::VKTDriveSource* source = AddDriveParts(root, {.kind = CarKind::Traffic}, bodySize.x / 2 - 0.1f,
                                                 bodySize.z / 2 - 0.7f, 0.35f, models);
    if (Transform* part = root.transform()->Find("trafficCarObject")) {
        source->trafficCarObject = part->gameObject();
        for (engine::Collider* c : part->gameObject()->GetComponents<engine::Collider>())
            source->m_IgnoreColliders.emplace_back(c);
    }
    // Sorts the root's own colliders: a trigger box becomes the sensor, a mesh collider the hull,
    // and each one is put on the ignore list. If several match, the last one found stays. The
    // physics wheels are on child objects, so they do not turn up here.
    for (engine::Collider* c : root.GetComponents<engine::Collider>()) {
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c); box && box->isTrigger())
            source->m_SensorBoxCollider = box;
        if (auto* hull = dynamic_cast<engine::MeshCollider*>(c))
            source->m_MeshCollider = hull;
        source->m_IgnoreColliders.emplace_back(c);
    }
}

void BuildOpenWorldVehicles(game::MGameController& gc, GameObject* world) {
    if (gc.ActionBtn) {
        GameObject* action = gc.ActionBtn.Get();
        auto* press = action->AddComponent<kits::VirtualButton>();
        auto* button = action->GetComponent<engine::Button>();
        // An existing button is reused, so listeners already on it stay and "Press" is added to
        // them.
        if (!button)
            button = action->AddComponent<engine::Button>();
        button->onClick().AddPersistentListener(press, "Press");
        // The badge is the first child of the button's first child.
        Make("Badge", Make("BadgeHolder", action));
    }
    if (gc.playerCamera)
        gc.playerCamera->AddComponent<kits::CameraController>();
    gc.drivers = {engine::Resources::Load(TrafficTemplateNames::kDriverMale),
                  engine::Resources::Load(TrafficTemplateNames::kDriverFemale)};

    // Created inactive and switched on only after it is built and placed, so that its components
    // wake with their references set and at the parking spot.
    auto* car = Make("PlayerCar", world, false);
    BuildCar(*car, {.kind = CarKind::Player});
    car->transform()->SetPositionAndRotation({18.0f, 0.65f, -24.0f},
                                             engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    car->SetActive(true);
}

// The capsule runs from y = 0 to 1.8, which puts the root's origin at the character's feet. Health
// and attributes the character should keep must be on the root before this call, as they are added
// only when missing.
void AddCharacterController(GameObject& root) {
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // The inverted mask keeps every layer except 2 and kFallen, so a newly added layer collides
    // unless it is excluded here.
    root.AddComponent<kits::UltimateCharacterLocomotion>()->collisionLayers =
        ~((1 << 2) | (1 << Layers::kFallen));
    root.AddComponent<kits::CharacterEventBus>();
    root.AddComponent<kits::Animator>();
    root.AddComponent<kits::Drive>();
    root.AddComponent<kits::BikeDrive>();
    root.AddComponent<kits::TankDrive>();
    root.AddComponent<kits::JetPackDrive>();
    root.AddComponent<kits::CharacterIK>();
    root.AddComponent<game::BikeHandleIK>()->SetEnabled(false);
    root.AddComponent<kits::Respawner>();
    if (!root.GetComponent<kits::Health>())
        root.AddComponent<kits::Health>();
    if (!root.GetComponent<kits::AttributeManager>())
        root.AddComponent<kits::AttributeManager>();
}

// The model gets no body, collider or locomotion here, unlike a root given to
// AddCharacterController.
void AddCarDriverModel(GameObject& root) {
    root.AddComponent<kits::Animator>();
    root.AddComponent<game::CarDriver>();
}

}  // namespace content
