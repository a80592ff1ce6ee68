/*
 * Each time the panel is enabled, a coroutine waits out the delay and then switches the panel's
 * object off.
 */
#include "services/AdNotAvailableToast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace game {

void AdNotAvailableToast::OnEnable() {
    StartCoroutine(HideLater());
}

engine::Routine AdNotAvailableToast::HideLater() {
    co_await engine::WaitForSecondsRealtime(visibleSeconds);
    gameObject()->SetActive(false);
}

}  // namespace game
