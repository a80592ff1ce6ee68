/*
 * Supplies the callbacks that adapt a generic drone controller to this game's HUD, body collider
 * and jetpack effects. Install stores the source and the jet flag on the controller, and the later
 * callbacks read them back from there, so the functions keep no state of their own. Enabling and
 * disabling mirror each other, while the frame callback works only for jetpacks.
 */
#include "player_vehicles/DroneControllerEdits.h"

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/Slider.h"
#include "player_vehicles/JetPackDriveSource.h"

namespace game {

namespace {

// Gives null when the controller has no source or one of another type, so callers must check the
// result before using it.
JetPackDriveSource* SourceOf(kits::QD_DroneController& drone) {
    return dynamic_cast<JetPackDriveSource*>(drone.jetPackDriverSource.Get());
}

void Tilt(engine::Transform* emitter, engine::Transform* reference, float drive, float strafe, float minX) {
    if (!emitter || !reference)
        return;
    const engine::Vector3 r = reference->eulerAngles();
    // The reference's pitch is scaled by the drive input and then limited: a pitch of 40 with
    // drive 0.5 gives 20, while drive -1 gives -40, which a minX of -30 holds at -30. Roll works
    // alike with the strafe sign flipped, and yaw is copied unchanged.
    const float x = engine::Mathf::Clamp(r.x * drive, minX, 60.0f);
    const float z = engine::Mathf::Clamp(r.z * -strafe, -35.0f, 35.0f);
    emitter->SetRotation(engine::Quaternion::Euler(x, r.y, z));
}

}  // namespace

void DroneControllerEdits::Install(kits::QD_DroneController& drone, JetPackDriveSource& source) {
    // The rigidbody and source must be in place before the controller is enabled, because
    // OnEnabled skips whatever is missing and does not try again later.
    drone.rigid = drone.GetComponent<engine::Rigidbody>();
    drone.jetPackDriverSource = &source;
    drone.isIMJet = source.isJetPack;
    drone.onStart = &DroneControllerEdits::OnStart;
    drone.onEnabled = &DroneControllerEdits::OnEnabled;
    drone.onDisabled = &DroneControllerEdits::OnDisabled;
    drone.onFrame = &DroneControllerEdits::OnFrame;
}

void DroneControllerEdits::OnStart(kits::QD_DroneController& drone) {
    engine::Transform* t = drone.transform();
    // GetChild(1) needs at least two children; with fewer, droneBody keeps the value it had.
    if (t->childCount() > 1)
        drone.droneBody = t->GetChild(1);
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->sliderDrone)
        drone.diveValue = gc->sliderDrone->GetComponent<engine::Slider>();
    if (t->childCount() > 0)
        drone.flyingSound = t->GetChild(0)->gameObject()->GetComponent<engine::AudioSource>();
    drone.startPosition = t->position();
    drone.startRotation = t->rotation();
}

void DroneControllerEdits::OnEnabled(kits::QD_DroneController& drone) {
    if (drone.rigid) {
        drone.rigid->SetUseGravity(!drone.motorOn);
        drone.rigid->SetIsKinematic(false);
    }
    JetPackDriveSource* source = SourceOf(drone);
    // m_Character marks the flyer as occupied, so one that is enabled with nobody aboard does not
    // replace the on-foot controls.
    if (MGameController* gc = MGameController::Instance.Get(); gc && source && source->m_Character) {
        engine::SetActiveIfAny(gc->droneControls, true);
        engine::SetActiveIfAny(gc->playerController, false);
    }
    if (!source)
        return;
    if (drone.isIMJet) {
        engine::SetActiveIfAny(source->leftNitro, true);
        engine::SetActiveIfAny(source->rightNitro, true);
    }
    if (source->bodyCollider)
        source->bodyCollider->SetEnabled(false);
    engine::SetActiveIfAny(source->heliIcon, false);
}

void DroneControllerEdits::OnDisabled(kits::QD_DroneController& drone) {
    if (drone.rigid)
        drone.rigid->SetUseGravity(true);
    JetPackDriveSource* source = SourceOf(drone);
    if (!source)
        return;
    if (source->bodyCollider)
        source->bodyCollider->SetEnabled(true);
    // The HUD is handed back only while m_Character is still set, so code that ends a flight must
    // disable this controller before clearing it.
    if (MGameController* gc = MGameController::Instance.Get(); gc && source->m_Character) {
        engine::SetActiveIfAny(gc->droneControls, false);
        engine::SetActiveIfAny(gc->playerController, true);
    }
    if (drone.isIMJet) {
        engine::SetActiveIfAny(source->leftNitro, false);
        engine::SetActiveIfAny(source->rightNitro, false);
    }
    engine::SetActiveIfAny(source->heliIcon, true);
}

void DroneControllerEdits::OnFrame(kits::QD_DroneController& drone) {
    if (!drone.isIMJet)
        return;
    engine::RaycastHit hit;
    // Only a hit writes groundDistance; when nothing lies within the ray's length, the last
    // reading stays.
    if (engine::Physics::Raycast(drone.transform()->position(), engine::Vector3::down(), hit, kGroundRay,
                                 drone.ignoreMask))
        drone.groundDistance = hit.distance;
    if (JetPackDriveSource* source = SourceOf(drone)) {
        Tilt(source->leftNitorBall, source->leftNitroBallRotation, drone.driveInput, drone.strafeInput,
             -30.0f);
        Tilt(source->rightNitorBall, source->rightNitroBallRotation, drone.driveInput, drone.strafeInput,
             -35.0f);
    }
    // Only downward lift is cancelled, so the jetpack can still climb from the ground: at 1.2 m a
    // lift of -3 becomes 0, but a lift of 2 is kept.
    if (drone.groundDistance < kLowestLift && drone.liftForce < 0.0f) {
        engine::Debug::Log("GG");
        drone.liftForce = 0.0f;
    }
}

}  // namespace game
