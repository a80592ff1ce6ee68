/*
 * Moves one car between traffic or standing idle, the player's hands, and back again. A ride runs
 * EnterVehicle, EnteredVehicle, ExitVehicle, ExitedVehicle in that order: the first strips the
 * traffic set-up and pairs off collisions, the second gives the player control, and the last two
 * undo this. m_Character holds the driver from EnteredVehicle to ExitVehicle and steers the camera
 * swap. After the ride CheckDistance polls the gap to the player and ends in AddToTrafficSpawner
 * or ReturnToPoolOrDestroy, while LetsGO stops that poll if the car is boarded again first. Spawn
 * points are held in reservedPos and freed some seconds after the car is switched off.
 */
#include "player_vehicles/VKTDriveSource.h"

#include "flow/AudioManager.h"
#include "flow/MGameController.h"
#include "missions_npc/A_CarIndex.h"
#include "missions_npc/A_MPoliceController.h"
#include "missions_npc/MTrafficDriver.h"
#include "missions_npc/StealTruck.h"
#include "missions_npc/StolenCar.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/AbilityStartLocation.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/CharacterEventBus.h"
#include "platform/kits/Health.h"
#include "platform/kits/TrafficSystem.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/kits/VKT_AICarController.h"
#include "platform/kits/VKT_SceneManager.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "player_vehicles/DriveSourceParts.h"
#include "player_vehicles/RampSpawner.h"
#include "player_vehicles/VKTCarEdits.h"
#include "services/AdsManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kDoorEvent = "OnAnimatorOpenCloseDoor";
constexpr const char* kMissingController =
    "Error: The VKTDriveSource must be attached to a vehicle with the VKT_CarController attached to it.";

MGameController* Controller() {
    return MGameController::Instance.Get();
}

}  // namespace

VKTDriveSource::VKTDriveSource() {
    // Invoke and CancelInvoke find their targets by these strings, so "DeReservedPos" and
    // "DisableCarController" must match the names used in OnDisable and EnableDisableVehicle
    // exactly.
    RegisterMethod("DeReservedPos", &VKTDriveSource::DeReservedPos);
    RegisterMethod("DisableCarController", &VKTDriveSource::DisableCarController);
    RegisterMethod("StopAllability", &VKTDriveSource::StopAllability);
    RegisterMethod("DisableAtShowroom", &VKTDriveSource::DisableAtShowroom);
    RegisterMethod("AddToTrafficSpawner", &VKTDriveSource::AddToTrafficSpawner);
    RegisterMethod("OpenCloseDoor", &VKTDriveSource::OpenCloseDoor);
}

// --- waking, enabling, disabling ---------------------------------------------------------------

void VKTDriveSource::Awake() {
    rigid = GetComponent<engine::Rigidbody>();
    m_GameObject = gameObject();
    m_Transform = transform();
    m_Animator = GetComponent<kits::Animator>();
    // A controller assigned beforehand wins; the lookup just fills an empty field. The two traffic
    // colliders below follow the same rule.
    if (!m_CarController)
        m_CarController = GetComponent<kits::VKT_CarControllerV3>();
    m_NaveMeshObstacle = GetComponent<engine::NavMeshObstacle>();
    if (isTrafficCar) {
        m_ZRTrafficAI = GetComponent<kits::TrafficAI>();
        m_ZRSimpleCar = GetComponent<kits::TrafficCar>();
        if (!m_SensorBoxCollider)
            m_SensorBoxCollider = GetComponent<engine::BoxCollider>();
        if (!m_MeshCollider)
            m_MeshCollider = GetComponent<engine::MeshCollider>();
        // Taken before boarding changes the body: EnteredVehicle clears the kinematic flag and
        // LetsGO lifts the constraints, and AddToTrafficSpawner needs the earlier values to put
        // back.
        if (rigid) {
            trafficKinematic_ = rigid->isKinematic();
            trafficConstraints_ = rigid->constraints();
        }
    } else {
        // Passing true also collects colliders on inactive children, so parts switched on later
        // are covered. The order matters too, as StraightenColliders works on the first four
        // entries.
        m_IgnoreColliders.clear();
        for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
            m_IgnoreColliders.emplace_back(c);
    }
    // Without a controller the edits, the camera config and the camera are not set up, though the
    // components found above stay in place.
    if (!m_CarController) {
        engine::Debug::LogError(kMissingController);
        return;
    }
    VKTCarEdits::Install(*gameObject());
    vkt_Config = GetComponent<VKT_CameraConfig>();
    if (MGameController* gc = Controller(); gc && gc->vktCamera)
        m_Camera = gc->vktCamera;
}

