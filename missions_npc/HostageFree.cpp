/*
 * Runs the hostage level from the villain's signal through the guards' deaths to completion, with
 * the hostage's animator state following each stage. The last death needed starts FreeHostage,
 * which waits, hides her and only then completes the level.
 */
#include "missions_npc/HostageFree.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"

namespace game {

namespace {
constexpr int kGuards = 3;
constexpr float kFreeingSeconds = 3.0f;
}  // namespace

HostageFree::HostageFree() : StoryLevel(2, kGuards, kFreeingSeconds, false) {
    RegisterMethod("HostageVillainActive", &HostageFree::HostageVillainActive);
    RegisterMethod("OnDeadVillain", &HostageFree::OnDeadVillain);
}

void HostageFree::HostageVillainActive() {
    if (HostageVillain) {
        if (auto* anim = HostageVillain->GetComponent<kits::Animator>())
            anim->SetLayerWeight(1, 0.0f);
    }
    if (Hostage)
        Hostage->SetInteger("state", 1);
    if (MGameController::Instance)
        MGameController::Instance->SetTime(0, 30);
}

void HostageFree::OnDeadVillain() {
    ++Counter;
    if (Counter < deathsToComplete_)
        return;
    if (Hostage)
        Hostage->SetInteger("state", 2);
    // Deaths past the required number also get this far, so ClaimCompletion decides whether the
    // routine starts.
    if (ClaimCompletion())
        StartCoroutine(FreeHostage());
}

engine::Routine HostageFree::FreeHostage() {
    LogCompleted();
    co_await engine::WaitForSeconds(completionDelay_);
    if (Hostage)
        Hostage->gameObject()->SetActive(false);
    Complete(false);
}

void HostageFree::Reinitialise() {
    // A FreeHostage still waiting would otherwise hide the hostage and complete the level after
    // the reset.
    StopAllCoroutines();
    StoryLevel::Reinitialise();
    if (Hostage) {
        Hostage->gameObject()->SetActive(true);
        Hostage->SetInteger("state", 0);
    }
}

}  // namespace game
