#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/AdmobBannerView.h"
#include "platform/sdk/AdmobFullScreenAd.h"
#include "platform/sdk/AdmobSdk.h"

namespace game {

/// The older ad manager for AdMob alone (no mediation, no consent gathering): acts only in a scene
/// that carries it. Ads start once the remote configuration has been fetched and activated; an
/// interstitial comes 1.5 s after it is asked for behind a loading image; two top banners and a
/// bottom-left rectangle; an app-open ad that expires 4 hours after loading and is never used on
/// devices under 1100 MB. Every SDK callback is handled on the main thread, in the next frame.
class AdsManager_admob : public engine::MonoBehaviour {
public:
    enum class AdsType { TestAds = 0, LiveAds = 1 };

    static constexpr int kLowEndMemoryMB = 1100;
    static constexpr float kInterstitialDelay = 1.5f;
    static constexpr float kRewardKeptSeconds = 1.0f;
    static constexpr std::chrono::hours kAppOpenExpiry{4};
    static constexpr const char* kFirstOpenKey = "firstopen";

    static inline engine::Ref<AdsManager_admob> Instance;

    AdsManager_admob();
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // --- interstitial -----------------------------------------------------------------------------
    /// Shows an interstitial 1.5 s from now behind the loading image; `onDone` runs once it showed.
    void ShowAdmobInterstitial(std::function<void()> onDone);
    void ShowInterstitialAd();
    /// Loaded and showable; when not, a load starts and the answer is false.
    [[nodiscard]] bool IsIntertitialAvaliable();

    // --- rewarded ---------------------------------------------------------------------------------
    /// Shows the rewarded video; `onReward` runs on the frame after the reward is earned. Without a
    /// video, the not-available panel shows and nothing is granted.
    void ShowRewardedAD(std::function<void()> onReward);
    [[nodiscard]] bool isAdmobRewardedVideoAvailable();

    // --- app open ---------------------------------------------------------------------------------
    void ShowAppOpenAd();
    /// After an interstitial: the app-open ad on memory levels above 3 with showAppOpen.
    void ShowAppOpenRemotely();
    /// Loaded and showable / and not expired.
    [[nodiscard]] bool IsAdmobAvaliable() const;
    [[nodiscard]] bool IsAdAvailable() const;

    // --- banners ----------------------------------------------------------------------------------
    void ShowBannerAdLeft();
    void ShowBannerAdRight();
    void ShowSmartBanners();
    void HideSmartBanners();
    void ShowRectBanner();
    void HideRectBanner();
    void HideAllBanners();
    /// Whether that banner exists; a missing one is created and loaded.
    bool isBannerAdLeft();
    bool isBannerAdRight();
    bool isRectbanner();

    // --- analytics and first open -----------------------------------------------------------------
    void Log_FB_Event(const std::string& name);
    /// Sent only with live ads, blanks replaced by "_".
    void LogEvent(const std::string& name);
    void LogAnalyticsEvent(const std::string& eventName, const std::string& parameterName,
                           const std::string& parameterValue);
    [[nodiscard]] static bool isFirstOpen();
    static void setFirstOpenFalse();

    // --- run by name after a delay ----------------------------------------------------------------
    void RequestAppOpenAd();
    void RequestBannerAds();
    void RequestInterstitialAds();
    void RequestRewardedVideo();
    /// Forgets the rewarded callback a second after its reward (unless a newer show replaced it).
    void nullifyEvent();

    // --- editor values ----------------------------------------------------------------------------
    AdsType adsType = AdsType::TestAds;
    bool showAllAds = true;
    bool showAppOpen = true;
    bool showGetInCarAd = true;
    bool showExtraAds = true;
    bool showIntervalPanel = true;
    bool IsRidesFree = false;
    bool withoutAds = false;
    std::string remoteStringName, remoteStringAppOpen, remoteStringSBanners, remoteStringGetInCar,
        remoteStringExtraAds, remoteStringIntervalPanel, remoteStringFreeRides;
    std::string AppOpenAdID, InterstitialAdID, BannerAdIDLeft, BannerAdIDRight, RectBannerAdID,
        RewardedVideoAdID;
    bool LogsEnabled = true;
    engine::Ref<engine::GameObject> adloadingImage;
    engine::Ref<engine::GameObject> AdNotAvailableToast;
    /// The SDK; the process's shared one when left empty.
    std::shared_ptr<sdk::AdmobSdk> Sdk;

    // --- state ------------------------------------------------------------------------------------
    bool isLowEndDevice = false;
    bool isFirebaseEnable = false;
    /// The next return to the foreground follows an ad of this manager.
    bool AdShowing = false;
    std::function<void()> OnAdCompleted;
    std::function<void()> OnAdCompleted_Interstitial;
    [[nodiscard]] bool SBannersEnabled() const { return SBannersController; }
    [[nodiscard]] sdk::AdmobBannerView* BannerLeft() const { return bannerLeft.get(); }
    [[nodiscard]] sdk::AdmobBannerView* BannerRight() const { return bannerRight.get(); }
    [[nodiscard]] sdk::AdmobBannerView* RectBanner() const { return rectBanner.get(); }

private:
    sdk::AdmobSdk& SdkRef();
    /// Runs `fn` on the main thread in the next frame, while this manager exists.
    void Post(std::function<void(AdsManager_admob&)> fn);
    void OnDependencies(int status);
    void OnFetched();
    void OnActivated();
    engine::Routine ShowInterstitialLater();
    std::unique_ptr<sdk::AdmobBannerView> MakeBanner(const std::string& unit, bool rect,
                                                     sdk::AdmobPosition pos);
    void ShowOrCreate(std::unique_ptr<sdk::AdmobBannerView>& view, const std::string& unit, bool rect,
                      sdk::AdmobPosition pos);

    bool SBannersController = true;
    std::shared_ptr<sdk::AdmobFullScreenAd> interstitial, rewarded, appOpen;
    std::chrono::system_clock::time_point appOpenExpiry{};
    std::unique_ptr<sdk::AdmobBannerView> bannerLeft, bannerRight, rectBanner;
    int rewardShows = 0;      // counts ShowRewardedAD calls
    int rewardToForget = -1;  // the show whose callback nullifyEvent clears
    // Posted from the SDK's and the analytics service's threads, drained in Update; shared with
    // the posting callbacks, which may outlive the manager.
    struct PostBox {
        std::mutex mutex;
        std::vector<std::function<void()>> items;
    };
    std::shared_ptr<PostBox> postBox = std::make_shared<PostBox>();

    static inline engine::ResetHook resetStatics{[] { Instance.Reset(); }};
};

}  // namespace game
