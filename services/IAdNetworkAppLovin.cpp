/*
 * Creates banner and MREC views on first demand and delays the AdMob start.
 */
#include "services/IAdNetworkAppLovin.h"

#include "services/AdsManager.h"
#include "services/MethodInvoker.h"

namespace game {

// The call that triggers creation still answers false; later calls report bannerLoaded.
bool IAdNetworkAppLovin::HasBanner() {
    if (bannerCreated)
        return bannerLoaded;
    if (isInitialized)
        InitializeBannerAds();
    return false;
}

bool IAdNetworkAppLovin::isRectBannerAvailable() {
    if (mrecCreated)
        return mrecLoaded;
    if (isInitialized)
        InitializeMrecAds();
    return false;
}

void IAdNetworkAppLovin::ScheduleAdmobStart() {
    MethodInvoker::InvokeDelayed(
        [] {
            // Looked up when the delay ends, since the facade may be gone by then.
            if (AdsManager::Instance)
                AdsManager::Instance->InitializeAdmob();
        },
        kAdmobStartDelay, true);
}

}  // namespace game