void VKTDriveSource::Start() {
    wait1s = 1.0f;
}

// Runs at each activation, so a car coming back into play gets a fresh occupant and reset health.
// The tDriver test keeps a car that still has its occupant from getting a second one.
void VKTDriveSource::OnEnable() {
    MGameController* gc = Controller();
    if (isTrafficCar) {
        if (!tDriver && gc)
            SeatOccupant(gc->trafficDriverPool, gc->drivers);
    } else if (isPoliceCar) {
        if (!tDriver && gc) {
            engine::Debug::Log("Driver of Police Car");
            SeatOccupant(gc->policeDriverPool, gc->policeDrivers);
        }
    } else if (!RVCars && rigid) {
        // A parked player car is held still by a kinematic body until EnteredVehicle releases it.
        // A car with RVCars set keeps its body as it is.
        rigid->SetIsKinematic(true);
    }
    if (auto* health = GetComponent<kits::Health>())
        health->ResetMe();
    activeScene = engine::SceneManager::GetActiveScene().name;
}

// Reuses a pooled occupant if there is one and creates a new one otherwise. Without a
// trafficDriverLocation the car's own transform serves as the seat.
void VKTDriveSource::SeatOccupant(Transform* pool, const std::vector<engine::Prefab>& templates) {
    Transform* seat = trafficDriverLocation ? trafficDriverLocation.Get() : transform();
    if (pool && pool->childCount() > 0) {
        // Moving the first child under the seat also takes it out of the pool, so the next car
        // gets a different one. He is placed before he is switched on, so he wakes already in the
        // seat.
        Transform* occupant = pool->GetChild(0);
        occupant->SetPositionAndRotation(seat->position(), seat->rotation());
        occupant->SetParent(seat, true);
        occupant->gameObject()->SetActive(true);
        tDriver = occupant->gameObject();
        return;
    }
    // With nothing to choose from, tDriver stays null and the car goes without an occupant.
    if (templates.empty())
        return;
    // The range relies on an exclusive upper bound: with 3 templates it is Range(0, 3), giving
    // index 0, 1 or 2.
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())));
    tDriver = engine::Object::Instantiate(templates[pick], seat->position(), seat->rotation(), seat);
}

// A police car's point is not queued here. For other cars reservedPos stays set until the delayed
// DeReservedPos has run.
void VKTDriveSource::OnDisable() {
    watching_ = false;
    if (reservedPos && !isPoliceCar) {
        // Free the point held now, not whatever the car holds in 3 s: it may be placed again by then.
        pendingReleases_.push_back(reservedPos);
        Invoke("DeReservedPos", kReleasePointDelay);
    }
}

// --- spawn points ------------------------------------------------------------------------------

void VKTDriveSource::SetSphereCollider(Transform* point, bool enabled) {
    if (!point)
        return;
    if (auto* sphere = point->gameObject()->GetComponent<engine::SphereCollider>())
        sphere->SetEnabled(enabled);
}

void VKTDriveSource::ReservePoint(Transform* point) {
    reservedPos = point;
    SetSphereCollider(point, false);
}

// Frees the oldest queued point, or the current one if nothing is queued. Say the car goes off
// holding A and is given B within the 3 s: A is queued, its collider comes back on, and since
// reservedPos is B by then, B stays reserved.
void VKTDriveSource::DeReservedPos() {
    engine::Ref<Transform> point = reservedPos;
    if (!pendingReleases_.empty()) {
        point = pendingReleases_.front();
        pendingReleases_.erase(pendingReleases_.begin());
    }
    SetSphereCollider(point, true);
    if (reservedPos == point)
        reservedPos.Reset();
}

// --- the contract ------------------------------------------------------------------------------

