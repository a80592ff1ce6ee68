/*
 * Wraps one loaded full-screen ad that can be shown a single time. Show marks it used and hands
 * copies of its event handlers to the network, while Destroy marks it destroyed and discards it
 * there. Both flags sit behind a mutex that is released before the network shows or discards the
 * ad.
 */
#include "platform/sdk/AdmobFullScreenAd.h"

#include <utility>

namespace sdk {

AdmobFullScreenAd::AdmobFullScreenAd(std::weak_ptr<ScriptedAdNetwork> network, AdFormat format,
                                     std::string adUnitId)
    : network_(std::move(network)), format_(format), unit_(std::move(adUnitId)) {}

AdmobFullScreenAd::~AdmobFullScreenAd() = default;

bool AdmobFullScreenAd::CanShowAd() const {
    std::lock_guard lock(mutex_);
    return !used_ && !destroyed_;
}

bool AdmobFullScreenAd::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

void AdmobFullScreenAd::Destroy() {
    {
        std::lock_guard lock(mutex_);
        // Keeps a repeated Destroy from discarding the unit's ad twice.
        if (destroyed_)
            return;
        destroyed_ = true;
    }
    if (auto network = network_.lock())
        network->Discard(format_, unit_);
}

void AdmobFullScreenAd::Show(std::function<void()> onUserEarnedReward) {
    auto network = network_.lock();
    // With the network gone, no event is raised and the ad is not marked used.
    if (!network)
        return;
    ShowCallbacks cb;
    {
        std::lock_guard lock(mutex_);
        if (used_ || destroyed_) {
            // The SDK answers a spent ad with a failure, on its own thread.
            auto failed = OnAdFullScreenContentFailed;
            network->Post([failed] {
                if (failed)
                    failed("The ad has already been shown or destroyed.");
            });
            return;
        }
        // Set under the same lock as the check, so of two concurrent calls only one reaches the
        // network.
        used_ = true;
        cb.opened = OnAdFullScreenContentOpened;
        cb.impression = OnAdImpressionRecorded;
        cb.clicked = OnAdClicked;
        cb.closed = OnAdFullScreenContentClosed;
        cb.failedToShow = OnAdFullScreenContentFailed;
        cb.rewarded = std::move(onUserEarnedReward);
        // Wrapped only when set, because calling an empty std::function throws.
        if (OnAdPaid) {
            cb.paid = [paid = OnAdPaid](std::int64_t micros, const std::string& currency) {
                paid(AdValue{micros, currency});
            };
        }
    }
    network->Show(format_, unit_, std::move(cb));
}

}  // namespace sdk
