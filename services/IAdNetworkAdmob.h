#pragma once

#include "services/AdNetworkBase.h"
#include "services/AdTypes.h"

namespace game {

/// What the facade needs of the AdMob adapter: interstitials, rewarded videos, the banner view,
/// the MREC view and two app-open units (regular, and the one shown after an interstitial).
/// The adapter reports rewards with AdsManager::InvokeReward, app-open displays with
/// OnAppOpenDisplayed and interstitial closes with ShowAppOpenAd_AfterIAD, all on the main thread.
class IAdNetworkAdmob : public AdNetworkBase {
public:
    /// Shows the loaded interstitial / rewarded video (the facade asks HasInterstitial/HasRewarded first).
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedAd() = 0;

    /// Wants the banner: shows the banner view or requests one (nothing before start-up).
    virtual void ShowBanner() = 0;
    /// Not wanting the banner: hides / destroys the view and clears `BannerStatus`.
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    /// Moves the banner view when there is one.
    virtual void SetPosition(AdmobAdPosition pos) = 0;
    /// A banner view exists (the facade uses this network's MREC only then).
    [[nodiscard]] virtual bool HasBannerView() const = 0;
    [[nodiscard]] bool IsRectbannerAvailable() const { return HasBannerView(); }

    /// Shows the MREC view or requests one; hides it; destroys it.
    virtual void ShowMREC() = 0;
    virtual void HideMREC() = 0;
    virtual void DestroyMREC() = 0;
    [[nodiscard]] virtual bool HasMrecView() const = 0;

    /// Shows the regular app-open ad, or starts loading one.
    virtual void ShowAppOpen() = 0;
    /// Shows the after-interstitial app-open ad, or loads it and shows it once loaded.
    virtual void ShowAppOpen_IAD() = 0;

    [[nodiscard]] bool IsAnyAppOpenShowing() const {
        return m_IsShowingAppOpenAd || m_IsShowingAppOpenAd_IAD;
    }

    // State the facade reads and writes.
    /// The banner is wanted on this network.
    bool BannerStatus = false;
    /// The current banner was requested as collapsible and has not collapsed or failed yet.
    bool IsLoadingCollapsible = false;
    bool m_IsShowingAppOpenAd = false;
    bool m_IsShowingAppOpenAd_IAD = false;
    /// Show that app-open unit as soon as it has loaded (armed by AdsManager::SetAppOpenAutoShow).
    bool ShowAppOpenOnLoad = false;
    bool ShowAppOpenIADOnLoad = false;
};

}  // namespace game
