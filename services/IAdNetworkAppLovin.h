#pragma once

#include "services/AdNetworkBase.h"
#include "services/AdTypes.h"

namespace game {

/// What the facade needs of the mediation (MAX) adapter: interstitials, rewarded videos, the
/// auto-refreshing banner and MREC, and the app-open unit. The adapter runs the facade's
/// OnMaxBannerLoaded / OnMaxBannerFailed when its banner loads or fails, and, once its SDK is
/// ready, starts AdMob with ScheduleAdmobStart.
class IAdNetworkAppLovin : public AdNetworkBase {
public:
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedAd() = 0;

    /// Creates the banner (it then loads and refreshes by itself); nothing without a unit id.
    virtual void InitializeBannerAds() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void UpdateBannerPosition(MaxAdPosition pos) = 0;

    /// Creates the MREC; shows it (setting `MrecStatus`); hides it (clearing it); destroys it.
    virtual void InitializeMrecAds() = 0;
    virtual void ShowMrec() = 0;
    virtual void HideMrec() = 0;
    virtual void DestroyMrec() = 0;
    virtual void UpdateMrecPosition(MaxAdPosition pos) = 0;

    /// Shows the app-open ad when ready, else loads it.
    virtual void ShowAppOpen() = 0;
    /// The SDK reports the app-open unit ready.
    [[nodiscard]] virtual bool IsAppOpenAvailable() const = 0;
    /// The SDK's tablet test (asked once and cached by the adapter).
    [[nodiscard]] virtual bool IsTablet() = 0;

    /// Passes the consent answer to the mediation SDK (do-not-sell, has-user-consent).
    virtual void SetPrivacyFlags(bool /*doNotSell*/, bool /*hasUserConsent*/) {}

    /// Banner created ? loaded : (create it when initialised; false).
    bool HasBanner();
    /// MREC created ? loaded : (create it when initialised; false).
    bool isRectBannerAvailable();
    [[nodiscard]] bool IsAppOpenShowing() const { return m_IsShowingAppOpenAd; }

    /// Seconds of unscaled time between the SDK reporting ready and AdMob starting.
    static constexpr float kAdmobStartDelay = 3.0f;

    // State the facade reads and writes.
    bool bannerCreated = false;
    bool bannerLoaded = false;
    bool mrecCreated = false;
    bool mrecLoaded = false;
    /// The MREC is wanted on this network.
    bool MrecStatus = false;
    /// Show the app-open ad as soon as it has loaded (armed by AdsManager::SetAppOpenAutoShow).
    bool ShowAppOpenOnLoad = false;
    bool m_IsShowingAppOpenAd = false;

protected:
    /// Call from the SDK-ready handler (main thread): AdsManager::InitializeAdmob runs
    /// kAdmobStartDelay seconds of unscaled time later.
    static void ScheduleAdmobStart();
};

}  // namespace game
