/*
 * Carries a flyer through boarding, flight, exit and return. Control runs from GoingForVehicle to
 * EnterVehicle, EnteredVehicle, ExitVehicle and ExitedVehicle, or ends early in
 * WalkedAwayFromVehicle. JetPackDrive::isvalid is shared by the flyers: an approach clears it, and
 * walking away or finishing the exit sets it again. The hub's fire point, flying flag and camera,
 * and the player's tag, change along the way, so a step left out leaves shared state behind. After
 * the exit a coroutine watches how far the player has gone.
 */
#include "player_vehicles/JetPackDriveSource.h"

#include <set>

#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "missions_npc/CheckpointController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/JetPackDrive.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "player_vehicles/DroneControllerEdits.h"
#include "services/AdsManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kMissingController =
    "Error: The VKTDriveSource must be attached to a vehicle with the VKT_CarController attached to it.";

MGameController* Controller() {
    return MGameController::Instance.Get();
}

// Logs each distinct message once, since insert reports true only for text not yet in the set. A
// flyer boarded again and again with the same missing asset therefore does not flood the log.
void ReportMissing(const std::string& what) {
    static std::set<std::string> reported;
    static const engine::ResetHook reset{[] { reported.clear(); }};
    if (reported.insert(what).second)
        engine::Debug::LogError(what);
}

}  // namespace

JetPackDriveSource::JetPackDriveSource() {
    RegisterMethod("DeReservedPos", &JetPackDriveSource::DeReservedPos);
}

void JetPackDriveSource::Awake() {
    m_GameObject = gameObject();
    m_Transform = transform();
    m_IgnoreColliders.clear();
    // Inactive children are included, so parts switched on later are covered too. The list is
    // rebuilt here and used twice: EnterVehicle turns collisions with the character off, and
    // ExitedVehicle turns them back on.
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
        m_IgnoreColliders.emplace_back(c);
    if (!m_DroneController)
        m_DroneController = GetComponent<kits::QD_DroneController>();
    if (!rigid)
        rigid = GetComponent<engine::Rigidbody>();
    if (!m_DroneController) {
        engine::Debug::LogError(kMissingController);
        return;
    }
    DroneControllerEdits::Install(*m_DroneController, *this);
    // A flyer wakes with its flight controller off and waits for EnteredVehicle. No character is
    // aboard yet, so no player camera is touched.
    EnableDisableVehicle(false);
    if (isJetPack) {
        m_DroneController->ignoreMask = ignoreMask;
        // The marker is an object of its own, not a child, so it keeps the wake-up pose while the
        // jetpack flies away. CheckDistance reads that pose to put the jetpack back.
        GameObject* init = GameObject::Create(gameObject()->name() + " start");
        init->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
        jetPackInitPosition = init;
    }
}

void JetPackDriveSource::Start() {
    wait2s = 2.0f;
}

void JetPackDriveSource::OnEnable() {
    if (isHelicopter() && health)
        health->ResetMe();
}

void JetPackDriveSource::OnDisable() {
    watching_ = false;
    if (isAirBalloon) {
        SetBalloonShader(kPlainShader, false);
        engine::SetActiveIfAny(NosEffect, false);
    }
    // A held spawn point is given back by a delayed call 3 s later. The call goes by name, so it
    // depends on the registration in the constructor.
    if (hold_.Capture(reservedPos))
        Invoke("DeReservedPos", kReleasePointDelay);
    // A jetpack keeps its health and motion when disabled. The other flyers go back to the pool at
    // rest, and the velocity is cleared before the body turns kinematic, because a kinematic body
    // is not driven by its velocity.
    if (!isJetPack) {
        if (health)
            health->ResetMe();
        if (rigid) {
            rigid->SetVelocity(engine::Vector3::zero());
            rigid->SetIsKinematic(true);
        }
    }
}

void JetPackDriveSource::ReservePoint(Transform* point) {
    DriveSourceParts::PointHold::Reserve(reservedPos, point);
}

