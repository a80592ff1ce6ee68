/*
 * Carries a tank or battle car through boarding, driving and leaving. The callbacks build on each
 * other: GoingForVehicle comes first, then either WalkedAwayFromVehicle, or EnterVehicle,
 * EnteredVehicle, ExitVehicle and ExitedVehicle in turn. The approach saves what it changes, so
 * that walking away can put it back. EnableDisableVehicle is the shared switch between driven and
 * left, covering controls, engine and cameras. A distance watch runs while the vehicle stands left
 * behind and ends by parking it under the pool; a new approach stops it. State shared with the
 * rest of the game sits on MGameController, which is looked up on each use and may be null.
 */
#include "player_vehicles/TankDriveSource.h"

#include "flow/AudioManager.h"
#include "flow/MGameController.h"
#include "missions_npc/StolenCar.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/CharacterEventBus.h"
#include "platform/kits/Health.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/kits/VKT_SceneManager.h"
#include "platform/nav/NavMeshObstacle.h"
#include "player_vehicles/BattleCar.h"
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

TankDriveSource::TankDriveSource() {
    // Invoke and CancelInvoke find a method by its string, so these names must match the ones
    // passed in OnDisable and EnableDisableVehicle.
    RegisterMethod("DeReservedPos", &TankDriveSource::DeReservedPos);
    RegisterMethod("DisableCarController", &TankDriveSource::DisableCarController);
    RegisterMethod("OpenCloseDoor", &TankDriveSource::OpenCloseDoor);
}

void TankDriveSource::Awake() {
    rigid = GetComponent<engine::Rigidbody>();
    m_GameObject = gameObject();
    m_Transform = transform();
    m_Animator = GetComponent<kits::Animator>();
    // A controller assigned beforehand wins; the lookup only fills an empty reference.
    if (!m_CarController)
        m_CarController = GetComponent<kits::VKT_CarControllerV3>();
    m_NaveMeshObstacle = GetComponent<engine::NavMeshObstacle>();
    m_IgnoreColliders.clear();
    // Passing true takes in colliders on inactive children too, so parts switched on later are
    // already in the list that IgnoreCharacter gets.
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
        m_IgnoreColliders.emplace_back(c);
    // Without a controller the hooks, camera config and camera stay unset. EnableDisableVehicle
    // returns early in that case, before it reaches any camera code.
    if (!m_CarController) {
        engine::Debug::LogError(kMissingController);
        return;
    }
    VKTCarEdits::Install(*gameObject());
    vkt_Config = GetComponent<VKT_CameraConfig>();
    if (MGameController* gc = Controller())
        m_Camera = gc->vktCamera;
}

void TankDriveSource::Start() {
    wait1s = 1.0f;
}

void TankDriveSource::OnEnable() {
    // A vehicle nobody drives is kinematic, so forces do not move it; EnteredVehicle gives it back
    // to physics. RVTank keeps its physics from the start.
    if (!RVTank && rigid)
        rigid->SetIsKinematic(true);
    if (auto* health = GetComponent<kits::Health>())
        health->ResetMe();
    activeScene = engine::SceneManager::GetActiveScene().name;
}

void TankDriveSource::OnDisable() {
    watching_ = false;
    // A point still reserved when the vehicle goes away is handed to hold_ and released 3 s later
    // through DeReservedPos.
    if (hold_.Capture(reservedPos))
        Invoke("DeReservedPos", kReleasePointDelay);
}

void TankDriveSource::ReservePoint(Transform* point) {
    DriveSourceParts::PointHold::Reserve(reservedPos, point);
}

void TankDriveSource::DeReservedPos() {
    hold_.Release(reservedPos);
}

// --- the contract ------------------------------------------------------------------------------

void TankDriveSource::StopWatch() {
    if (watch_)
        StopCoroutine(watch_);
    watch_ = {};
    watching_ = false;
}

