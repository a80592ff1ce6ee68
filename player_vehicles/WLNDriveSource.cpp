/*
 * Does for bikes what the car source does for cars, taking a bike from traffic or standing idle
 * through a ride and back. EnterVehicle, EnteredVehicle, ExitVehicle and ExitedVehicle run in that
 * order, and CheckDistance then returns the bike once the player is far off. LetsGo is guarded by
 * the static flag kits::BikeDrive::isvalid, which it clears and ExitVehicle sets again.
 * m_Character is set for the ride so that the on-foot camera can be switched, and reserved spawn
 * points are handled through hold_.
 */
#include "player_vehicles/WLNDriveSource.h"

#include "flow/AudioManager.h"
#include "flow/MGameController.h"
#include "missions_npc/A_CarIndex.h"
#include "missions_npc/A_MPoliceController.h"
#include "missions_npc/BikeTrafficDriver.h"
#include "missions_npc/StolenCar.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/BikeDrive.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/Health.h"
#include "platform/kits/TrafficSystem.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/nav/NavMeshObstacle.h"
#include "player_vehicles/BikeControlEdits.h"
#include "player_vehicles/DriveSourceParts.h"
#include "player_vehicles/RampSpawner.h"
#include "services/AdsManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kMissingController =
    "Error: The VKTDriveSource must be attached to a vehicle with the Bike Controller attached to it.";

MGameController* Controller() {
    return MGameController::Instance.Get();
}

}  // namespace

// The delayed calls go by these strings, so the names used with Invoke and CancelInvoke below must
// match them.
WLNDriveSource::WLNDriveSource() {
    RegisterMethod("DeReservedPos", &WLNDriveSource::DeReservedPos);
    RegisterMethod("DisableCarController", &WLNDriveSource::DisableCarController);
    RegisterMethod("StopAllability", &WLNDriveSource::StopAllability);
    RegisterMethod("DisableAtShowroom", &WLNDriveSource::DisableAtShowroom);
    RegisterMethod("AddToTrafficSpawner", &WLNDriveSource::AddToTrafficSpawner);
}

void WLNDriveSource::Awake() {
    rigid = GetComponent<engine::Rigidbody>();
    m_GameObject = gameObject();
    m_Transform = transform();
    m_Animator = GetComponent<kits::Animator>();
    if (!m_BikeController)
        m_BikeController = GetComponent<kits::BikeControl>();
    m_NaveMeshObstacle = GetComponent<engine::NavMeshObstacle>();
    if (isTrafficCar) {
        m_ZRTrafficAI = GetComponent<kits::TrafficAI>();
        m_ZRSimpleCar = GetComponent<kits::TrafficCar>();
        if (!m_SensorBoxCollider)
            m_SensorBoxCollider = GetComponent<engine::BoxCollider>();
        // The kinematic flag alone is saved, because OnEnable sets the constraints anew at each
        // activation.
        if (rigid)
            trafficKinematic_ = rigid->isKinematic();
    }
    // Collected for traffic bikes as well, inactive children included, since IgnoreCharacter needs
    // the list on both boarding and leaving.
    m_IgnoreColliders.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
        m_IgnoreColliders.emplace_back(c);
    // Without a controller the link back to this source, the edits and the camera are skipped; the
    // collider list above is already filled.
    if (!m_BikeController) {
        engine::Debug::LogError(kMissingController);
        return;
    }
    // Gives the controller a pointer back to this source, so the two must live and go together.
    m_BikeController->wlnDriveSource = this;
    BikeControlEdits::Install(*m_BikeController, *this);
    if (MGameController* gc = Controller(); gc && gc->bikeCamera)
        m_Camera = gc->bikeCamera;
}

void WLNDriveSource::Start() {
    wait1s = 1.0f;
}

// Runs at each activation: an empty seat is filled, the body is set up and health is reset, so a
// bike taken from the pool starts fresh.
void WLNDriveSource::OnEnable() {
    MGameController* gc = Controller();
    if (isTrafficCar) {
        if (!tDriver && gc)
            SeatOccupant(gc->bikeTrafficDriverPool, gc->bikeDrivers);
    } else if (isPoliceCar) {
        if (!tDriver && gc) {
            engine::Debug::Log("Driver of Police Car");
            SeatOccupant(gc->policeDriverPool, gc->policeDrivers);
        }
    } else if (!RVBIKE && rigid) {
        // An idle player bike is held still until EnteredVehicle clears the flag. RVBIKE exempts a
        // bike from this.
        rigid->SetIsKinematic(true);
    }
    // A bike stays upright: no roll.
    if (rigid)
        rigid->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
    if (auto* health = GetComponent<kits::Health>())
        health->ResetMe();
}

