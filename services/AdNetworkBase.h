#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Base of the two ad-network adapters the facade talks to. Every member is main thread only:
/// an adapter queues its SDK's callbacks with ThreadDispatcher::Enqueue before acting on them.
class AdNetworkBase : public engine::MonoBehaviour {
public:
    /// Starts the network's SDK; the adapter sets `isInitialized` once the SDK reports ready.
    virtual void Initialize() = 0;
    /// An interstitial is loaded and can be shown; when not and `doRequest`, a load starts.
    virtual bool HasInterstitial(bool doRequest) = 0;
    /// The same for rewarded videos.
    virtual bool HasRewarded(bool doRequest) = 0;

    [[nodiscard]] bool IsInitialized() const { return isInitialized; }

protected:
    bool isInitialized = false;
};

}  // namespace game