void JetPackDriveSource::DeReservedPos() {
    hold_.Release(reservedPos);
}

// Without a renderer in mat, both the change to the balloon shader and the change back are
// skipped.
void JetPackDriveSource::SetBalloonShader(const char* shader, bool withTexture) {
    if (!mat)
        return;
    engine::Material& material = mat->material();
    material.shader = engine::Shader::Find(shader);
    if (withTexture)
        material.SetTexture("_Albedo", tex);
}

// --- the contract ------------------------------------------------------------------------------

void JetPackDriveSource::GoingForVehicle(GameObject* /*character*/) {
    // Only one approach is open at a time. This also protects firePointBefore_: a second call
    // would otherwise save this flyer's own fire point as the one to restore.
    if (!kits::JetPackDrive::isvalid)
        return;
    kits::JetPackDrive::isvalid = false;
    approached_ = true;
    if (MGameController* gc = Controller()) {
        firePointBefore_ = gc->firePoint;
        gc->firePoint = firePoint;
    }
}

void JetPackDriveSource::WalkedAwayFromVehicle(GameObject* /*character*/) {
    // Only the source that opened the approach may undo it. EnterVehicle clears approached_, so a
    // call that arrives once boarding has begun changes nothing.
    if (!approached_)
        return;
    // Coming near is not boarding: the launchers get their fire point back.
    approached_ = false;
    kits::JetPackDrive::isvalid = true;
    if (MGameController* gc = Controller()) {
        // The old fire point goes back only if the hub still holds this flyer's; a value set by
        // something else in the meantime is kept.
        if (gc->firePoint == firePoint)
            gc->firePoint = firePointBefore_;
        if (gc->player && gc->player->gameObject()->tag() == "CarPlayer")
            gc->player->gameObject()->SetTag("Player");
    }
}

void JetPackDriveSource::EnterVehicle(GameObject* character) {
    MGameController* gc = Controller();
    approached_ = false;
    // Tagged from the start of boarding, not from coming near: a player who walks on stays "Player".
    if (gc && gc->player)
        gc->player->gameObject()->SetTag("CarPlayer");
    if (isTrainingSchool && CheckpointController::Instance)
        CheckpointController::Instance->StartCheckpoint();
    if (isAirBalloon) {
        SetBalloonShader(kBalloonShader, true);
        engine::SetActiveIfAny(NosEffect, true);
    }
    if (!RVJETPACK)
        engine::SetActiveIfAny(DriveSourceParts::Badge(), true);
    if (gc)
        engine::SetActiveIfAny(gc->ActionBtn, true);
    if (isHelicopter())
        engine::SetActiveIfAny(heliBlade, true);
    gameObject()->SetTag("Player");
    gameObject()->SetLayer(kDrivenLayer);
    if (gc)
        gc->threshold = threshold;
    // The character is about to sit inside the flyer's colliders, so contacts between the two are
    // ignored until ExitedVehicle reverses this with the same list.
    DriveSourceParts::IgnoreCharacter(m_IgnoreColliders, character, true);
}

