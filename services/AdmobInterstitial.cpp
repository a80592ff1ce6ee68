/*
 * Holds one interstitial at a time: Start loads it, ShowInterstitial spends it, and the close or
 * failed show queues the next load. The SDK's load, close and failure reports hop to the main
 * thread and check a weak handle before they touch the component. Two flags, changed together,
 * record whether an ad is held.
 */
#include "services/AdmobInterstitial.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/ScriptedAdNetwork.h"
#include "services/AdConstants.h"
#include "services/ThreadDispatcher.h"

namespace game {

AdmobInterstitial::AdmobInterstitial() {
    RegisterMethod("ShowInterstitial", &AdmobInterstitial::ShowInterstitial);
    RegisterMethod("RequestInterstitial", &AdmobInterstitial::RequestInterstitial);
}

void AdmobInterstitial::Start() {
    RequestInterstitial();
}

void AdmobInterstitial::RequestInterstitial() {
    if (!network)
        return;
    std::string unit = interstitialId;
    if (TestAds)
        unit = AdConstants::GetAdmobTestID(AnalyticsManager::AdFormatX::Interstitial).value_or("");
    // Cleared before the load, so a failed load leaves no ad marked as held; the next attempt then
    // comes from a later call, not from a retry here.
    bool_interstitialId = false;
    interstitial = false;
    // The SDK answers on its own thread; the component's fields change only on the main thread.
    engine::Ref<AdmobInterstitial> self(this);
    network->Load(sdk::AdFormat::Interstitial, unit, [self](const sdk::LoadResult& result) {
        ThreadDispatcher::Enqueue([self, result] {
            if (!self)
                return;
            if (!result.ok) {
                engine::Debug::LogError("Failed To Load: interstitial" + result.message);
                return;
            }
            self->interstitial = true;
            self->bool_interstitialId = true;
        });
    });
}

void AdmobInterstitial::ShowInterstitial() {
    if (!network)
        return;
    // Both the flag and the network must agree, so an ad the network no longer reports as ready is
    // replaced by a new load.
    if (!interstitial || !network->IsReady(sdk::AdFormat::Interstitial)) {
        RequestInterstitial();
        return;
    }
    // Cleared before Show, so another press while this ad is up cannot show it twice.
    bool_interstitialId = false;
    interstitial = false;
    engine::Ref<AdmobInterstitial> self(this);
    auto requestNext = [self] {
        ThreadDispatcher::Enqueue([self] {
            if (self)
                self->RequestInterstitial();
        });
    };
    sdk::ShowCallbacks callbacks;
    callbacks.closed = requestNext;
    callbacks.failedToShow = [requestNext](const std::string&) { requestNext(); };
    callbacks.paid = [](std::int64_t value, const std::string& currency) {
        engine::Debug::Log("Interstitial ad paid " + std::to_string(value) + " " + currency + ".");
    };
    network->Show(sdk::AdFormat::Interstitial, std::move(callbacks));
}

}  // namespace game
