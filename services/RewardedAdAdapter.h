#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace game {

/// Button adapter: a button bound to CallRewardedAd asks for a rewarded video and raises
/// OnRewardComplete when the viewer has earned it.
class RewardedAdAdapter : public engine::MonoBehaviour {
public:
    RewardedAdAdapter();

    /// Video-only offer with PlacementName; nothing without AdsManager::Instance.
    void CallRewardedAd();

    /// The placement name reported with the ad.
    std::string PlacementName;
    /// Raised when the reward is earned (listeners set in the scene).
    engine::ClickEvent OnRewardComplete;
};

}  // namespace game
