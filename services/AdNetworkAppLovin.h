#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/MaxSdk.h"
#include "services/AnalyticsManager.h"
#include "services/IAdNetworkAppLovin.h"

namespace game {

/// The MAX adapter: the facade's first choice for interstitials, rewarded videos, banners and
/// MRECs, and the app-open network when AdMob does not serve it. Copies the unit ids once at
/// start-up; once its SDK is ready it passes the consent on, prepares every format and starts
/// AdMob 3 seconds later. Revenue reports go out from the SDK's thread; every other SDK event is
/// queued to the main thread.
class AdNetworkAppLovin : public IAdNetworkAppLovin {
public:
    static constexpr float kRetryDelay = 2.0f;
    static constexpr float kFirstRewardedDelay = 5.0f;
    static constexpr int kHalfBannerWidth = 320;

    AdNetworkAppLovin();
    void OnDestroy() override;

    void Initialize() override;
    bool HasInterstitial(bool doRequest) override;
    bool HasRewarded(bool doRequest) override;
    void ShowInterstitial() override;
    void ShowRewardedAd() override;

    void InitializeBannerAds() override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void UpdateBannerPosition(MaxAdPosition pos) override;

    void InitializeMrecAds() override;
    void ShowMrec() override;
    void HideMrec() override;
    void DestroyMrec() override;
    void UpdateMrecPosition(MaxAdPosition pos) override;

    void ShowAppOpen() override;
    [[nodiscard]] bool IsAppOpenAvailable() const override;
    [[nodiscard]] bool IsTablet() override;
    void SetPrivacyFlags(bool doNotSell, bool hasUserConsent) override;

    /// Run by name: load the next interstitial / rewarded video.
    void RequestInterstitial();
    void RequestRewardedAd();

    /// The SDK; the process's shared one when left empty.
    std::shared_ptr<sdk::MaxSdk> Sdk;

    std::string BannerID, MrecID, InterstitialID, RewardedID, AppopenID;
    bool reqInterstitialOnFail = true;
    bool reqRewardedOnFail = true;
    /// -1 not asked yet, 0 no, 1 yes.
    int isTablet = -1;

private:
    sdk::MaxSdk& SdkRef();
    void OnSdkInitialized();
    void PrepareInterstitial();
    void PrepareRewarded();
    void PrepareAppOpen();
    void OnAppOpenFinished();
    /// Revenue of one paid impression, sent from the SDK's thread.
    static void ReportPaid(const sdk::MaxAdInfo& info, AnalyticsManager::AdFormatX format);
    /// Adds `handler` for `unit` on `event`; it runs on the main thread while this adapter exists.
    /// Returns what removes it again.
    template <class Event, class Fn>
    std::function<void()> Subscribe(Event& event, const std::string* unit, Fn handler);
    template <class Event, class Fn>
    std::function<void()> SubscribeOnSdkThread(Event& event, const std::string* unit, Fn handler);

    std::vector<std::function<void()>> subscriptions_;
    std::vector<std::function<void()>> bannerSubscriptions_, mrecSubscriptions_;
};

}  // namespace game
