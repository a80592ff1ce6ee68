#pragma once

#include <string_view>

#include "platform/sdk/AdRevenue.h"
#include "services/AnalyticsManager.h"

namespace game {

/// Analytics collection, consent mode and the ad-revenue event "ad_impression".
class FirebaseAnalytics {
public:
    static constexpr const char* kRevenueEvent = "ad_impression";

    /// Switches analytics collection on.
    static void InitAnalytics();
    /// Passes the stored personalisation consent to the service (ad storage, ad user data, ad
    /// personalization); nothing before the service has started.
    static void UpdateConsentStatus();
    /// Revenue of a paid impression of the first ad network. Safe from any thread; nothing is sent
    /// without data or before the service has started.
    static void SendRevenueAdmob(const sdk::AdValue* adValue, std::string_view adUnitId,
                                 AnalyticsManager::AdFormatX format);
    /// Revenue of a paid impression of the mediation network. Safe from any thread.
    static void SendRevenueApplovin(const sdk::ImpressionData* impressionData,
                                    AnalyticsManager::AdFormatX format);
};

}  // namespace game
