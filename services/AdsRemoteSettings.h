#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The remote record of ad behaviour, fetched under "AdsSettings" as a JSON object whose member
/// names are the field names. Absent members keep these defaults.
struct AdsRemoteSettings {
    static constexpr const char* RemoteKey = "AdsSettings";

    bool ShowInternetPopup = false;
    bool ShowAllAds = true;
    bool UseAdmobSDK = true;
    bool UseAdmobAppopen = true;
    bool UseMaxAppopen = true;
    bool UseAdmobCollapsible = false;
    bool DisableMaxOn2GBDevices = true;
    int NextInterstitialDelay = 10;
    int BannerRefreshRate = 10;
    int MRecRefreshRate = 10;
    bool showGetInCarAd = true;
    bool showExtraAds = true;
    bool showIntervalPanel = true;
    bool IsRidesFree = false;
    int IntervalPanelTimer = 50;
    bool showAppOpenAfterIAD = true;

    /// Reads a record from JSON text. Empty when the text is empty, is not a JSON object, or a
    /// member has the wrong type or range; `error` (when given) then says why.
    [[nodiscard]] static std::optional<AdsRemoteSettings> FromJson(std::string_view json,
                                                                   std::string* error = nullptr);
    bool operator==(const AdsRemoteSettings&) const = default;
};

}  // namespace game
