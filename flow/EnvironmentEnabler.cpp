/*
 * Requests the ad first, then switches on two optional objects, once at start; a missing reference
 * is skipped.
 */
#include "flow/EnvironmentEnabler.h"

#include "platform/engine/GameObject.h"
#include "services/AdsManager.h"

namespace game {

void EnvironmentEnabler::Start() {
    if (AdsManager::Instance)
        AdsManager::Instance->ShowInterstitialAd();
    if (Environment)
        Environment->SetActive(true);
    if (SceneStartLoading)
        SceneStartLoading->SetActive(true);
}

}  // namespace game
