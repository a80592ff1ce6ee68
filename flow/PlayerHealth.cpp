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

namespace {
void OpenDeathPanel() {
    if (auto* alternate = engine::Object::FindObjectOfType<DeadDialogAlternate>())
        alternate->ActiveDeadDialog();
}
}  // namespace

void PlayerHealth::Awake() {
    // A death of any health that carries the player (his own, a flyer he pilots) opens the panel.
    kits::Health::SetPlayerDeathHandler(OpenDeathPanel);
    if (auto* health = gameObject()->GetComponent<kits::Health>()) {
        if (!health->playerCharacter)
            health->AssignePlayer(gameObject());
        engine::Ref<PlayerHealth> self = this;
        health->AddDeathListener([self] {
            if (self)
                self->OnDeath();
        });
    }
}

void PlayerHealth::OnDeath() {
    // The health handed the death to the panel already (its player-death handler).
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