void VKTDriveSource::GoingForVehicle(GameObject* /*character*/) {}

// The first half of boarding: the car is made ready while the character is still getting in.
// Control, engine and cameras change later, in EnteredVehicle.
void VKTDriveSource::EnterVehicle(GameObject* character) {
    MGameController* gc = Controller();
    if (rigid)
        rigid->SetDrag(kEnterDrag);
    RampSpawner::car = transform();
    // Paired with IncludeVehicle in AddToTrafficSpawner; a traffic car missing that second call
    // would stay excluded.
    if (auto* traffic = engine::Object::FindObjectOfType<kits::TrafficSystem>())
        traffic->ExcludeVehicle(gameObject());
    engine::SetActiveIfAny(PlenxWheel, false);
    engine::SetActiveIfAny(VKTwheel, true);
    LetsGO();
    if (isTrainingSchool && TrainingSchoolMissions::Instance)
        TrainingSchoolMissions::Instance->CarCheckpointMethod();
    // Boarding the mission truck frees the trailer's body to move under physics and moves the
    // mission on to its next target.
    if (isTruckMission) {
        if (auto* truck = engine::Object::FindObjectOfType<StealTruck>()) {
            if (truck->trailerRigid)
                truck->trailerRigid->SetIsKinematic(false);
            if (gc)
                gc->DestroyIndicators();
            truck->SwitchTarget();
        }
    }
    // The badge shows while the character gets in, and EnteredVehicle hides it again.
    if (!CarWithRV)
        engine::SetActiveIfAny(Badge(), true);
    if (gc)
        engine::SetActiveIfAny(gc->ActionBtn, true);
    StraightenColliders();
    // The driven car itself carries the "Player" tag for the ride. ExitedVehicle takes tag and
    // layer back and tags the player's own object again.
    gameObject()->SetTag("Player");
    gameObject()->SetLayer(kDrivenLayer);
    if (isTrafficCar) {
        // tDriver is kept after the occupant is put out and is cleared in EnteredVehicle. An
        // occupant of a car outside traffic leaves through OpenCloseDoor instead.
        if (tDriver)
            ThrowOutOccupant();
    } else {
        engine::SetActiveIfAny(idleCollider, false);
        engine::Debug::Log("is not traffic car");
    }
    if (isPoliceCar && gc && gc->policeController) {
        if (auto* police = gc->policeController->GetComponent<A_MPoliceController>())
            police->RemoveFromList(gameObject());
    }
    // The work on the car above is done even without a character; what follows needs one.
    if (!character)
        return;
    if (auto* bus = character->GetComponent<kits::CharacterEventBus>()) {
        // The handler holds a Ref and tests it, because the door event could still arrive after
        // the car is destroyed. The car is also the registration's owner, which ExitedVehicle
        // passes to remove it.
        engine::Ref<VKTDriveSource> self = this;
        bus->Register(kDoorEvent, this, [self] {
            if (self)
                self->OpenCloseDoor();
        });
    }
    auto* loco = character->GetComponent<kits::UltimateCharacterLocomotion>();
    const auto characterColliders =
        loco ? loco->colliders() : character->GetComponentsInChildren<engine::Collider>(true);
    // Switches off collisions pair by pair, so the character can pass into the car without being
    // pushed out: 6 car colliders and 3 of his make 18 pairs. ExitedVehicle has to undo the same
    // pairs, or he would walk through the car afterwards.
    for (auto& mine : m_IgnoreColliders) {
        for (engine::Collider* theirs : characterColliders)
            engine::Physics::IgnoreCollision(mine, theirs, true);
    }
    if (loco)
        loco->AddIgnoredColliders(m_IgnoreColliders);
}

