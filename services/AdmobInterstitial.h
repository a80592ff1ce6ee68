#pragma once

#include <memory>
#include <string>

#include "platform/engine/MonoBehaviour.h"

namespace sdk {
class ScriptedAdNetwork;
}

namespace game {

/// A stand-alone interstitial of the AdMob network, shown from a button (ShowInterstitial).
/// Requests an ad when it starts and again after each close or failed show.
class AdmobInterstitial : public engine::MonoBehaviour {
public:
    AdmobInterstitial();

    void Start() override;
    /// Drops the held ad and loads the next one.
    void RequestInterstitial();
    /// Shows the held ad, or, when none can be shown, requests one (nothing is shown now).
    void ShowInterstitial();

    /// The interstitial ad unit; `TestAds` loads the network's published sample unit instead.
    std::string interstitialId;
    bool TestAds = false;
    /// The network's SDK (shared with whoever owns it); nothing happens without one.
    std::shared_ptr<sdk::ScriptedAdNetwork> network;
    /// True from a successful load until that ad is shown or replaced.
    bool bool_interstitialId = false;

    [[nodiscard]] bool HasAd() const { return interstitial; }

private:
    bool interstitial = false;  // an ad is held
};

}  // namespace game
