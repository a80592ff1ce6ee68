/*
 * Takes a police car from its delayed start to a plain car. Enabling subscribes to the
 * controller's two police events, schedules the start and begins a coroutine that looks for the
 * player on foot. Either that coroutine or an event leads to OnPoliceDeActivated, which sets off a
 * chain of named, timed calls. The flags isActivated, stopped_ and officerOut_ record the
 * progress; officerOut_ is never cleared, so a car can be called back only before its officer
 * leaves.
 */
#include "missions_npc/MPoliceCar.h"

#include "flow/MGameController.h"
#include "missions_npc/MPoliceMan.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace game {

namespace {

MGameController* Controller() {
    return MGameController::Instance.Get();
}

}  // namespace

MPoliceCar::MPoliceCar() {
    // Invoke and CancelInvoke find these methods by string, so each name has to match the ones
    // used below.
    RegisterMethod("OnPoliceActivated", &MPoliceCar::OnPoliceActivated);
    RegisterMethod("OnPoliceDeActivated", &MPoliceCar::OnPoliceDeActivated);
    RegisterMethod("DisableCarController", &MPoliceCar::DisableCarController);
    RegisterMethod("GetOutFromCar", &MPoliceCar::GetOutFromCar);
    RegisterMethod("ChangeLayer", &MPoliceCar::ChangeLayer);
}

void MPoliceCar::OnEnable() {
    wait0_25s = kWatchSeconds;
    rigid = GetComponent<engine::Rigidbody>();
    MGameController::onPoliceActivate.Subscribe(this, [this] { OnPoliceActivated(); });
    MGameController::onPoliceDActivate.Subscribe(this, [this] { OnPoliceDeActivated(); });
    playerRigidbody = PlayerVehicleBody();
    if (!isActivated)
        Invoke("OnPoliceActivated", kActivateDelay);
    // The watch looks first after 0.25 s, before the 0.5 s start is due, so a player on foot
    // nearby can stop the car before it ever hunts; the stop then cancels that start.
    StartWatch();
}

void MPoliceCar::OnDisable() {
    MGameController::onPoliceActivate.Unsubscribe(this);
    MGameController::onPoliceDActivate.Unsubscribe(this);
}

engine::Rigidbody* MPoliceCar::PlayerVehicleBody() {
    MGameController* gc = Controller();
    if (!gc)
        return nullptr;
    engine::GameObject* vehicle = nullptr;
    if (gc->isPlayerInCar && gc->vktCamera)
        vehicle = gc->vktCamera->playerCar();
    else if (gc->isPlayerOnBike && gc->bikeCamera && gc->bikeCamera->target)
        vehicle = gc->bikeCamera->target->gameObject();
    if (!vehicle)
        return nullptr;
    if (auto* body = vehicle->GetComponent<engine::Rigidbody>())
        return body;
    // Falls back to the parents when the vehicle object carries no body itself.
    return vehicle->GetComponentInParent<engine::Rigidbody>();
}

// --- hunting and stopping -----------------------------------------------------------------------

void MPoliceCar::OnPoliceActivated() {
    // An officer who got out does not get back in: this car hunts no more.
    if (officerOut_)
        return;
    CancelInvoke("OnPoliceActivated");
    if (stopped_) {
        // Called back before the officer was out: he stays in.
        CancelInvoke("GetOutFromCar");
        // Due two seconds after the stop, this call would otherwise switch off the controller of a
        // car that hunts again.
        CancelInvoke("DisableCarController");
        stopped_ = false;
    }
    isActivated = true;
    engine::Debug::Log("P    " + gameObject()->name());
    gameObject()->SetLayer(kHuntingLayer);
    if (vKTDriveSource && vKTDriveSource->rigid)
        vKTDriveSource->rigid->SetIsKinematic(false);
    if (vKT_CarController) {
        vKT_CarController->externalController = true;
        vKT_CarController->SetEnabled(true);
        vKT_CarController->canControl = true;
    }
    if (vKTDriveSource)
        vKTDriveSource->SetEnabled(false);
    if (vKT_AICarController)
        vKT_AICarController->SetEnabled(true);
    if (policeObjects)
        policeObjects->SetActive(true);
    StartWatch();
}

