#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AdRevenue.h"
#include "platform/sdk/ScriptedAdNetwork.h"

namespace sdk {

class AdmobFullScreenAd;

/// An ad request: extras such as "npa" (non-personalised ads, "1") and "collapsible" ("top" or
/// "bottom").
struct AdRequest {
    std::map<std::string, std::string> extras;
    [[nodiscard]] std::string Extra(const std::string& key) const {
        auto it = extras.find(key);
        return it == extras.end() ? std::string() : it->second;
    }
};

/// Child-directed and under-age tags: -1 unspecified, 0 false, 1 true.
struct AdmobRequestConfiguration {
    int tagForChildDirectedTreatment = -1;
    int tagForUnderAgeOfConsent = -1;
};

/// Banner and MREC positions as this network numbers them.
enum class AdmobPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
[[nodiscard]] const char* AdmobPositionName(AdmobPosition pos);

/// A banner size in density-independent pixels.
struct AdmobAdSize {
    /// The width that spans the screen.
    static constexpr int kFullWidth = -1;
    int width = 320;
    int height = 50;
    /// The anchored adaptive size for the current (landscape) orientation and `width`.
    [[nodiscard]] static AdmobAdSize AnchoredAdaptive(int width);
};

/// The fake AdMob SDK: start-up and its switches, full-screen loads (interstitial, rewarded, app
/// open); banner views are AdmobBannerView. Every callback runs on the SDK's worker thread. The
/// runner and the content share one instance (Shared); tests may make their own.
class AdmobSdk {
public:
    AdmobSdk();

    /// The process's instance (created on first use).
    [[nodiscard]] static std::shared_ptr<AdmobSdk> Shared();
    /// Drops the process's instance (the test fixture does this between tests).
    static void ResetShared();

    /// The scripted core: fills, failures, latencies, pauses per ad unit.
    [[nodiscard]] ScriptedAdNetwork& network() { return *network_; }

    /// Starts the SDK; `onComplete` runs on the worker once it is ready.
    void Initialize(std::function<void()> onComplete);
    [[nodiscard]] bool initialized() const { return network_->initialized(); }
    void SetRequestConfiguration(AdmobRequestConfiguration config);
    [[nodiscard]] AdmobRequestConfiguration requestConfiguration() const;
    /// iOS only: pause the app while an ad is in front (ignored here, recorded).
    void SetiOSAppPauseOnBackground(bool value);
    /// Whether the SDK would relay its events to the engine's main thread through its relay object.
    void SetRaiseAdEventsOnMainThread(bool value);
    [[nodiscard]] bool raiseAdEventsOnMainThread() const;
    /// The SDK's main-thread relay object; once destroyed it stays gone.
    [[nodiscard]] bool HasMainThreadRelay() const;
    void DestroyMainThreadRelay();

    using LoadCallback =
        std::function<void(std::shared_ptr<AdmobFullScreenAd> ad, std::optional<LoadResult> error)>;
    /// Loads a full-screen ad of `format` (Interstitial, Rewarded or AppOpen); `onLoaded` runs on
    /// the worker with the ad, or without one and with the error.
    void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    /// The last request sent for `format`.
    [[nodiscard]] AdRequest LastRequest(AdFormat format) const;
    void RecordRequest(AdFormat format, const AdRequest& request);

private:
    std::shared_ptr<ScriptedAdNetwork> network_;
    mutable std::mutex mutex_;
    AdmobRequestConfiguration config_;
    bool pauseOnBackground_ = false;
    bool raiseOnMainThread_ = true;
    bool relay_ = true;
    std::map<int, AdRequest> lastRequests_;
};

}  // namespace sdk
