#include "flow/PlayerHealth.h"

#include "flow/DeadDialogAlternate.h"
#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/kits/Health.h"
#include "services/AdsManager.h"

namespace game {

void PlayerHealth::Awake() {
    if (auto* health = gameObject()->GetComponent<kits::Health>()) {
        engine::Ref<PlayerHealth> self = this;
        health->AddDeathListener([self] {
            if (self)
                self->OnDeath();
        });
    }
}

void PlayerHealth::OnDeath() {
    if (auto* alternate = engine::Object::FindObjectOfType<DeadDialogAlternate>())
        alternate->ActiveDeadDialog();
    StartDeathEvent();
}

void PlayerHealth::StartDeathEvent() {
    if (DeadDialogAlternate::IsDeadAlready)
        return;
    if (AdsManager::Instance)
        AdsManager::Instance->ShowInterstitialAd();
    if (MGameController::Instance && MGameController::Instance->DeadDilogOnHealth)
        MGameController::Instance->DeadDilogOnHealth->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
}

}  // namespace game
