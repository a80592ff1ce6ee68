#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Analytics bookkeeping of the monetization layer: the placement of the last ad request, the ad
/// formats, and the hooks other analytics back ends fill in.
/// All members are safe from any thread.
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
};

}  // namespace game