void TankDriveSource::GoingForVehicle(GameObject* /*character*/) {
    // Must be read before StopWatch, which clears watching_; WalkedAwayFromVehicle needs the
    // earlier value to decide whether to resume the watch.
    watchWasRunning_ = watching_;
    StopWatch();
    MGameController* gc = Controller();
    // Only the open world swaps the fire point; WalkedAwayFromVehicle tests the same scene name
    // before it swaps back.
    if (activeScene == "OpenWorld" && gc) {
        firePointBefore_ = gc->firePoint;
        gc->firePoint = firingPoint;
    }
    approached_ = true;
    if (m_NaveMeshObstacle) {
        obstacleBefore_ = m_NaveMeshObstacle->enabled();
        m_NaveMeshObstacle->SetEnabled(true);
    }
    EnableWheelCollider();
}

void TankDriveSource::WalkedAwayFromVehicle(GameObject* /*character*/) {
    // Does nothing without an approach to undo. EnterVehicle clears the flag, so a call after
    // boarding has begun leaves the boarding state alone.
    if (!approached_)
        return;
    approached_ = false;
    // Coming near is not boarding: the launchers get their fire point back and the tank is watched again.
    MGameController* gc = Controller();
    if (activeScene == "OpenWorld" && gc) {
        // Restored only while it is still this vehicle's own point; if something else has set
        // another since, that one stays.
        if (gc->firePoint == firingPoint)
            gc->firePoint = firePointBefore_;
        if (gc->player && gc->player->gameObject()->tag() == "CarPlayer")
            gc->player->gameObject()->SetTag("Player");
    }
    // As it was before: a parked tank walked past keeps being walked round.
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(obstacleBefore_);
    // A coroutine needs an active object to run on, and a vehicle that was not being watched
    // before the approach does not start now.
    if (watchWasRunning_ && gameObject()->activeInHierarchy()) {
        watching_ = true;
        watch_ = StartCoroutine(CheckDistance());
    }
}