// Takes the pool's first rider if there is one, which also removes him from the pool by moving him
// under the seat. Otherwise it creates a random one.
void WLNDriveSource::SeatOccupant(Transform* pool, const std::vector<engine::Prefab>& templates) {
    Transform* seat = trafficDriverLocation ? trafficDriverLocation.Get() : transform();
    if (pool && pool->childCount() > 0) {
        Transform* occupant = pool->GetChild(0);
        occupant->SetPositionAndRotation(seat->position(), seat->rotation());
        occupant->SetParent(seat, true);
        occupant->gameObject()->SetActive(true);
        tDriver = occupant->gameObject();
        return;
    }
    // No templates means no rider: tDriver stays null and OnEnable tries again at the next
    // activation.
    if (templates.empty())
        return;
    // With 2 templates this is Range(0, 2), and the index must come out as 0 or 1, so the upper
    // bound has to be exclusive.
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())));
    tDriver = engine::Object::Instantiate(templates[pick], seat->position(), seat->rotation(), seat);
}

// The release is scheduled only if Capture reports true, and follows after 3 s.
void WLNDriveSource::OnDisable() {
    watching_ = false;
    if (hold_.Capture(reservedPos))
        Invoke("DeReservedPos", kReleasePointDelay);
}

// reservedPos belongs to this class and is passed to the helper in Reserve, Capture and Release
// alike, so the three work on the same point.
void WLNDriveSource::ReservePoint(Transform* point) {
    DriveSourceParts::PointHold::Reserve(reservedPos, point);
}

void WLNDriveSource::DeReservedPos() {
    hold_.Release(reservedPos);
}

// --- the contract ------------------------------------------------------------------------------

void WLNDriveSource::GoingForVehicle(GameObject* /*character*/) {}

// Takes the bike out of traffic once per ride. The flag is static and so shared by all bikes: a
// second call before ExitVehicle returns at once, and if the flag were not set again there, the
// next bike boarded would keep its traffic set-up.
void WLNDriveSource::LetsGo() {
    if (!kits::BikeDrive::isvalid)
        return;
    kits::BikeDrive::isvalid = false;
    engine::Debug::Log("isvalid===True");
    engine::Debug::Log("Going For Bike");
    // Stops the watch from an earlier ride, so a bike boarded again is not sent back to traffic or
    // its pool under the player.
    if (watch_)
        StopCoroutine(watch_);
    watch_ = {};
    watching_ = false;
    MGameController* gc = Controller();
    // The bike takes the "Player" tag in EnterVehicle, so the character gives it up here.
    // ExitedVehicle hands it back.
    if (gc && gc->player)
        gc->player->gameObject()->SetTag("CarPlayer");
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(true);
    if (isTrafficCar) {
        // An A_CarIndex handles the removal from traffic itself; without one the two traffic
        // components are switched off here.
        if (auto* index = GetComponent<A_CarIndex>()) {
            index->TakeOutOfTraffic(false);
        } else {
            if (m_ZRTrafficAI) {
                m_ZRTrafficAI->ResetRoute();
                m_ZRTrafficAI->SetEnabled(false);
            }
            if (m_ZRSimpleCar)
                m_ZRSimpleCar->SetEnabled(false);
        }
        // Awake does not look for this collider, so the swap with the sensor box has an effect on
        // it only if it was assigned.
        if (m_MeshCollider)
            m_MeshCollider->SetEnabled(true);
        engine::SetActiveIfAny(trafficCarObject, false);
        if (m_SensorBoxCollider)
            m_SensorBoxCollider->SetEnabled(false);
    }
    SetWheelColliders(true);
}

// Used both ways: on when the bike is boarded, off when it goes back to traffic. Wheels without a
// collider are skipped.
void WLNDriveSource::SetWheelColliders(bool enabled) {
    if (!m_BikeController)
        return;
    for (auto& wheel : m_BikeController->wheels) {
        if (wheel.collider)
            wheel.collider->SetEnabled(enabled);
    }
}

