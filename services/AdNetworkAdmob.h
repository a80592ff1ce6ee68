#pragma once

#include <memory>
#include <string>

#include "platform/sdk/AdmobBannerView.h"
#include "platform/sdk/AdmobFullScreenAd.h"
#include "platform/sdk/AdmobSdk.h"
#include "services/AdImpressionData.h"
#include "services/IAdNetworkAdmob.h"

namespace game {

/// The AdMob adapter: an adaptive banner (once per setting requested collapsible), a 300 x 250
/// MREC, interstitials, rewarded videos and two app-open units (on return to the app, and after an
/// interstitial). Loads ahead, reloads after each show, reports every paid impression's revenue
/// at once from the SDK's thread and queues every other SDK callback to the main thread.
class AdNetworkAdmob : public IAdNetworkAdmob {
public:
    static constexpr int kMrecWidth = 300;
    static constexpr int kMrecHeight = 250;
    static constexpr int kHalfBannerWidth = 320;
    static constexpr float kCollapsibleSwitchBackDelay = 3.0f;

    AdNetworkAdmob();

    void Initialize() override;
    bool HasInterstitial(bool doRequest) override;
    bool HasRewarded(bool doRequest) override;
    void ShowInterstitial() override;
    void ShowRewardedAd() override;

    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void SetPosition(AdmobAdPosition pos) override;
    [[nodiscard]] bool HasBannerView() const override { return bannerView != nullptr; }

    void ShowMREC() override;
    void HideMREC() override;
    void DestroyMREC() override;
    [[nodiscard]] bool HasMrecView() const override { return mrecView != nullptr; }

    void ShowAppOpen() override;
    void ShowAppOpen_IAD() override;
    void DestroyAppOpen();
    void DestroyAppOpen_IAD();

    /// Run by name 3 seconds after a collapsible banner loaded ordinary or was collapsed: back to
    /// the ordinary banner route.
    void HideBannerWithDelay();

    void RequestBanner();
    void RequestMREC();
    void RequestInterstitial();
    void RequestRewardedAd();
    void RequestAppOpenAd();
    void RequestAppOpenAd_IAD();
    /// A new request with "npa" = "0" when personalised ads are allowed, else "1".
    [[nodiscard]] static sdk::AdRequest CreateAdRequest();

    /// The SDK; the process's shared one when left empty.
    std::shared_ptr<sdk::AdmobSdk> Sdk;

    std::unique_ptr<sdk::AdmobBannerView> bannerView;
    std::unique_ptr<sdk::AdmobBannerView> mrecView;
    std::shared_ptr<sdk::AdmobFullScreenAd> interstitialAd, rewardedAd;
    std::shared_ptr<sdk::AdmobFullScreenAd> appOpenAd, appOpenAd_IAD;
    bool LoadingAppOpen = false;
    bool LoadingAppOpenIAD = false;
    AdImpressionData bannerImp, mrecImp, interImp, rewardedImp, appOpenImp, appOpenImp_IAD;
    std::string interAdUnitId, rewardAdUnitId;

private:
    enum class AppOpenUnit { Regular, AfterInterstitial };
    sdk::AdmobSdk& SdkRef();
    void OnInitialized();
    void RequestAppOpen(AppOpenUnit unit);
    void ShowAppOpenUnit(AppOpenUnit unit);
    void DestroyAppOpenUnit(AppOpenUnit unit);
    void OnAppOpenLoaded(AppOpenUnit unit, std::shared_ptr<sdk::AdmobFullScreenAd> ad);
    /// Revenue of one paid impression, sent from the SDK's thread with the data of that ad.
    static void ReportPaid(const sdk::AdValue& value, const AdImpressionData& imp);
    /// Queues `fn` to run on the main thread while this adapter still exists.
    template <class Fn>
    void OnMain(Fn fn);
};

}  // namespace game
