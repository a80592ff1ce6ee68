#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/AdmobSdk.h"

namespace sdk {

/// A loaded interstitial, rewarded or app-open ad of the fake AdMob SDK. Its events run on the
/// SDK's worker; set them on any thread before Show (Show takes them as they are then).
class AdmobFullScreenAd {
public:
    AdmobFullScreenAd(std::weak_ptr<ScriptedAdNetwork> network, AdFormat format, std::string adUnitId);
    ~AdmobFullScreenAd();
    AdmobFullScreenAd(const AdmobFullScreenAd&) = delete;
    AdmobFullScreenAd& operator=(const AdmobFullScreenAd&) = delete;

    [[nodiscard]] AdFormat format() const { return format_; }
    [[nodiscard]] const std::string& adUnitId() const { return unit_; }

    /// Not shown yet and not destroyed.
    [[nodiscard]] bool CanShowAd() const;
    /// Shows the ad; a rewarded ad calls `onUserEarnedReward` (on the worker) when it is earned.
    void Show(std::function<void()> onUserEarnedReward = {});
    /// Gives the ad back; it can no longer be shown.
    void Destroy();
    [[nodiscard]] bool destroyed() const;

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const std::string& message)> OnAdFullScreenContentFailed;

private:
    std::weak_ptr<ScriptedAdNetwork> network_;  // never owned: ads may die on the worker
    const AdFormat format_;
    const std::string unit_;
    mutable std::mutex mutex_;
    bool used_ = false;
    bool destroyed_ = false;
};

}  // namespace sdk