// The first half of boarding. The traffic set-up goes first; the engine, controls and camera wait
// for EnteredVehicle.
void WLNDriveSource::EnterVehicle(GameObject* character) {
    MGameController* gc = Controller();
    LetsGo();
    if (isTrainingSchool && TrainingSchoolMissions::Instance)
        TrainingSchoolMissions::Instance->BikeCheckpointMethod();
    if (!RVBIKE)
        engine::SetActiveIfAny(DriveSourceParts::Badge(), true);
    if (gc)
        engine::SetActiveIfAny(gc->ActionBtn, true);
    if (m_BikeController && m_BikeController->player)
        m_BikeController->player->SetActive(true);
    gameObject()->SetTag("Player");
    gameObject()->SetLayer(kDrivenLayer);
    if (isPoliceCar && gc && gc->policeController) {
        if (auto* police = gc->policeController->GetComponent<A_MPoliceController>())
            police->RemoveFromList(gameObject());
    }
    OpenCloseDoor();
    // Stops bike and character from pushing each other while he mounts and rides; ExitedVehicle
    // makes the same call with false.
    DriveSourceParts::IgnoreCharacter(m_IgnoreColliders, character, true);
}

// A bike has no door to move; this step lets a traffic bike's rider go by enabling his own script.
// Clearing tDriver lets OnEnable seat a new rider later, and makes a repeated call do nothing.
void WLNDriveSource::OpenCloseDoor() {
    if (!isTrafficCar || !tDriver)
        return;
    if (auto* rider = tDriver->GetComponent<BikeTrafficDriver>())
        rider->SetEnabled(true);
    tDriver.Reset();
}

// The second half of boarding: the character is seated and the bike becomes his to ride.
void WLNDriveSource::EnteredVehicle(GameObject* character) {
    MGameController* gc = Controller();
    // RVBIKE and CheateMode hold the ad back for one ride, because ExitVehicle clears both.
    if (!RVBIKE && !CheateMode && AdsManager::Instance && AdsManager::Instance->showGetInCarAd)
        AdsManager::Instance->ShowInterstitialAd();
    engine::SetActiveIfAny(DriveSourceParts::Badge(), false);
    if (rigid)
        rigid->SetDrag(kEnterDrag);
    RampSpawner::car = transform();
    if (gc) {
        gc->isPlayerOnBike = true;
        engine::SetActiveIfAny(gc->radio, true);
        gc->CurrentActiveCamera();
    }
    // A moving bike should not block navigation; the obstacle comes back on when the player has
    // got off.
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(false);
    // Released before control is enabled below, as a kinematic body would not answer to the
    // wheels.
    if (rigid)
        rigid->SetIsKinematic(false);
    // Must be set first: EnableDisableVehicle finds the on-foot camera through this field.
    m_Character = character;
    EnableDisableVehicle(true);
    if (gc && gc->currentActiveMisson == "MCarStollenDealer") {
        if (auto* stolen = GetComponent<StolenCar>())
            stolen->UpdateStolenCar();
    }
}

void WLNDriveSource::EnableDisableVehicle(bool enable) {
    MGameController* gc = Controller();
    if (gc) {
        engine::SetActiveIfAny(gc->playerController, !enable);
        engine::SetActiveIfAny(gc->carController, enable);
    }
    // Getting off leaves a switch-off pending for 2 s. Mounting again after 1 s would otherwise
    // lose the controller a second into the new ride.
    CancelInvoke("DisableCarController");
    // A missing controller skips just this block; the camera swap below still takes place.
    if (m_BikeController) {
        if (enable) {
            m_BikeController->activeControl = true;
            m_BikeController->SetEnabled(true);
        } else {
            m_BikeController->KillEngine();
            // The clip is for leaving at speed: a body moving at 16 plays it, one at exactly 15
            // does not.
            if (rigid && rigid->velocity().magnitude() > kFrictionSpeed && AudioManager::Instance)
                AudioManager::Instance->PlayExitCarFrictionClip();
            Invoke("DisableCarController", kControllerOffDelay);
        }
    }
    if (!m_UseCarCameraController || !m_Camera)
        return;
    // The on-foot camera and the bike camera are switched opposite to each other, so one replaces
    // the other.
    SetCharacterCamera(!enable);
    m_Camera->target = transform();
    m_Camera->gameObject()->SetActive(enable);
}

// Does nothing without a stored character or when his look source is not a CameraController.
void WLNDriveSource::SetCharacterCamera(bool show) {
    if (!m_Character)
        return;
    auto* loco = m_Character->GetComponent<kits::UltimateCharacterLocomotion>();
    if (!loco || !loco->lookSource)
        return;
    if (auto* camera = dynamic_cast<kits::CameraController*>(loco->lookSource.Get()))
        camera->gameObject()->SetActive(show);
}

void WLNDriveSource::DisableCarController() {
    if (m_BikeController)
        m_BikeController->SetEnabled(false);
}

