/*
 * Starts a rewarded ad from a button click and passes the earned reward on to the scene's
 * listeners.
 */
#include "services/RewardedAdAdapter.h"

#include "platform/engine/Ref.h"
#include "services/AdsManager.h"

namespace game {

RewardedAdAdapter::RewardedAdAdapter() {
    RegisterMethod("CallRewardedAd", &RewardedAdAdapter::CallRewardedAd);
}

void RewardedAdAdapter::CallRewardedAd() {
    if (!AdsManager::Instance)
        return;
    // The callback may come after this object is gone, so it holds a Ref and tests it before use.
    engine::Ref<RewardedAdAdapter> self(this);
    AdsManager::Instance->ShowRewardedAD(
        [self] {
            if (self)
                self->OnRewardComplete.Invoke();
        },
        PlacementName);
}

}  // namespace game