// Ends a distance watch left from an earlier ride first; otherwise a car boarded again could be
// handed back to traffic or its pool with the player in it.
void VKTDriveSource::LetsGO() {
    if (watch_)
        StopCoroutine(watch_);
    watch_ = {};
    watching_ = false;
    // The obstacle stays on while the car stands for boarding; EnteredVehicle switches it off once
    // the car can move.
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(true);
    if (isTrafficCar) {
        engine::Debug::Log("is tarfficCar True");
        // If the car has an A_CarIndex, that component takes it out of traffic; otherwise the
        // traffic components are stopped here directly.
        if (auto* index = GetComponent<A_CarIndex>()) {
            index->TakeOutOfTraffic(true);
        } else {
            if (m_ZRSimpleCar)
                m_ZRSimpleCar->SetEnabled(false);
            if (m_ZRTrafficAI) {
                m_ZRTrafficAI->ResetRoute();
                m_ZRTrafficAI->SetEnabled(false);
                m_ZRTrafficAI->Stop();
            }
        }
        // Constraints set for traffic would hinder a car driven by physics. The values to restore
        // were saved in Awake.
        if (rigid)
            rigid->SetConstraints(engine::RigidbodyConstraints::None);
        // Traffic and player use opposite collider sets: the mesh is on and the sensor box off for
        // the player, and AddToTrafficSpawner swaps them back.
        if (m_MeshCollider)
            m_MeshCollider->SetEnabled(true);
        engine::SetActiveIfAny(trafficCarObject, false);
        if (m_SensorBoxCollider)
            m_SensorBoxCollider->SetEnabled(false);
        if (m_Animator)
            m_Animator->SetEnabled(true);
    }
    EnableWheelCollider();
}

// A wheel has two switches, its physics collider and the component around it, and both must be on.
// AddToTrafficSpawner turns both off.
void VKTDriveSource::EnableWheelCollider() {
    if (!m_CarController)
        return;
    for (auto& wheel : m_CarController->allWheelColliders) {
        if (!wheel)
            continue;
        if (wheel->wheelCollider)
            wheel->wheelCollider->SetEnabled(true);
        wheel->SetEnabled(true);
    }
}