void WLNDriveSource::ExitVehicle(GameObject* /*character*/) {
    MGameController* gc = Controller();
    if (gc)
        engine::SetActiveIfAny(gc->ActionBtn, false);
    // Opens LetsGo again for the next ride, on this bike or another.
    kits::BikeDrive::isvalid = true;
    if (gc) {
        engine::SetActiveIfAny(gc->radio, false);
        gc->isPlayerOnBike = false;
        gc->CurrentActiveCamera();
    }
    // Runs while m_Character is still set, since bringing back the on-foot camera needs it; the
    // field is cleared straight after.
    EnableDisableVehicle(false);
    m_Character.Reset();
    // With this cleared, a bike outside traffic and police use is made kinematic at its next
    // activation like any idle one.
    RVBIKE = false;
    CheateMode = false;
}

// The second half of leaving: tags, layer and collisions return to their unridden state, and the
// distance watch begins.
void WLNDriveSource::ExitedVehicle(GameObject* character) {
    MGameController* gc = Controller();
    engine::SetActiveIfAny(DriveSourceParts::Badge(), true);
    engine::Debug::Log("Exited Vehicle");
    gameObject()->SetTag("TrafficCar");
    gameObject()->SetLayer(kLeftLayer);
    if (gc && gc->player)
        gc->player->gameObject()->SetTag("Player");
    DriveSourceParts::IgnoreCharacter(m_IgnoreColliders, character, false);
    // Left standing, the bike is walked round again (it carves once it has come to rest).
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(true);
    // watch_ keeps the handle so that LetsGo can stop the poll if the player mounts again.
    watching_ = true;
    watch_ = StartCoroutine(CheckDistance());
}

// --- leaving the bike behind -------------------------------------------------------------------

engine::Routine WLNDriveSource::CheckDistance() {
    while (true) {
        co_await engine::WaitForSeconds(wait1s.value_or(1.0f));
        MGameController* gc = Controller();
        if (!gc || !gc->player)
            continue;
        // The limit itself still counts as near: at 50 the bike stays, at 51 it is handed back.
        if (engine::Vector3::Distance(gc->player->position(), transform()->position()) <= kReturnDistance)
            continue;
        // Done before the hand-over, after which the bike is inactive or destroyed and must not be
        // used; hence the immediate co_return.
        watching_ = false;
        if (isTrafficCar)
            AddToTrafficSpawner();
        else
            ReturnToPool();
        co_return;
    }
}

// A police bike is destroyed; another goes inactive under the player-car pool, or stays inactive
// where it is if there is no pool.
void WLNDriveSource::ReturnToPool() {
    if (isPoliceCar) {
        engine::Object::Destroy(gameObject());
        return;
    }
    gameObject()->SetActive(false);
    if (MGameController* gc = Controller(); gc && gc->playerCarPool)
        transform()->SetParent(gc->playerCarPool, true);
}

void WLNDriveSource::AddToTrafficSpawner() {
    // The traffic moves its vehicles by their transform: the body goes back to how the traffic had it.
    if (rigid) {
        // Clears speed left from the ride while the body still accepts it; once it is kinematic
        // again, setting a velocity is no longer meaningful.
        rigid->SetVelocity(engine::Vector3::zero());
        rigid->SetIsKinematic(trafficKinematic_);
    }
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(false);
    engine::SetActiveIfAny(trafficCarObject, true);
    if (m_SensorBoxCollider)
        m_SensorBoxCollider->SetEnabled(true);
    if (m_MeshCollider)
        m_MeshCollider->SetEnabled(false);
    // Reverses LetsGo, as traffic moves the bike without its wheel physics.
    SetWheelColliders(false);
    // A true result means the hand-over is complete; otherwise the lines below enable the traffic
    // components, park the bike and switch it off.
    if (auto* index = GetComponent<A_CarIndex>(); index && index->ReturnToTraffic())
        return;
    if (m_ZRSimpleCar)
        m_ZRSimpleCar->SetEnabled(true);
    if (m_ZRTrafficAI)
        m_ZRTrafficAI->SetEnabled(true);
    transform()->SetPosition(A_CarIndex::kParkPosition);
    // Comes last because it triggers OnDisable, which queues the release of a reserved spawn
    // point.
    gameObject()->SetActive(false);
}

void WLNDriveSource::StopAllability() {
    // Out at once: the vehicle is switched off next.
    DriveSourceParts::StopAllAbilitiesNow(m_Character.Get());
    DisableAtShowroom();
}

// Chooses between traffic and pool as CheckDistance does, but at once, wherever the player is.
void WLNDriveSource::DisableAtShowroom() {
    if (isTrafficCar)
        AddToTrafficSpawner();
    else
        ReturnToPool();
}

}  // namespace game
