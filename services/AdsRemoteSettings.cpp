/*
 * Turns the remote ad settings' JSON into a record, all or nothing: a table ties member names to
 * the fields of a local record, and the JSON reader writes through that table.
 */
#include "services/AdsRemoteSettings.h"

#include <array>

#include "platform/engine/JsonUtility.h"

namespace game {

std::optional<AdsRemoteSettings> AdsRemoteSettings::FromJson(std::string_view json, std::string* error) {
    if (json.empty()) {
        if (error)
            *error = "empty text";
        return std::nullopt;
    }
    AdsRemoteSettings r;
    // The rows point into r, so the table must not outlive it. A new setting needs its own row and
    // a higher array size.
    const std::array<engine::JsonField, 16> fields = {{
        {"ShowInternetPopup", &r.ShowInternetPopup},
        {"ShowAllAds", &r.ShowAllAds},
        {"UseAdmobSDK", &r.UseAdmobSDK},
        {"UseAdmobAppopen", &r.UseAdmobAppopen},
        {"UseMaxAppopen", &r.UseMaxAppopen},
        {"UseAdmobCollapsible", &r.UseAdmobCollapsible},
        {"DisableMaxOn2GBDevices", &r.DisableMaxOn2GBDevices},
        {"NextInterstitialDelay", &r.NextInterstitialDelay},
        {"BannerRefreshRate", &r.BannerRefreshRate},
        {"MRecRefreshRate", &r.MRecRefreshRate},
        {"showGetInCarAd", &r.showGetInCarAd},
        {"showExtraAds", &r.showExtraAds},
        {"showIntervalPanel", &r.showIntervalPanel},
        {"IsRidesFree", &r.IsRidesFree},
        {"IntervalPanelTimer", &r.IntervalPanelTimer},
        {"showAppOpenAfterIAD", &r.showAppOpenAfterIAD},
    }};
    // r already holds the header's defaults, so absent members keep them; on failure r is dropped
    // whole, never returned half filled.
    auto result = engine::JsonUtility::FromJsonOverwrite(json, fields);
    if (!result) {
        if (error)
            *error = result.error;
        return std::nullopt;
    }
    return r;
}

}  // namespace game