void JetPackDriveSource::EnteredVehicle(GameObject* character) {
    MGameController* gc = Controller();
    if (!RVJETPACK && AdsManager::Instance && AdsManager::Instance->showGetInCarAd)
        AdsManager::Instance->ShowInterstitialAd();
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event("Player_Entered_JetPack");
    engine::SetActiveIfAny(DriveSourceParts::Badge(), false);
    ++mycounter;
    engine::Debug::Log("is going for jetpack" + std::to_string(mycounter));
    // Must be set before EnableDisableVehicle(true), which finds the character's own camera
    // through it in order to switch it off.
    m_Character = character;
    EnableDisableVehicle(true);
    if (flyingAudioSource) {
        flyingAudioSource->SetEnabled(true);
        flyingAudioSource->Play();
    }
    if (gc) {
        gc->isPlayerFlying = true;
        gc->CurrentActiveCamera();
    }
    if (isJetPack || isAirBalloon) {
        // The rider model is made on the first boarding and kept in player; ExitVehicle only hides
        // it, so later boardings just show it again.
        if (!player) {
            // The resource name is the player name plus the suffix: a playerName of "Max" loads
            // "MaxJetDriver".
            const std::string name = MGameManager::Instance().playerName + kRiderSuffix;
            engine::Prefab rider = engine::Resources::Load(name);
            // The seat is the first child of the driver location, so the child count is checked
            // before GetChild(0). A missing seat or template costs only the rider model; the
            // flight goes on.
            Transform* seat = m_DriverLocation && m_DriverLocation->childCount() > 0
                                  ? m_DriverLocation->GetChild(0)
                                  : nullptr;
            if (!rider) {
                ReportMissing("Rider template '" + name +
                              "' is missing: the flyer flies without a rider model");
            } else if (!seat) {
                ReportMissing("'" + gameObject()->name() +
                              "' has no seat under its driver location: no rider model");
            } else {
                player = engine::Object::Instantiate(rider, seat->position(), seat->rotation(), transform());
                if (isAirBalloon)
                    engine::Debug::LogError("In Air Balloon");
            }
        } else {
            player->SetActive(true);
        }
    }
    if (isHelicopter() && health && character)
        health->playerCharacter = character->transform();
}

// Switches the flight controller and swaps cameras. The controller comes first, so a flyer without
// a drone camera can still be flown and parked.
void JetPackDriveSource::EnableDisableVehicle(bool enable) {
    if (!m_DroneController)
        return;
    MGameController* gc = Controller();
    // The camera is taken from the hub only when enabling. Disabling uses the remembered one, so
    // it can be released even when the hub is gone.
    if (enable && gc)
        m_Camera = gc->droneCamera;
    m_DroneController->SetEnabled(enable);
    if (!m_UseCarCameraController || !m_Camera)
        return;
    if (m_Character) {
        auto* loco = m_Character->GetComponent<kits::UltimateCharacterLocomotion>();
        if (loco && loco->lookSource) {
            // The character's camera gets the opposite state of the drone camera, so enabling
            // flight hides it and disabling flight shows it again.
            if (auto* camera = dynamic_cast<kits::CameraController*>(loco->lookSource.Get()))
                camera->gameObject()->SetActive(!enable);
        }
    }
    m_Camera->target = enable ? transform() : nullptr;
    m_Camera->height = cameraHeight;
    m_Camera->distance = cameraDistance;
    m_Camera->angle = cameraAngle;
    m_Camera->gameObject()->SetActive(enable);
}

void JetPackDriveSource::ExitVehicle(GameObject* /*character*/) {
    MGameController* gc = Controller();
    if (isAirBalloon) {
        engine::SetActiveIfAny(NosEffect, false);
        SetBalloonShader(kPlainShader, false);
    }
    if (gc)
        engine::SetActiveIfAny(gc->ActionBtn, false);
    if (isHelicopter())
        engine::SetActiveIfAny(heliBlade, false);
    // Must run before m_Character is reset below; otherwise the character's own camera could not
    // be found and would stay off.
    EnableDisableVehicle(false);
    if (flyingAudioSource)
        flyingAudioSource->SetEnabled(false);
    if (gc) {
        gc->isPlayerFlying = false;
        gc->CurrentActiveCamera();
    }
    m_Character.Reset();
    engine::SetActiveIfAny(player, false);
    RVJETPACK = false;
}

void JetPackDriveSource::ExitedVehicle(GameObject* character) {
    MGameController* gc = Controller();
    engine::SetActiveIfAny(DriveSourceParts::Badge(), true);
    DriveSourceParts::IgnoreCharacter(m_IgnoreColliders, character, false);
    // Every other source tags the player on foot "Player" again; a flyer must too.
    if (gc && gc->player)
        gc->player->gameObject()->SetTag("Player");
    // A coroutine needs an active object to run on. Any earlier watch is stopped first, so that
    // two loops never move the same flyer.
    if (gameObject()->activeInHierarchy()) {
        StopWatch();
        watching_ = true;
        watch_ = StartCoroutine(CheckDistance());
    }
    kits::JetPackDrive::isvalid = true;
    if (isHelicopter() && health)
        health->playerCharacter.Reset();
}