// Ends the hunt in steps: AI and engine off at once, officer out at 1 s, controller off at 2 s,
// plain layer at 3 s.
void MPoliceCar::OnPoliceDeActivated() {
    // A pending start would have the car hunt again with its officer out.
    CancelInvoke("OnPoliceActivated");
    isActivated = false;
    StopWatch();
    engine::Debug::Log("D    " + gameObject()->name());
    if (vKT_CarController)
        vKT_CarController->externalController = false;
    if (vKT_AICarController)
        vKT_AICarController->SetEnabled(false);
    if (vKT_CarController)
        vKT_CarController->KillEngine();
    Invoke("DisableCarController", 2.0f);
    if (vKTDriveSource)
        vKTDriveSource->SetEnabled(true);
    if (policeObjects)
        policeObjects->SetActive(false);
    if (anim)
        anim->SetTrigger("PoliceOpen");
    stopped_ = true;
    Invoke("GetOutFromCar", 1.0f);
}

void MPoliceCar::DisableCarController() {
    if (vKT_CarController)
        vKT_CarController->SetEnabled(false);
}

void MPoliceCar::GetOutFromCar() {
    // Set even when there is no driver, so an empty car is not called back either.
    officerOut_ = true;
    if (vKTDriveSource && vKTDriveSource->tDriver) {
        if (auto* officer = vKTDriveSource->tDriver->GetComponent<MPoliceMan>())
            officer->PoliceDriver(spawnPoint ? spawnPoint->position() : transform()->position());
        // Cleared so that a repeated stop cannot send the same officer out twice.
        vKTDriveSource->tDriver.Reset();
    }
    Invoke("ChangeLayer", 2.0f);
}

void MPoliceCar::ChangeLayer() {
    gameObject()->SetLayer(kPlainLayer);
    SetEnabled(false);
}

MPoliceCar::State MPoliceCar::state() const {
    if (isActivated)
        return State::Hunting;
    // ChangeLayer disables the component two seconds after the officer is out; until then the car
    // still counts as Stopped.
    if (!enabled() && officerOut_)
        return State::Plain;
    if (stopped_ || officerOut_)
        return State::Stopped;
    return State::Pending;
}

// --- the player watch ---------------------------------------------------------------------------

void MPoliceCar::StartWatch() {
    // One watch at a time, and none on an inactive object, which cannot run a coroutine.
    if (watching_ || !gameObject()->activeInHierarchy())
        return;
    watching_ = true;
    watch_ = StartCoroutine(PlayerWatch());
}

void MPoliceCar::StopWatch() {
    if (watching_)
        StopCoroutine(watch_);
    watching_ = false;
    watch_ = {};
}

engine::Routine MPoliceCar::PlayerWatch() {
    while (true) {
        co_await engine::WaitForSeconds(wait0_25s.value_or(kWatchSeconds));
        MGameController* gc = Controller();
        if (!gc || !gc->player)
            continue;
        if (gc->isPlayerInCar || gc->isPlayerOnBike || gc->isPlayerFlying)
            continue;
        if (engine::Vector3::Distance(transform()->position(), gc->player->position()) >= kStopDistance)
            continue;
        engine::Debug::Log("Called");
        // Cleared before the stop because OnPoliceDeActivated calls StopWatch, which would
        // otherwise stop the very coroutine that is running here.
        watching_ = false;
        watch_ = {};
        OnPoliceDeActivated();
        co_return;
    }
}

// --- busting ------------------------------------------------------------------------------------

bool MPoliceCar::BustsPlayer() {
    MGameController* gc = Controller();
    if (!gc || !gc->player || !(gc->isPlayerInCar || gc->isPlayerOnBike))
        return false;
    playerRigidbody = PlayerVehicleBody();
    if (!playerRigidbody || playerRigidbody->gameObject() == gameObject())
        return false;
    if (engine::Vector3::Distance(transform()->position(), gc->player->position()) >= kBustDistance)
        return false;
    // Both limits are exclusive: 19 m away at 29 m/s busts the player, exactly 20 m or 30 m/s does
    // not.
    return playerRigidbody->velocity().magnitude() < kBustSpeed;
}

}  // namespace game
