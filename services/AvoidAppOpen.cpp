/*
 * Counts unscaled time and, at the first touch seen after the grace period, switches off its
 * object and the ads manager's app-open auto-show.
 */
#include "services/AvoidAppOpen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "services/AdsManager.h"

namespace game {

void AvoidAppOpen::Start() {
    // The flag is static, so instances started after the disarm hide at once.
    gameObject()->SetActive(flag);
}

void AvoidAppOpen::Update() {
    timer += engine::Time::unscaledDeltaTime();
    if (timer <= kGraceSeconds || !flag || engine::Input::touchCount() < 1)
        return;
    flag = false;
    gameObject()->SetActive(false);
    if (AdsManager::Instance)
        AdsManager::Instance->SetAppOpenAutoShow(false);
}

}  // namespace game
