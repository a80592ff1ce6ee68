#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Analytics bookkeeping of the monetization layer: the placement of the last ad request, the ad
/// formats, and the hooks other analytics back ends fill in.
///
/// Until the analytics and remote-configuration service is wired in, this class is also its
/// stand-in: game events are kept in an in-memory record, the service's start-up continues at
/// once and remote values are absent. All members are safe from any thread.
class AnalyticsManager {
public:
    /// Ad formats; their names travel with the revenue events.
    enum class AdFormatX {
        Banner = 0,
        MRec = 1,
        Interstitial = 2,
        Rewarded = 3,
        AppOpen = 4,
        NativeAd = 5,
        CollapsibleBanner = 6,
    };
    enum class AnalyticsType {
        Extras = 0,
        GameData = 1,
        Monetization = 2,
    };

    [[nodiscard]] static std::string_view FormatName(AdFormatX format);

    /// Placement of the last rewarded or test interstitial request ("none" at start).
    [[nodiscard]] static std::string PlacementName();
    static void SetPlacementName(std::string placement);

    /// Hooks for other analytics back ends; they do nothing.
    static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);
    static void ReportAdsRemoteConfig(std::string_view adsJson);

    /// "adaptive" / "collapsible" for banners, the placement for interstitials and rewarded
    /// videos (true); nothing and false for the other formats.
    static bool GetPlacementForMetrica(AdFormatX format, std::string& placement);
    /// Nested JSON object of member names ending in the value: {"a","b","c"} gives {"a":{"b":"c"}},
    /// a single text gives that text in quotes. Empty input gives "".
    [[nodiscard]] static std::string GetJsonFromParams(const std::vector<std::string>& data);
    [[nodiscard]] static bool IsNullOrEmpty(const std::string* value) {
        return value == nullptr || value->empty();
    }

    // --- stand-in for the analytics service (replaced when the service is wired in) ---

    /// Sends a game event without parameters (recorded, in order).
    static void LogEvent(std::string_view name);
    /// Every event sent since the last reset, oldest first.
    [[nodiscard]] static std::vector<std::string> LoggedEvents();
    /// Starts the analytics service and calls `onInitialized` exactly once on the main thread,
    /// whether or not the service started. The stand-in calls it at once.
    static void StartService(std::function<void()> onInitialized);
    /// Passes the current consent to the service (the stand-in does nothing).
    static void UpdateConsentStatus();
    /// The remote text value of `key`; the stand-in has none.
    [[nodiscard]] static std::optional<std::string> RemoteString(std::string_view key);
};

}  // namespace game
