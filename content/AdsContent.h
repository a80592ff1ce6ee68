#pragma once

namespace game {
class AdsManager;
}

namespace content {

/// Template names of the monetization layer.
struct AdsTemplateNames {
    static constexpr const char* kAdsManager = "AdsManager";
    static constexpr const char* kInternetPanel = "Prefabs/InternetPanel";
};

/// Ad unit ids of the scene's facade.
struct AdUnits {
    static constexpr const char* kAdmobBanner = "admob-banner";
    static constexpr const char* kAdmobMrec = "admob-mrec";
    static constexpr const char* kAdmobInterstitial = "admob-interstitial";
    static constexpr const char* kAdmobRewarded = "admob-rewarded";
    static constexpr const char* kAdmobAppOpen = "admob-appopen";
    static constexpr const char* kAdmobAppOpenIAD = "admob-appopen-iad";
    static constexpr const char* kMaxBanner = "max-banner";
    static constexpr const char* kMaxMrec = "max-mrec";
    static constexpr const char* kMaxInterstitial = "max-interstitial";
    static constexpr const char* kMaxRewarded = "max-rewarded";
    static constexpr const char* kMaxAppOpen = "max-appopen";
};

/// Registers the templates "AdsManager" (the facade with its two network adapters, its consent
/// controller, its internet panel controller and the ad-not-available panel) and
/// "Prefabs/InternetPanel" (the offline panel).
void RegisterAdsTemplates();

/// Creates the monetization layer from the "AdsManager" template (registering the templates when
/// needed) unless a facade exists; the object survives scene loads. Returns the facade. Call from
/// a scene builder or between frames (a second facade created before the first has woken removes
/// itself when it wakes).
game::AdsManager* CreateAdsManager();

/// CreateAdsManager, then AdsManager.Initialize on the layer's next frame pump, without the
/// privacy-policy splash (scenes built for tests). Safe to call more than once.
game::AdsManager* InstallAdsManager();

}  // namespace content
