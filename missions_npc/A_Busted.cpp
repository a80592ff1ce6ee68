/*
 * Moves the busted bar up or down each frame according to the game controller's busting flag.
 */
#include "missions_npc/A_Busted.h"

#include <algorithm>

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace game {

void A_Busted::Awake() {
    Instace = this;
}

void A_Busted::Update() {
    MGameController* gc = MGameController::Instance.Get();
    if (!bustedBar || !gc)
        return;
    const float step = bustedSpeed * engine::Time::deltaTime();
    if (gc->isBusting) {
        bustedBar->SetFillAmount(std::min(1.0f, bustedBar->fillAmount() + step));
        return;
    }
    // At the default 0.25 per second a full bar takes four seconds to empty. Deactivating the
    // object also stops Update.
    bustedBar->SetFillAmount(std::max(0.0f, bustedBar->fillAmount() - step));
    if (bustedBar->fillAmount() <= 0.0f)
        gameObject()->SetActive(false);
}

}  // namespace game
