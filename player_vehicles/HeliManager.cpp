/*
 * Moves the player between walking and flying by switching objects and components on and off.
 * Boarding runs from the trigger to the button, the rewarded video and then `EnterCarAfterAd`; the
 * exit button, water and an explosion all end in `OnOut`, which reverses it. `isPlayerInHeli` is
 * shared by all helicopters, `aboard_` tells which one has him, and `OnTime` blocks a second exit
 * until the next boarding.
 */
#include "player_vehicles/HeliManager.h"

#include "flow/MGameController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"
#include "player_vehicles/HelicopterSystemManager.h"
#include "services/AdsManager.h"

namespace game {

HeliManager::HeliManager() {
    RegisterMethod("OnEnter", &HeliManager::OnEnter);
    RegisterMethod("OnExit", &HeliManager::OnExit);
}

void HeliManager::Awake() {
    // Blown up with the player aboard, the helicopter puts him out first: he would stay hidden,
    // with an exit button bound to a helicopter that is gone.
    if (controller) {
        // The controller keeps this callback, so it holds a reference that can be tested rather
        // than a bare `this`.
        engine::Ref<HeliManager> self = this;
        controller->onExploded = [self](kits::HelicopterController&) {
            if (self && self->aboard_)
                self->OnOut();
        };
    }
}

void HeliManager::Start() {
    if (GetInHeliBtn)
        GetInHeliBtn->SetActive(false);
    isPlayerInHeli = false;
}

void HeliManager::OnDestroy() {
    // Gone from the scene, its buttons are bound to nothing: take them off the HUD.
    if (GetInHeliBtn)
        GetInHeliBtn->SetActive(false);
    // When another helicopter carries the player, he still needs the exit button, so only the one
    // he is aboard hides it.
    if (aboard_ && GetOutHeliBtn)
        GetOutHeliBtn->SetActive(false);
}

void HeliManager::OnTriggerEnter(engine::Collider* other) {
    if (!other)
        return;
    if (other->CompareTag("Player")) {
        MGameController* gc = MGameController::Instance.Get();
        // The offer is withheld while any rewarded helicopter is flown, and while the hub reports
        // the player as hidden.
        if (!isPlayerInHeli && !(gc && gc->isPlayerHidden()) && GetInHeliBtn)
            GetInHeliBtn->SetActive(true);
        return;
    }
    // Both flags are needed: a parked helicopter that touches water while the player flies another
    // must not put him out.
    if (other->CompareTag("Water") && isPlayerInHeli && aboard_)
        OnEnterWaterExit();
}

void HeliManager::OnTriggerExit(engine::Collider* other) {
    if (other && other->CompareTag("Player") && !isPlayerInHeli && GetInHeliBtn)
        GetInHeliBtn->SetActive(false);
}

void HeliManager::OnEnter() {
    if (!AdsManager::Instance)
        return;
    engine::Ref<HeliManager> self = this;
    // The reward can arrive after this helicopter is destroyed; then nobody is seated. Without an
    // ads manager there is no boarding at all.
    AdsManager::Instance->ShowRewardedAD([self] {
        if (self)
            self->EnterCarAfterAd();
    });
}

void HeliManager::EnterCarAfterAd() {
    OnTime = false;
    isPlayerInHeli = true;
    aboard_ = true;
    SetFlying(true);
    MGameController* gc = MGameController::Instance.Get();
    if (PlayerControls)
        PlayerControls->SetActive(false);
    if (gc && gc->Camera_Player)
        gc->Camera_Player->gameObject()->SetActive(false);
    if (gc && gc->player)
        gc->player->gameObject()->SetActive(false);
    if (HelicopterSystemManager* system = HelicopterSystemManager::Instance.Get())
        system->activeheli();
    if (GetOutHeliBtn)
        GetOutHeliBtn->SetActive(true);
    if (gc)
        gc->Log_FB_Event("Entered_heli_RV");
}

void HeliManager::OnExit() {
    if (!OnTime)
        OnOut();
}

void HeliManager::OnOut() {
    isPlayerInHeli = false;
    aboard_ = false;
    MGameController* gc = MGameController::Instance.Get();
    engine::Transform* player = gc ? gc->player.Get() : nullptr;
    if (player) {
        // He is detached and moved while still switched off, so he appears already standing at the
        // exit. Without an exit position he is only detached.
        player->SetParent(nullptr);
        if (PlayerOutPosition)
            player->SetPositionAndRotation(PlayerOutPosition->position(), PlayerOutPosition->rotation());
    }
    SetFlying(false);
    OnTime = true;
    if (PlayerControls)
        PlayerControls->SetActive(true);
    if (gc && gc->Camera_Player)
        gc->Camera_Player->gameObject()->SetActive(true);
    if (player)
        player->gameObject()->SetActive(true);
    if (GetOutHeliBtn)
        GetOutHeliBtn->SetActive(false);
    if (HelicopterSystemManager* system = HelicopterSystemManager::Instance.Get()) {
        if (system->cameraFPS)
            system->cameraFPS->SetActive(false);
        if (system->cameraTPS)
            system->cameraTPS->SetActive(false);
        // The flying controls would stay over the on-foot HUD, bound to a helicopter nobody flies.
        if (system->CanvasObj)
            system->CanvasObj->SetActive(false);
    }
    if (gc)
        gc->Log_FB_Event("Exited_heli");
}

void HeliManager::OnEnterWaterExit() {
    if (OnTime)
        return;
    OnOut();
    // The player must be out before the removal is scheduled. `OnOut` has set `OnTime` by now, so
    // touching water again during the 3 s does not repeat the exit.
    engine::Object::Destroy(gameObject(), kWaterRemoveDelay);
}

// Only the components are switched; the helicopter's object stays active, so its triggers go on
// working for the next boarding. An unassigned part is skipped.
void HeliManager::SetFlying(bool on) {
    if (controller)
        controller->SetEnabled(on);
    if (gunController)
        gunController->SetEnabled(on);
    if (gasoline)
        gasoline->SetEnabled(on);
    if (audio1)
        audio1->SetEnabled(on);
    if (audio2)
        audio2->SetEnabled(on);
}

}  // namespace game