// --- leaving the flyer behind ------------------------------------------------------------------

void JetPackDriveSource::StopWatch() {
    if (watch_)
        StopCoroutine(watch_);
    watch_ = {};
    watching_ = false;
}

engine::Routine JetPackDriveSource::CheckDistance() {
    while (true) {
        // Falls back to 2 s if Start has not set the interval yet.
        co_await engine::WaitForSeconds(wait2s.value_or(2.0f));
        MGameController* gc = Controller();
        if (!gc || !gc->player)
            continue;
        if (engine::Vector3::Distance(gc->player->position(), transform()->position()) <= kReturnDistance)
            continue;
        engine::Debug::Log("Far Dist");
        watching_ = false;
        if (isJetPack) {
            if (rigid)
                rigid->SetIsKinematic(true);
            if (jetPackInitPosition) {
                Transform* start = jetPackInitPosition->transform();
                transform()->SetPositionAndRotation(start->position(), start->rotation());
                if (rigid) {
                    // The body gets the same pose as the transform, so physics does not go on from
                    // the place where the jetpack was left.
                    rigid->SetPosition(start->position());
                    rigid->SetRotation(start->rotation());
                }
            }
        } else {
            // Deactivating runs OnDisable, which resets the health, stops the body and schedules
            // the release of a held point. Without a pool the flyer stays hidden under its present
            // parent.
            gameObject()->SetActive(false);
            if (gc->heliPool)
                transform()->SetParent(gc->heliPool, true);
        }
        co_return;
    }
}

// --- crashes -----------------------------------------------------------------------------------

void JetPackDriveSource::OnCollisionEnter(const engine::Collision& collision) {
    if (!isHelicopter() || !rigid)
        return;
    // Takes the larger of the flyer's own speed and the closing speed, so being struck while
    // hovering counts as well: own speed 1 and relative speed 15 give 15.
    const float speed = std::max(rigid->velocity().magnitude(), collision.relativeVelocity.magnitude());
    GameObject* aboard = m_Character.Get();
    // This check and the one below are independent, so one impact can pass both. With a rider, 10
    // against a wall calls Damage once with 350, while 15 calls it twice, 700 in all, unless the
    // first call already left the flyer dead.
    if (aboard && speed > kCrashSpeedAboard && health) {
        health->Damage(kCrashDamage, gameObject());
        if (health->HealthValue() <= 0.0f)
            CrashDamage(aboard);
    }
    GameObject* hit = collision.gameObject;
    MGameController* gc = Controller();
    // Touching the player, a child of the player or an object tagged "CarPlayer" is left out of
    // the lower-threshold check only; the check for a rider aboard has already run.
    const bool hitPlayer =
        hit && ((gc && gc->player && hit->transform()->IsChildOf(gc->player)) || hit->tag() == "CarPlayer");
    if (hit && !hitPlayer && speed > kCrashSpeed && health && health->IsAlive()) {
        health->Damage(kCrashDamage, gameObject());
        if (health->HealthValue() <= 0.0f)
            CrashDamage(aboard);
    }
}

// Both callers have checked health before coming here, and a new caller must do the same. The
// watch stops first so that its loop does not move a dead flyer. With nobody aboard only the flyer
// dies.
void JetPackDriveSource::CrashDamage(GameObject* aboard) {
    StopWatch();
    health->Die(transform()->position(), engine::Vector3::zero(), gameObject());
    if (!aboard)
        return;
    if (auto* pilot = aboard->GetComponent<kits::Health>())
        pilot->Die(aboard->transform()->position(), engine::Vector3::zero(), gameObject());
}

}  // namespace game