// Turns the first four colliders back to zero local rotation, but needs at least five in the list:
// with 4 nothing happens, with 5 entries 0 to 3 are turned. It therefore depends on the order in
// which the colliders were collected.
void VKTDriveSource::StraightenColliders() {
    if (m_IgnoreColliders.size() < 5 || RVCars)
        return;
    for (std::size_t i = 0; i < 4; ++i) {
        // Colliders on the car's own object would turn the whole car.
        if (m_IgnoreColliders[i] && m_IgnoreColliders[i]->transform() != transform())
            m_IgnoreColliders[i]->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
    auto* traffic = GetComponent<kits::TrafficCar>();
    if (!traffic)
        return;
    engine::Debug::Log("Straightening the traffic car's wheels");
    auto straighten = [](const std::vector<engine::Ref<Transform>>& wheels) {
        // At most two wheels per axle list are turned; shorter lists and empty entries are fine.
        for (std::size_t i = 0; i < wheels.size() && i < 2; ++i) {
            if (wheels[i])
                wheels[i]->SetLocalRotation(engine::Quaternion::identity());
        }
    };
    straighten(traffic->frontWheels);
    straighten(traffic->rearWheels);
}

// Moves the occupant to the door and enables his MTrafficDriver, if he has one, which takes over
// from there. tDriver is left for the callers to clear.
void VKTDriveSource::ThrowOutOccupant() {
    GameObject* occupant = tDriver;
    if (!occupant)
        return;
    // He gets out by the driver's door, where his getting-out animation would leave him; left at
    // the seat his body would come on inside the car and count as run over.
    if (auto* door = GetComponentInChildren<kits::AbilityStartLocation>(true))
        occupant->transform()->SetPositionAndRotation(door->transform()->position(),
                                                      door->transform()->rotation());
    if (auto* driver = occupant->GetComponent<MTrafficDriver>())
        driver->SetEnabled(true);
}

// The second half of boarding: the character is seated, and the car, its engine and its camera
// become the player's.
void VKTDriveSource::EnteredVehicle(GameObject* character) {
    MGameController* gc = Controller();
    // CarWithRV and CheatMode suppress the ad for one ride, since ExitVehicle clears both.
    if (!CarWithRV && !CheatMode && AdsManager::Instance && AdsManager::Instance->showGetInCarAd)
        AdsManager::Instance->ShowInterstitialAd();
    engine::SetActiveIfAny(Arrow, false);
    engine::SetActiveIfAny(Badge(), false);
    // Destroyed rather than disabled, so the car cannot steer itself against the player and has no
    // AI driver after the ride either.
    if (auto* ai = GetComponent<kits::VKT_AICarController>())
        engine::Object::Destroy(ai);
    if (gc) {
        gc->isPlayerInCar = true;
        engine::SetActiveIfAny(gc->radio, true);
        engine::SetActiveIfAny(gc->boostButton, m_CarController && m_CarController->useNOS);
        gc->CurrentActiveCamera();
    }
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(false);
    // Must come before the engine starts below, because a kinematic body does not respond to wheel
    // forces.
    if (rigid)
        rigid->SetIsKinematic(false);
    if (gc)
        engine::SetActiveIfAny(gc->playerCamera, false);
    // Set before EnableDisableVehicle, which reaches the character's camera through it; with the
    // field empty the on-foot camera would stay on.
    m_Character = character;
    EnableDisableVehicle(true);
    if (gc && gc->currentActiveMisson == "MCarStollenDealer") {
        if (auto* stolen = GetComponent<StolenCar>())
            stolen->UpdateStolenCar();
    }
    // With the field empty, OnEnable seats a new occupant the next time traffic brings this car
    // out.
    if (isTrafficCar)
        tDriver.Reset();
}

void VKTDriveSource::EnableDisableVehicle(bool enable) {
    MGameController* gc = Controller();
    if (gc) {
        engine::SetActiveIfAny(gc->playerController, !enable);
        engine::SetActiveIfAny(gc->carController, enable);
    }
    // This runs when leaving as well, so ExitVehicle has to deregister after calling this method,
    // not before.
    kits::VKT_SceneManager::RegisterPlayerVehicle(m_CarController);
    RampSpawner::car = transform();
    // Drops a switch-off still pending from the last exit. Leave at 0 s and be seated again at 1.5
    // s: without this the controller would go off at 2 s, in the middle of the new ride.
    CancelInvoke("DisableCarController");
    // Without a controller the camera swap further down is skipped as well.
    if (!m_CarController)
        return;
    if (enable) {
        // The driver model is shared through the game controller, so it is attached to whichever
        // car is being driven; ExitVehicle detaches it.
        if (!RVCars && gc && gc->CarDrive) {
            Transform* seat = enterLocation ? enterLocation.Get() : transform();
            gc->CarDrive->transform()->SetParent(transform(), true);
            gc->CarDrive->transform()->SetPositionAndRotation(seat->position(), seat->rotation());
            gc->CarDrive->SetActive(true);
        }
        m_CarController->StartEngine();
        m_CarController->SetEnabled(true);
    } else {
        m_CarController->KillEngine();
        // Jumping out at speed plays the friction clip: 20 does, 10 or exactly 15 does not. The
        // body still has its speed here, as killing the engine does not stop it.
        if (rigid && rigid->velocity().magnitude() > kFrictionSpeed && AudioManager::Instance)
            AudioManager::Instance->PlayExitCarFrictionClip();
        // The controller runs on for 2 s after the engine is cut, then DisableCarController turns
        // it off.
        Invoke("DisableCarController", kControllerOffDelay);
    }
    if (!m_UseCarCameraController || !m_Camera)
        return;
    SetCharacterCamera(!enable);
    // Enabling the config makes its OnEnable write this car's values into the camera, before the
    // camera is switched on. Disabling it on exit is what lets the next ride write them again.
    if (vkt_Config)
        vkt_Config->SetEnabled(enable);
    m_Camera->SetPlayerCar(enable ? gameObject() : nullptr);
    // The focus setting is carried from ride to ride: if it is off when the player leaves, false
    // is saved and the next ride in this car starts with it off. Between rides it is forced off on
    // the camera.
    if (enable) {
        m_Camera->autoFocus = m_AutoFocus;
    } else {
        m_AutoFocus = m_Camera->autoFocus;
        m_Camera->autoFocus = false;
    }
    m_Camera->gameObject()->SetActive(enable);
}

// Reaches the on-foot camera through the character's look source. Another kind of look source
// fails the cast and is left alone.
void VKTDriveSource::SetCharacterCamera(bool show) {
    if (!m_Character)
        return;
    auto* loco = m_Character->GetComponent<kits::UltimateCharacterLocomotion>();
    if (!loco || !loco->lookSource)
        return;
    if (auto* camera = dynamic_cast<kits::CameraController*>(loco->lookSource.Get()))
        camera->gameObject()->SetActive(show);
}

void VKTDriveSource::DisableCarController() {
    if (m_CarController)
        m_CarController->SetEnabled(false);
}

// The first half of leaving: control goes back to the on-foot set-up while the character is still
// getting out.
void VKTDriveSource::ExitVehicle(GameObject* /*character*/) {
    MGameController* gc = Controller();
    if (gc) {
        engine::SetActiveIfAny(gc->playerCamera, true);
        engine::SetActiveIfAny(gc->ActionBtn, false);
        engine::SetActiveIfAny(gc->radio, false);
        gc->isPlayerInCar = false;
        if (gc->CarDrive) {
            gc->CarDrive->SetActive(false);
            // The shared driver model must leave the car's hierarchy, or it would be destroyed
            // along with a police car or parked with a traffic car.
            gc->CarDrive->transform()->SetParent(nullptr, true);
        }
        gc->CurrentActiveCamera();
    }
    // The character is cleared after this call, because the call still needs him to bring his
    // camera back. The two flags below last for a single ride.
    EnableDisableVehicle(false);
    m_Character.Reset();
    CheatMode = false;
    CarWithRV = false;
    if (kits::VKT_SceneManager::activePlayerVehicle())
        kits::VKT_SceneManager::DeRegisterPlayerVehicle();
}

// The second half of leaving: the character stands outside, so tags, collisions and door go back
// and the distance watch starts.
void VKTDriveSource::ExitedVehicle(GameObject* character) {
    MGameController* gc = Controller();
    engine::SetActiveIfAny(Badge(), true);
    engine::Debug::Log("Exited Vehicle");
    gameObject()->SetTag("TrafficCar");
    gameObject()->SetLayer(kLeftLayer);
    if (gc && gc->player)
        gc->player->gameObject()->SetTag("Player");
    if (character) {
        if (auto* bus = character->GetComponent<kits::CharacterEventBus>())
            bus->Unregister(kDoorEvent, this);
        auto* loco = character->GetComponent<kits::UltimateCharacterLocomotion>();
        if (loco)
            loco->RemoveIgnoredColliders(m_IgnoreColliders);
        const auto characterColliders =
            loco ? loco->colliders() : character->GetComponentsInChildren<engine::Collider>(true);
        // Mirrors the loop in EnterVehicle with false, so car and character collide again.
        for (auto& mine : m_IgnoreColliders) {
            for (engine::Collider* theirs : characterColliders)
                engine::Physics::IgnoreCollision(mine, theirs, false);
        }
    }
    // OpenCloseDoor toggles, so the test is needed: called on a closed door it would open it.
    if (m_OpenedDoor)
        OpenCloseDoor();
    if (!isTrafficCar)
        engine::SetActiveIfAny(idleCollider, true);
    // Left standing, the car is walked round again (it carves once it has come to rest).
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(true);
    // LetsGO stops this coroutine through watch_ if the player comes back before it has finished.
    watching_ = true;
    watch_ = StartCoroutine(CheckDistance());
}

// --- the door ----------------------------------------------------------------------------------

void VKTDriveSource::OpenCloseDoor() {
    m_OpenedDoor = !m_OpenedDoor;
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        if (m_OpenedDoor)
            audio->OpenCarDoorClip();
        else
            audio->CloseCarDoorClip();
    }
    if (m_Animator)
        m_Animator->SetTrigger(s_OpenCloseDoorParameter);
    // The occupant is detached so that he no longer moves with the car, and tDriver is cleared so
    // that the closing call does not put him out again.
    if (!isTrafficCar && tDriver) {
        // A police officer gets out when the door first opens.
        tDriver->transform()->SetParent(nullptr, true);
        ThrowOutOccupant();
        tDriver.Reset();
    }
}

