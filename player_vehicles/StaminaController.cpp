/*
 * Moves one stamina value down or up in two frame-by-frame routines, each started and stopped by
 * its own pair of methods. A routine's handle doubles as its running mark, so it is cleared on a
 * stop, on disable and when the routine ends by itself. The bar is redrawn after each step.
 */
#include "player_vehicles/StaminaController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
constexpr float kDrainSeconds = 30.0f;
constexpr float kRefillSeconds = 40.0f;
}  // namespace

StaminaController::StaminaController() {
    RegisterMethod("StartUsingStamina", &StaminaController::StartUsingStamina);
    RegisterMethod("StopUsingStamina", &StaminaController::StopUsingStamina);
    RegisterMethod("StartLoadingStaminaMethod", &StaminaController::StartLoadingStaminaMethod);
    RegisterMethod("StopLoadingStaminaMethod", &StaminaController::StopLoadingStaminaMethod);
    RegisterMethod("OnRewardComplete", &StaminaController::OnRewardComplete);
    RegisterMethod("OpenStaminaPanel", &StaminaController::OpenStaminaPanel);
    RegisterMethod("ActiveRunButton", &StaminaController::ActiveRunButton);
}

void StaminaController::OnDisable() {
    // Routines end with the object; a disabled controller starts afresh.
    drain_ = {};
    refill_ = {};
}

void StaminaController::StartUsingStamina() {
    // A second press must not start a second drain (double rate, and a stop that ends only one).
    if (drain_ || !gameObject()->activeInHierarchy())
        return;
    drain_ = StartCoroutine(Drain());
}

void StaminaController::StopUsingStamina() {
    if (drain_)
        StopCoroutine(drain_);
    // Cleared even after a stop, or the next StartUsingStamina would take the drain as still
    // running.
    drain_ = {};
}

void StaminaController::StartLoadingStaminaMethod() {
    if (refill_ || !gameObject()->activeInHierarchy())
        return;
    refill_ = StartCoroutine(Refill());
}

void StaminaController::StopLoadingStaminaMethod() {
    if (refill_)
        StopCoroutine(refill_);
    refill_ = {};
}

// Neither routine touches the time scale: a pause or death dialog's 0 holds while they run.
engine::Routine StaminaController::Drain() {
    while (smoothValue > 0.0f && IsStaminaLoadAgain) {
        // Dividing the frame time by 30 makes the pace independent of the frame rate: a 0.03 s
        // frame takes 0.001 off, so a full bar lasts 1000 such frames.
        smoothValue -= engine::Time::deltaTime() / kDrainSeconds;
        ShowFill();
        co_await engine::NextFrame();
    }
    drain_ = {};
    // Stamina is left, so the loop ended because IsStaminaLoadAgain was cleared; the dialog is
    // only for an empty bar.
    if (smoothValue > 0.0f)
        co_return;
    OpenStaminaPanel();
    if (RunButton)
        RunButton->SetActive(false);
    Invoke("ActiveRunButton", 1.0f);
}

engine::Routine StaminaController::Refill() {
    // Shows the button at once, without waiting for the delayed call that Drain may have set.
    ActiveRunButton();
    while (smoothValue < 1.0f && !IsStaminaLoadAgain) {
        smoothValue += engine::Time::deltaTime() / kRefillSeconds;
        ShowFill();
        co_await engine::NextFrame();
    }
    refill_ = {};
}

void StaminaController::ShowFill() {
    if (StaminaFiller)
        StaminaFiller->SetFillAmount(smoothValue);
}

void StaminaController::OnRewardComplete() {
    // Stops no routine: a running refill ends at its next check, while a running drain carries on
    // from full.
    smoothValue = 1.0f;
    if (StaminaFiller)
        StaminaFiller->SetFillAmount(1.0f);
}

void StaminaController::OpenStaminaPanel() {
    if (!StaminaPanel)
        return;
    StaminaPanel->gameObject()->SetActive(true);
    StaminaPanel->SetAlpha(1.0f);
}

void StaminaController::ActiveRunButton() {
    if (RunButton && !RunButton->activeSelf())
        RunButton->SetActive(true);
}

}  // namespace game
