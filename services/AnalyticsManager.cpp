/*
 * Keeps one shared placement text behind a mutex and derives names and small JSON texts for
 * analytics. Setting and reading the placement go through the same lock, and the placement lookup
 * for interstitials and rewarded videos reads it that way too.
 */
#include "services/AnalyticsManager.h"

#include <array>
#include <mutex>

#include "platform/engine/Runtime.h"

namespace game {

namespace {
// The placement is written on the main thread and may be read from the ad
// SDKs' reporting threads.
std::mutex& Lock() {
    // Built on first use, so it is ready even when static initialisers of other files call in
    // early.
    static std::mutex m;
    return m;
}
std::string& Placement() {
    static std::string placement = "none";
    return placement;
}
const engine::ResetHook kReset{[] {
    std::lock_guard lock(Lock());
    Placement() = "none";
}};

constexpr std::array<std::string_view, 7> kFormatNames = {
    "Banner", "MRec", "Interstitial", "Rewarded", "AppOpen", "NativeAd", "CollapsibleBanner",
};
}  // namespace

std::string_view AnalyticsManager::FormatName(AdFormatX format) {
    // A negative value becomes a huge index here, so the one upper-bound check covers both ends.
    auto index = static_cast<std::size_t>(format);
    return index < kFormatNames.size() ? kFormatNames[index] : std::string_view("Unknown");
}

std::string AnalyticsManager::PlacementName() {
    std::lock_guard lock(Lock());
    // Returns a copy made while the lock is held; a reference would be read after its release.
    return Placement();
}

void AnalyticsManager::SetPlacementName(std::string placement) {
    std::lock_guard lock(Lock());
    Placement() = std::move(placement);
}

void AnalyticsManager::ReportCustomEvent(AnalyticsType /*type*/, const std::vector<std::string>& /*data*/) {}

void AnalyticsManager::ReportAdsRemoteConfig(std::string_view /*adsJson*/) {}

bool AnalyticsManager::GetPlacementForMetrica(AdFormatX format, std::string& placement) {
    switch (format) {
        case AdFormatX::Banner:
            placement = "adaptive";
            return true;
        case AdFormatX::CollapsibleBanner:
            placement = "collapsible";
            return true;
        case AdFormatX::Interstitial:
        case AdFormatX::Rewarded:
            placement = PlacementName();
            return true;
        default:
            placement.clear();
            return false;
    }
}

std::string AnalyticsManager::GetJsonFromParams(const std::vector<std::string>& data) {
    // Needed before data.back() and data.size() - 1, neither of which is valid for an empty list.
    if (data.empty())
        return {};
    std::string out;
    // For a, b, c the loop writes {"a":{"b": and the last text follows as "c"; then 3 - 1 = 2
    // braces close it.
    for (std::size_t i = 0; i + 1 < data.size(); ++i)
        out += "{\"" + data[i] + "\":";
    out += "\"" + data.back() + "\"";
    out.append(data.size() - 1, '}');
    return out;
}

}  // namespace game