// --- leaving the car behind --------------------------------------------------------------------

engine::Routine VKTDriveSource::CheckDistance() {
    while (true) {
        co_await engine::WaitForSeconds(wait1s.value_or(1.0f));
        MGameController* gc = Controller();
        if (!gc || !gc->player)
            continue;
        const float distance = engine::Vector3::Distance(gc->player->position(), transform()->position());
        // Exactly 50 still counts as near: at 50 the watch goes on, at 50.1 the car is handed
        // back.
        if (distance <= kReturnDistance)
            continue;
        // Cleared before the hand-over, which switches the car off or destroys it; nothing may
        // touch the car after that, so the coroutine ends right away.
        watching_ = false;
        if (isTrafficCar) {
            AddToTrafficSpawner();
        } else {
            ReturnToPoolOrDestroy();
        }
        co_return;
    }
}

void VKTDriveSource::ReturnToPoolOrDestroy() {
    if (isPoliceCar) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Switching off triggers OnDisable, which queues the release of a reserved spawn point.
    // Without a pool the car stays where it is, inactive.
    gameObject()->SetActive(false);
    if (MGameController* gc = Controller(); gc && gc->playerCarPool)
        transform()->SetParent(gc->playerCarPool, true);
}

// Undoes what LetsGO and the ride changed, then parks the car. It serves both the distance watch
// and the showroom.
void VKTDriveSource::AddToTrafficSpawner() {
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(false);
    engine::SetActiveIfAny(trafficCarObject, true);
    if (m_SensorBoxCollider)
        m_SensorBoxCollider->SetEnabled(true);
    if (m_MeshCollider)
        m_MeshCollider->SetEnabled(false);
    if (m_CarController) {
        for (auto& wheel : m_CarController->allWheelColliders) {
            if (!wheel)
                continue;
            if (wheel->wheelCollider)
                wheel->wheelCollider->SetEnabled(false);
            wheel->SetEnabled(false);
        }
        // Traffic drives on full tanks: the next driver finds it full, whatever this one left.
        m_CarController->fuelTank = m_CarController->fuelTankCapacity;
    }
    if (m_Animator)
        m_Animator->SetEnabled(false);
    // The traffic moves its cars by their transform: the body goes back to how the traffic had it.
    if (rigid) {
        rigid->SetIsKinematic(trafficKinematic_);
        rigid->SetConstraints(trafficConstraints_);
    }
    // The counterpart of ExcludeVehicle in EnterVehicle.
    if (auto* traffic = engine::Object::FindObjectOfType<kits::TrafficSystem>())
        traffic->IncludeVehicle(gameObject());
    // The hand-over switches the traffic components on, gives the slot back, parks and switches off.
    if (auto* index = GetComponent<A_CarIndex>(); index && index->ReturnToTraffic())
        return;
    // Reached when there is no A_CarIndex or its hand-over returned false; the same result is then
    // produced by hand.
    if (m_ZRSimpleCar)
        m_ZRSimpleCar->SetEnabled(true);
    if (m_ZRTrafficAI)
        m_ZRTrafficAI->SetEnabled(true);
    // Parked first and switched off last, so the car is already out of the way when it is next
    // activated.
    transform()->SetPosition(A_CarIndex::kParkPosition);
    gameObject()->SetActive(false);
}

// --- the showroom ------------------------------------------------------------------------------

void VKTDriveSource::StopAllability() {
    // Out at once: the vehicle is switched off next.
    DriveSourceParts::StopAllAbilitiesNow(m_Character.Get());
    DisableAtShowroom();
}

// Makes the same choice as the end of CheckDistance, but without waiting for the player to move
// away.
void VKTDriveSource::DisableAtShowroom() {
    if (isTrafficCar) {
        AddToTrafficSpawner();
    } else {
        ReturnToPoolOrDestroy();
    }
}

// Finds the badge by position, as the first child of ActionBtn's first child, so reordering that
// button's children changes what is shown. A missing link gives null, which callers pass straight
// to SetActiveIfAny.
GameObject* VKTDriveSource::Badge() const {
    MGameController* gc = Controller();
    if (!gc || !gc->ActionBtn)
        return nullptr;
    Transform* first = gc->ActionBtn->transform()->GetChild(0);
    Transform* badge = first ? first->GetChild(0) : nullptr;
    return badge ? badge->gameObject() : nullptr;
}

}  // namespace game
