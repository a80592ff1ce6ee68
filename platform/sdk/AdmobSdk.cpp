/*
 * Holds the SDK's process-wide instance, its switches and the loading of full-screen ads. Load
 * records the request, passes the call to the scripted network and turns a successful answer into
 * an AdmobFullScreenAd for the caller. Each instance guards its settings and recorded requests
 * with its own mutex, while a separate global one guards the shared pointer.
 */
#include "platform/sdk/AdmobSdk.h"

#include <mutex>

#include "platform/sdk/AdmobFullScreenAd.h"

namespace sdk {

namespace {
std::mutex gSharedMutex;
std::shared_ptr<AdmobSdk> gShared;
}  // namespace

const char* AdmobPositionName(AdmobPosition pos) {
    switch (pos) {
        case AdmobPosition::Top:
            return "Top";
        case AdmobPosition::Bottom:
            return "Bottom";
        case AdmobPosition::TopLeft:
            return "TopLeft";
        case AdmobPosition::TopRight:
            return "TopRight";
        case AdmobPosition::BottomLeft:
            return "BottomLeft";
        case AdmobPosition::BottomRight:
            return "BottomRight";
        case AdmobPosition::Center:
            return "Center";
    }
    // Reached only for a value outside the enumerators, for instance one cast from an integer.
    return "Center";
}

AdmobAdSize AdmobAdSize::AnchoredAdaptive(int width) {
    // The headless screen is 1920 x 1080 px at density 2: 960 dp across in landscape.
    constexpr int kScreenWidthDp = 960;
    AdmobAdSize size;
    size.width = width == kFullWidth ? kScreenWidthDp : width;
    // kFullWidth becomes 960 and gets a height of 90; a width of 320 gets 50, and 728 is the first
    // to get 90.
    size.height = size.width >= 728 ? 90 : 50;
    return size;
}

AdmobSdk::AdmobSdk() : network_(std::make_shared<ScriptedAdNetwork>("AdMob")) {}

std::shared_ptr<AdmobSdk> AdmobSdk::Shared() {
    std::lock_guard lock(gSharedMutex);
    if (!gShared)
        gShared = std::make_shared<AdmobSdk>();
    return gShared;
}

void AdmobSdk::ResetShared() {
    std::shared_ptr<AdmobSdk> old;
    {
        std::lock_guard lock(gSharedMutex);
        // Swapping moves the instance out under the lock, and its reference is dropped after the
        // lock is released, so no destructor runs while the mutex is held. Callers that still hold
        // the old instance keep it alive; the next Shared creates a new one.
        old.swap(gShared);
    }
}

void AdmobSdk::Initialize(std::function<void()> onComplete) {
    network_->Initialize(std::move(onComplete));
}

void AdmobSdk::SetRequestConfiguration(AdmobRequestConfiguration config) {
    std::lock_guard lock(mutex_);
    config_ = config;
}

AdmobRequestConfiguration AdmobSdk::requestConfiguration() const {
    std::lock_guard lock(mutex_);
    return config_;
}

void AdmobSdk::SetiOSAppPauseOnBackground(bool value) {
    std::lock_guard lock(mutex_);
    pauseOnBackground_ = value;
}

void AdmobSdk::SetRaiseAdEventsOnMainThread(bool value) {
    std::lock_guard lock(mutex_);
    raiseOnMainThread_ = value;
}

bool AdmobSdk::raiseAdEventsOnMainThread() const {
    std::lock_guard lock(mutex_);
    return raiseOnMainThread_;
}

bool AdmobSdk::HasMainThreadRelay() const {
    std::lock_guard lock(mutex_);
    return relay_;
}

void AdmobSdk::DestroyMainThreadRelay() {
    std::lock_guard lock(mutex_);
    relay_ = false;
}

void AdmobSdk::RecordRequest(AdFormat format, const AdRequest& request) {
    std::lock_guard lock(mutex_);
    // One slot per format, so a newer request replaces the older one whatever its ad unit.
    lastRequests_[static_cast<int>(format)] = request;
}

AdRequest AdmobSdk::LastRequest(AdFormat format) const {
    std::lock_guard lock(mutex_);
    auto it = lastRequests_.find(static_cast<int>(format));
    // An empty request stands for a format that has had none.
    return it == lastRequests_.end() ? AdRequest{} : it->second;
}

void AdmobSdk::Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                    LoadCallback onLoaded) {
    // Recorded before the network answers, so requests whose load fails are kept too.
    RecordRequest(format, request);
    // The callback holds the network weakly, since a shared pointer inside a callback the network
    // keeps would make the network own itself.
    network_->Load(format, adUnitId,
                   [network = std::weak_ptr<ScriptedAdNetwork>(network_), format, adUnitId,
                    cb = std::move(onLoaded)](const LoadResult& result) {
                       if (!cb)
                           return;
                       if (result.ok)
                           cb(std::make_shared<AdmobFullScreenAd>(network, format, adUnitId), std::nullopt);
                       else
                           cb(nullptr, result);
                   });
}

}  // namespace sdk
