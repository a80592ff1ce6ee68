/*
 * Decides how a rewarded offer is paid for, and dispatches rewards by kind. Offer tries a video,
 * then an interstitial, then optionally a free grant, and reports the path taken; the reward is
 * either moved into AdsManager or run on the spot. Separately, owners register handlers in a fixed
 * table, and RewardMethod runs the one selected by the static RewardType.
 */
#include "services/GpRewardHandler.h"

#include <array>

#include "platform/engine/GameObject.h"
#include "services/AdsManager.h"

namespace game {

namespace {
// Seven slots match RewardAdType values 0 to 6. A new kind needs a larger array, or
// SetRewardHandler will silently ignore it.
std::array<std::function<void()>, 7>& Handlers() {
    static std::array<std::function<void()>, 7> handlers;
    return handlers;
}
}  // namespace

GpRewardHandler::OfferResult GpRewardHandler::ShowRewardedWithFallback(std::function<void()> reward) {
    return Offer(std::move(reward), false);
}

GpRewardHandler::OfferResult GpRewardHandler::ShowRewardedWithFallbackOrFree(std::function<void()> reward) {
    return Offer(std::move(reward), true);
}

GpRewardHandler::OfferResult GpRewardHandler::Offer(std::function<void()> reward, bool freeRide) {
    AdsManager* ads = AdsManager::Instance;
    if (!ads)
        return OfferResult::NoAdsManager;
    // The availability answer alone picks the path: a refused video has no fallback.
    if (ads->isAdmobRewardedVideoAvailable()) {
        return ads->ShowRewardedAD(std::move(reward)) ? OfferResult::VideoStarted : OfferResult::VideoRefused;
    }
    if (ads->IsIntertitialAvaliable()) {
        ads->ShowInterstitialAd();
        // Granted without waiting for the interstitial to close or checking that it was shown.
        if (reward)
            reward();
        return OfferResult::GrantedWithInterstitial;
    }
    if (freeRide && ads->IsRidesFree) {
        if (reward)
            reward();
        return OfferResult::GrantedFree;
    }
    if (ads->AdNotAvailableToast)
        ads->AdNotAvailableToast->SetActive(true);
    return OfferResult::NotAvailable;
}

GpRewardHandler::OfferResult GpRewardHandler::ShowRewardedVideoOnly(std::function<void()> reward) {
    AdsManager* ads = AdsManager::Instance;
    if (!ads)
        return OfferResult::NoAdsManager;
    return ads->ShowRewardedAD(std::move(reward)) ? OfferResult::VideoStarted : OfferResult::VideoRefused;
}

void GpRewardHandler::RewardMethod() {
    auto index = static_cast<std::size_t>(RewardType);
    // A negative RewardType turns into a huge unsigned index, so this one test rejects values on
    // both sides of the range.
    if (index >= Handlers().size())
        return;
    // Works on a copy, so a handler may replace or clear its own slot while it is running.
    if (auto handler = Handlers()[index])
        handler();
}

void GpRewardHandler::SetRewardHandler(RewardAdType type, std::function<void()> handler) {
    auto index = static_cast<std::size_t>(type);
    if (index < Handlers().size())
        Handlers()[index] = std::move(handler);
}

void GpRewardHandler::ClearRewardHandlers() {
    for (auto& handler : Handlers())
        handler = nullptr;
}

}  // namespace game