void TankDriveSource::EnableWheelCollider() {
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

void TankDriveSource::EnterVehicle(GameObject* character) {
    MGameController* gc = Controller();
    approached_ = false;
    // Tagged from the start of boarding, not from coming near: a player who walks on stays "Player".
    if (activeScene == "OpenWorld" && gc && gc->player)
        gc->player->gameObject()->SetTag("CarPlayer");
    if (!RVTank)
        engine::SetActiveIfAny(DriveSourceParts::Badge(), true);
    if (gc)
        engine::SetActiveIfAny(gc->ActionBtn, true);
    engine::SetActiveIfAny(tankIcon, false);
    gameObject()->SetTag("Player");
    gameObject()->SetLayer(kDrivenLayer);
    if (isTank) {
        if (tankWheels)
            tankWheels->SetEnabled(true);
        engine::SetActiveIfAny(fireButton, true);
        engine::SetActiveIfAny(fireButton2, true);
        engine::SetActiveIfAny(brakeButton, false);
        engine::SetActiveIfAny(cursor, true);
    }
    if (gc)
        gc->threshold = threshold;
    engine::SetActiveIfAny(idleCollider, false);
    engine::Debug::Log("is not traffic car");
    if (character) {
        if (auto* bus = character->GetComponent<kits::CharacterEventBus>()) {
            // The handler holds a Ref and tests it on each event, so a door event arriving after
            // this component is gone does nothing. ExitedVehicle unregisters with the same event
            // name and owner.
            engine::Ref<TankDriveSource> self = this;
            bus->Register(kDoorEvent, this, [self] {
                if (self)
                    self->OpenCloseDoor();
            });
        }
    }
    DriveSourceParts::IgnoreCharacter(m_IgnoreColliders, character, true);
}

void TankDriveSource::EnteredVehicle(GameObject* character) {
    MGameController* gc = Controller();
    // The ad shows only when the flag asks for it and the vehicle did not come by cheat.
    // ExitVehicle clears CHeatMode, so the exemption lasts for one ride.
    if (!CHeatMode && AdsManager::Instance && AdsManager::Instance->showGetInCarAd)
        AdsManager::Instance->ShowInterstitialAd();
    RampSpawner::car = transform();
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event("Player_Entered_Tank");
    engine::SetActiveIfAny(DriveSourceParts::Badge(), false);
    if (gc) {
        gc->isPlayerInCar = true;
        engine::SetActiveIfAny(gc->radio, true);
        engine::SetActiveIfAny(gc->boostButton, m_CarController && m_CarController->useNOS);
        gc->CurrentActiveCamera();
    }
    // The obstacle goes off before the body turns dynamic, so the driven vehicle does not block
    // navigation around itself.
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(false);
    if (rigid) {
        rigid->SetDrag(kEnterDrag);
        rigid->SetIsKinematic(false);
    }
    // Set before EnableDisableVehicle, which reaches the character's camera through m_Character.
    m_Character = character;
    EnableDisableVehicle(true);
    if (gc && gc->currentActiveMisson == "MCarStollenDealer") {
        if (auto* stolen = GetComponent<StolenCar>())
            stolen->UpdateStolenCar();
    }
    if (!isTank) {
        if (auto* battle = GetComponent<BattleCar>())
            battle->SetEnabled(true);
    }
}

// Switches between driving (true) and leaving (false). The camera part runs only with a
// controller, a camera and m_UseCarCameraController set; the control panels switch regardless.
void TankDriveSource::EnableDisableVehicle(bool enable) {
    MGameController* gc = Controller();
    if (gc) {
        engine::SetActiveIfAny(gc->playerController, !enable);
        engine::SetActiveIfAny(gc->carController, enable);
    }
    // Registers on leaving as well as on entering, which is why ExitVehicle deregisters only after
    // this call.
    kits::VKT_SceneManager::RegisterPlayerVehicle(m_CarController);
    RampSpawner::car = transform();
    // Drops the switch-off still pending from the last exit. A player who leaves at 0 s and is
    // back in at 1 s would otherwise lose the controller at 2 s, while driving.
    CancelInvoke("DisableCarController");
    if (!m_CarController)
        return;
    if (enable) {
        m_CarController->StartEngine();
        m_CarController->SetEnabled(true);
    } else {
        m_CarController->KillEngine();
        // Jumping out at speed 20 plays the clip; at exactly 15 or below it stays silent.
        if (rigid && rigid->velocity().magnitude() > kFrictionSpeed && AudioManager::Instance)
            AudioManager::Instance->PlayExitCarFrictionClip();
        // The controller stays enabled for 2 s after the engine is killed, then
        // DisableCarController turns it off.
        Invoke("DisableCarController", kControllerOffDelay);
    }
    if (!m_UseCarCameraController || !m_Camera)
        return;
    SetCharacterCamera(!enable);
    if (vkt_Config)
        vkt_Config->SetEnabled(enable);
    m_Camera->SetPlayerCar(enable ? gameObject() : nullptr);
    if (enable) {
        m_Camera->autoFocus = m_AutoFocus;
    } else {
        // Keeps the camera's current setting for the next ride before forcing it off; entering
        // writes it back.
        m_AutoFocus = m_Camera->autoFocus;
        m_Camera->autoFocus = false;
    }
    m_Camera->gameObject()->SetActive(enable);
}

void TankDriveSource::SetCharacterCamera(bool show) {
    if (!m_Character)
        return;
    auto* loco = m_Character->GetComponent<kits::UltimateCharacterLocomotion>();
    if (!loco || !loco->lookSource)
        return;
    // The look source may be some other type, and then the cast gives null and no camera is
    // switched.
    if (auto* camera = dynamic_cast<kits::CameraController*>(loco->lookSource.Get()))
        camera->gameObject()->SetActive(show);
}

void TankDriveSource::DisableCarController() {
    if (m_CarController)
        m_CarController->SetEnabled(false);
}

void TankDriveSource::ExitVehicle(GameObject* /*character*/) {
    MGameController* gc = Controller();
    if (gc)
        engine::SetActiveIfAny(gc->ActionBtn, false);
    engine::SetActiveIfAny(tankIcon, true);
    if (isTank) {
        engine::SetActiveIfAny(cursor, false);
        if (tankWheels)
            tankWheels->SetEnabled(false);
        engine::SetActiveIfAny(brakeButton, true);
        engine::SetActiveIfAny(fireButton, false);
        engine::SetActiveIfAny(fireButton2, false);
    }
    if (gc) {
        engine::SetActiveIfAny(gc->radio, false);
        gc->isPlayerInCar = false;
        gc->CurrentActiveCamera();
    }
    // Needs m_Character to bring the character's camera back, so the reference is cleared only
    // afterwards.
    EnableDisableVehicle(false);
    m_Character.Reset();
    CHeatMode = false;
    // Deregisters only if this vehicle is the registered one, leaving another vehicle's
    // registration in place.
    if (kits::VKT_SceneManager::activePlayerVehicle() == m_CarController.Get())
        kits::VKT_SceneManager::DeRegisterPlayerVehicle();
}

void TankDriveSource::ExitedVehicle(GameObject* character) {
    MGameController* gc = Controller();
    engine::Debug::Log("Exited Vehicle");
    engine::SetActiveIfAny(DriveSourceParts::Badge(), true);
    gameObject()->SetTag("TrafficCar");
    gameObject()->SetLayer(kLeftLayer);
    if (gc && gc->player)
        gc->player->gameObject()->SetTag("Player");
    if (character) {
        if (auto* bus = character->GetComponent<kits::CharacterEventBus>())
            bus->Unregister(kDoorEvent, this);
    }
    DriveSourceParts::IgnoreCharacter(m_IgnoreColliders, character, false);
    // OpenCloseDoor is a toggle, so it is called only when the door was left open; calling it on a
    // closed door would open it.
    if (m_OpenedDoor)
        OpenCloseDoor();
    engine::SetActiveIfAny(idleCollider, true);
    // Left standing, the tank is walked round again (it carves once it has come to rest).
    if (m_NaveMeshObstacle)
        m_NaveMeshObstacle->SetEnabled(true);
    if (!isTank) {
        if (auto* battle = GetComponent<BattleCar>())
            battle->SetEnabled(false);
    }
    watching_ = true;
    watch_ = StartCoroutine(CheckDistance());
}

// Flips the remembered door state first, then picks the sound from the new state. The animator
// gets one trigger for both directions, so m_OpenedDoor alone tells open from closed.
void TankDriveSource::OpenCloseDoor() {
    m_OpenedDoor = !m_OpenedDoor;
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        if (m_OpenedDoor)
            audio->OpenCarDoorClip();
        else
            audio->CloseCarDoorClip();
    }
    if (m_Animator)
        m_Animator->SetTrigger(s_OpenCloseDoorParameter);
}

// Checks once per wait, 1 s unless wait1s says otherwise, and keeps waiting while there is no
// controller or player. At exactly 50 m the vehicle stays; at 51 m it is switched off, moved under
// the pool if there is one, and the watch ends.
engine::Routine TankDriveSource::CheckDistance() {
    while (true) {
        co_await engine::WaitForSeconds(wait1s.value_or(1.0f));
        MGameController* gc = Controller();
        if (!gc || !gc->player)
            continue;
        if (engine::Vector3::Distance(gc->player->position(), transform()->position()) <= kReturnDistance)
            continue;
        watching_ = false;
        gameObject()->SetActive(false);
        if (gc->playerCarPool)
            transform()->SetParent(gc->playerCarPool, true);
        co_return;
    }
}

}  // namespace game
