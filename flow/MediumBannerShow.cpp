/*
 * Requests the rectangle banner on enable and hides it on disable; without an ads manager it does
 * nothing.
 */
#include "flow/MediumBannerShow.h"

#include "services/AdsManager.h"

namespace game {

void MediumBannerShow::OnEnable() {
    if (AdsManager::Instance)
        AdsManager::Instance->ShowRectBanner();
}

void MediumBannerShow::OnDisable() {
    if (AdsManager::Instance)
        AdsManager::Instance->HideRectBanners();
}

}  // namespace game
