#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The kind of the last rewarded offer, and the two shapes in which the game's offers ask the
/// monetization layer for a rewarded video. Main thread only.
class GpRewardHandler : public engine::MonoBehaviour {
public:
    enum class RewardAdType : std::int32_t {
        cheatSystem = 0,
        deadDialog = 1,
        StaminaDialog = 2,
        OutOfTimeDilog = 3,
        rewardPowerHandler = 4,
        SkateReward = 5,
        HealthReward = 6,
    };

    /// What an offer press led to.
    enum class OfferResult {
        NoAdsManager,             // no monetization layer: nothing happened
        VideoStarted,             // the reward runs when the layer calls it back
        VideoRefused,             // the layer refused (offline, debounce, nothing loaded): no reward
        GrantedWithInterstitial,  // an interstitial was asked for and the reward ran at once
        GrantedFree,              // free-ride variant with IsRidesFree: the reward ran without an ad
        NotAvailable,             // AdNotAvailableToast switched on, no reward
    };

    /// The kind the last offer recorded (never stored).
    static inline RewardAdType RewardType = RewardAdType::cheatSystem;

    /// Rewarded offer with fallback: a ready video is shown and `reward` runs from its callback;
    /// else an interstitial past its cooldown is asked for and `reward` runs at once; else the
    /// facade's AdNotAvailableToast is switched on. Nothing at all without AdsManager::Instance.
    static OfferResult ShowRewardedWithFallback(std::function<void()> reward);
    /// The same, except that with nothing ready the facade's IsRidesFree grants `reward` at once.
    static OfferResult ShowRewardedWithFallbackOrFree(std::function<void()> reward);
    /// Video-only offer: just ShowRewardedAD; the layer's own toast answers when nothing is ready.
    static OfferResult ShowRewardedVideoOnly(std::function<void()> reward);

    /// Runs the reward of the kind in RewardType, through the handler its owner registered.
    static void RewardMethod();
    /// Registers (or, with an empty handler, removes) what RewardMethod runs for `type`; the
    /// owners (cheat system, dialogs, power handler, scene controller) register themselves.
    static void SetRewardHandler(RewardAdType type, std::function<void()> handler);

private:
    static OfferResult Offer(std::function<void()> reward, bool freeRide);
    static void ClearRewardHandlers();
    static inline engine::ResetHook resetStatics{[] {
        RewardType = RewardAdType::cheatSystem;
        ClearRewardHandlers();
    }};
};

using RewardAdType = GpRewardHandler::RewardAdType;

}  // namespace game
