/*
 * Turns consent and paid ad impressions into calls on the analytics service. The two public
 * revenue methods check their input and the started flag, then hand plain values to SendRevenue,
 * which builds one event shape for both networks. Calls that come before FirebaseInitializer has
 * set its flag are dropped, not queued.
 */
#include "services/FirebaseAnalytics.h"

#include <string>
#include <vector>

#include "platform/sdk/ScriptedAnalytics.h"
#include "services/AdmobConsentController.h"
#include "services/DebugAds.h"
#include "services/FirebaseInitializer.h"

namespace game {

namespace {
// Takes its strings by value and moves them into the parameters, so the event owns its text and
// does not depend on the lifetime of the network's data.
void SendRevenue(std::string platform, std::string source, std::string unit,
                 AnalyticsManager::AdFormatX format, double value, std::string currency) {
    std::vector<sdk::Parameter> params{
        {"ad_platform", std::move(platform)},
        {"ad_source", std::move(source)},
        {"ad_unit_name", std::move(unit)},
        {"ad_format", std::string(AnalyticsManager::FormatName(format))},
        {"value", value},
        {"currency", std::move(currency)},
    };
    sdk::ScriptedAnalytics::LogEvent(FirebaseAnalytics::kRevenueEvent, std::move(params));
}
}  // namespace

void FirebaseAnalytics::InitAnalytics() {
    sdk::ScriptedAnalytics::SetAnalyticsCollectionEnabled(true);
    DebugAds::Log(DebugTag::Firebase, "Analytics collection enabled");
}

void FirebaseAnalytics::UpdateConsentStatus() {
    // A consent answer that arrives before start-up is not remembered here; it reaches the service
    // only if this is called again afterwards.
    if (!FirebaseInitializer::hasInitialized.load())
        return;
    // One yes-or-no answer drives the three consent types below, so they are granted or denied
    // together.
    const auto status =
        AdmobConsentController::isPersonalized() ? sdk::ConsentStatus::Granted : sdk::ConsentStatus::Denied;
    DebugAds::Log(DebugTag::Firebase, "Consent status is " + std::string(sdk::Name(status)));
    sdk::ScriptedAnalytics::SetConsent({
        {sdk::ConsentType::AdStorage, status},
        {sdk::ConsentType::AdUserData, status},
        {sdk::ConsentType::AdPersonalization, status},
    });
}

void FirebaseAnalytics::SendRevenueAdmob(const sdk::AdValue* adValue, std::string_view adUnitId,
                                         AnalyticsManager::AdFormatX format) {
    if (!adValue || !FirebaseInitializer::hasInitialized.load())
        return;
    // The quotient is taken in single precision, as the event has always carried it.
    const float value = static_cast<float>(adValue->Value) / 1000000.0f;
    // The event carries whole currency units: an adValue->Value of 2500000 is sent as 2.5.
    SendRevenue("Admob", "Admob_Native", std::string(adUnitId), format, static_cast<double>(value),
                adValue->CurrencyCode);
}

void FirebaseAnalytics::SendRevenueApplovin(const sdk::ImpressionData* impressionData,
                                            AnalyticsManager::AdFormatX format) {
    if (!impressionData || !FirebaseInitializer::hasInitialized.load())
        return;
    // Revenue goes out unscaled, unlike the division in SendRevenueAdmob, and the currency is
    // fixed because none is read from impressionData.
    SendRevenue("AppLovin", impressionData->NetworkName, impressionData->AdUnitIdentifier, format,
                impressionData->Revenue, "USD");
}

}  // namespace game
