#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "services/AdTypes.h"
#include "services/AdsRemoteSettings.h"
#include "services/QV_CheckInternet.h"

namespace game {

class IAdNetworkAdmob;
class IAdNetworkAppLovin;
class IAdmobConsentController;
class InternetPanelManager;

/// The one entry point of the monetization layer: starts consent and the two ad networks, decides
/// which network serves each request, paces full-screen ads, holds the remote ad settings and
/// forwards the game's analytics events. Lives on an object that survives scene loads; reach it
/// through `Instance` and test it for presence first. Main thread only, except OnConsentReceived.
///
/// Once per frame, after all other per-frame work, it pumps the layer's delayed calls, its
/// main-thread queue and its internet poll.
class AdsManager : public engine::MonoBehaviour {
public:
    static constexpr const char* Version = "4.4.0 Production";
    static constexpr const char* Release_Date = "February 25, 2025";

    /// The singleton; reads empty when there is none or its object was destroyed.
    static inline engine::Ref<AdsManager> Instance;

    AdsManager();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // --- start-up -------------------------------------------------------------------------------

    /// Starts the layer once (later calls do nothing): internet panel, analytics, consent, then the
    /// networks. Called once the privacy policy is accepted.
    void Initialize();
    [[nodiscard]] bool IsInitialized() const { return Initialized; }
    /// Starts AdMob under UseAdmobSDK, UseAdmobAppopen and UseAdmobCollapsible.
    void InitializeAdmob();
    /// Consent result (or the 30-second fallback): starts MAX once. Safe from any thread.
    void OnConsentReceived(const std::string& message);
    /// Replaces the internet poll's status-change callback.
    void SetInternetCallback(std::function<void(bool)> onStatusChange);
    /// Shows (true) or removes (false) the offline panel.
    void ShowInternetPanel(bool value);

    // --- interstitials --------------------------------------------------------------------------

    /// Shows an interstitial when ShowAllAds is on, the cooldown has passed and MAX, else AdMob, has
    /// one loaded (asking both to load otherwise). Silent when nothing is shown.
    void ShowInterstitialAd();
    /// MAX or AdMob has an interstitial loaded and the cooldown has passed; starts no load.
    [[nodiscard]] bool IsIntertitialAvaliable();
    [[nodiscard]] bool HasInterstitial() { return IsIntertitialAvaliable(); }
    /// Like ShowInterstitialAd without the ShowAllAds test; `staticAd` asks AdMob only.
    void ShowAdmobInterstitial(const std::string& placementName, bool staticAd);
    void ExtendInterstitialTime();
    void ResetInterstitialTime();
    void ExtendOtherAdFormatsTime();

    // --- rewarded videos ------------------------------------------------------------------------

    /// Shows a rewarded video, MAX first, and runs `UserReward` once when the viewer earns it.
    /// Refuses (false) when offline (long toast), within 1.5 s of unscaled time after the last
    /// accepted call (silently) or when no video is loaded (short toast). True when a show started.
    bool ShowRewardedAD(std::function<void()> UserReward);
    /// The same, also recording the placement name for analytics.
    bool ShowRewardedAD(std::function<void()> UserReward, const std::string& placementName);
    /// AdMob, else MAX, has a rewarded video loaded; each network asked starts a load when it has none.
    [[nodiscard]] bool isAdmobRewardedVideoAvailable();
    /// MAX or AdMob has a rewarded video loaded; starts no load.
    [[nodiscard]] bool HasRewarded();
    [[nodiscard]] bool IsAdmobRewardedVideoAvailable() { return HasRewarded(); }
    void ExtendRewardedTime();
    /// Runs the stored reward once and forgets it; the adapters call this when a reward is earned.
    void InvokeReward();

    // --- other ----------------------------------------------------------------------------------

    /// Opens the privacy policy in the browser (toast when the URL is missing).
    void VisitPrivacyPolicy();
    /// Sends an analytics event of that name without parameters.
    void Log_FB_Event(std::string_view Event);
    /// Logs the device's advertising id from a routine; always returns an empty text.
    std::string GetAdvertisingID();
    /// The last remote record, else the one read from the current remote "AdsSettings" text (then
    /// kept); empty when there is none.
    [[nodiscard]] std::optional<AdsRemoteSettings> RemoteSettings();
    /// Stores a record without copying its fields.
    void SetRemoteSettings(std::optional<AdsRemoteSettings> settings) { m_Remote = std::move(settings); }
    /// Entry of the remote configuration: reads the fetched "AdsSettings" text, stores the record
    /// and copies its fields into this component. Malformed text changes nothing (logged); empty
    /// text clears the stored record and changes no setting.
    void ApplyRemoteSettings(std::string_view json);

    // --- banners, MRECs and app-open ads --------------------------------------------------------

    void ShowAdaptiveBanner();
    void HideBanner();
    void DestroyBanner();
    void RepositionBanner(MaxAdPosition pos);
    void ShowRectBanner();
    void HideRectBanners();
    void DestroyMREC();
    void RepositionMREC(MaxAdPosition pos);
    /// Remembers whether the banner was wanted (unless the banners are hidden this way already),
    /// then hides banner and MREC.
    void HideAllBanners();
    /// Shows the banner again when it was wanted before HideAllBanners.
    void ResumeAllBanners();
    /// Asks for an app-open ad when ShowAllAds is on, the app-open timer has passed and none is
    /// showing; the network is chosen on the next pump.
    void ShowAppOpenAd();
    /// Called by the adapters when an interstitial closes: from the second one of the run on, in
    /// the open world, an app-open ad 0.35 s of game time later.
    void ShowAppOpenAd_AfterIAD();
    /// Arms or disarms showing the app-open ad as soon as it loads.
    void SetAppOpenAutoShow(bool value);
    void ExtendAppOpenTime();
    /// App-open bookkeeping, run by the adapters when an app-open ad is displayed.
    void OnAppOpenDisplayed();
    [[nodiscard]] AdmobAdPosition AdmobBannerPos() const { return ToAdmobPosition(BannerPos); }
    [[nodiscard]] AdmobAdPosition AdmobMrecPos() const { return ToAdmobPosition(MrecPos); }
    [[nodiscard]] static AdmobAdPosition ToAdmobPosition(MaxAdPosition pos);
    [[nodiscard]] bool isTablet();
    /// 140 on a tablet, 100 otherwise.
    [[nodiscard]] int GetBannerHeight() { return isTablet() ? 140 : 100; }
    /// The AdMob adapter is showing or loading its collapsible banner.
    [[nodiscard]] bool IsLoadingCollapsible() const;
    /// The game wants a banner shown.
    [[nodiscard]] bool BannerStatus() const { return m_BannerStatus; }
    /// The banner was wanted when HideAllBanners last ran.
    [[nodiscard]] bool BannerWasActive() const { return m_BannerWasActive; }
    /// Banner arbitration, run by the MAX adapter when its banner loads or fails (set by InitializeMax).
    [[nodiscard]] const std::function<void()>& OnMaxBannerLoaded() const { return m_OnMaxBannerLoaded; }
    [[nodiscard]] const std::function<void()>& OnMaxBannerFailed() const { return m_OnMaxBannerFailed; }

    // --- constants ------------------------------------------------------------------------------

    static constexpr float kRewardDebounce = 1.5f;
    static constexpr float kConsentWait = 30.0f;
    static constexpr float kAppOpenAfterInterstitialDelay = 0.35f;
    static constexpr int kMinMaxMemoryMB = 2048;
    static constexpr const char* kOpenWorldScene = "OpenWorld";
    static constexpr float APP_OPEN_COOLDOWN = 0.0f;

    // --- values set on the component in the scene -----------------------------------------------

    /// Test mode: the adapters use the networks' published sample ad units.
    bool TestAds = false;
    engine::Ref<IAdNetworkAdmob> Admob;
    engine::Ref<IAdNetworkAppLovin> Applovin;
    engine::Ref<InternetPanelManager> InternetPanel;
    engine::Ref<IAdmobConsentController> AdmobConsent;
    std::string AppID;
    std::string BannerID, InterstitialID, RewardedID, AppOpenID, AppOpenID_IAD, MrecID;
    std::string MaxSDKKey;
    std::string MaxBanner, MaxMrec, MaxInterstitial, MaxRewarded, MaxAppopen;
    BannerWidth BannerSize = BannerWidth::Full;
    MaxAdPosition BannerPos = MaxAdPosition::BottomCenter;
    MaxAdPosition MrecPos = MaxAdPosition::TopLeft;
    std::string PrivacyPolicy;
    /// Panel the game switches on when neither a rewarded video nor an interstitial is available.
    engine::Ref<engine::GameObject> AdNotAvailableToast;

    // --- switches (remote) ----------------------------------------------------------------------

    bool UseAdmobCollapsible = false;
    bool UseAdmobAppopen = true;
    bool UseMaxAppopen = true;
    bool UseAdmobSDK = true;
    /// Master switch of banners, MRECs, interstitials and app-open ads; rewarded videos ignore it.
    bool ShowAllAds = true;
    bool ShowInternetPopup = false;
    bool DisableMaxOn2GBDevices = true;
    /// Seconds of game time between full-screen ads.
    int NextInterstitialDelay = 3;
    int MRecRefreshRate = 10;
    int BannerRefreshRate = 10;

    // --- game flags (remote) --------------------------------------------------------------------

    bool showGetInCarAd = false;
    bool showExtraAds = false;
    bool showIntervalPanel = false;
    bool IsRidesFree = false;
    bool showAppOpenAfterIAD = true;
    /// Seconds between interval panels.
    int IntervalPanelTimer = 45;

    // --- pacing ---------------------------------------------------------------------------------

    /// The game wants an MREC shown.
    bool MrecStatus = false;
    /// Game time before which no interstitial is shown.
    float InterstitialTimer = 0.0f;
    /// Unscaled time before which ShowRewardedAD ignores calls.
    float RewardedTimer = 0.0f;
    /// Game time before which no app-open ad is shown.
    float AppOpenTimer = 0.0f;
    int NextAppOpenDelay = 1;
    /// The next return to the app must not show an app-open ad.
    bool blockAppOpenOnResume = false;

private:
    void GatherConsent();
    void InitializeMax();
    void FullScreenBookkeeping();
    void ShowInterstitialFrom(bool askMax);
    bool ShowRewardedFrom(std::function<void()> reward, const std::string* placementName);
    engine::Routine LogAdvertisingId();
    bool IsAnyAppOpenShowing() const;
    void ShowAppOpenAfterInterstitialNow();
    void MaxBannerLoaded();
    void MaxBannerFailed();
    void RunFramePump();
    static void RegisterFramePump();

    bool Initialized = false;
    std::atomic<bool> recevied{false};
    bool flag = false;
    bool m_BannerStatus = false;
    bool m_BannerWasActive = false;
    bool m_AllBannersHidden = false;  // HideAllBanners ran and nothing showed the banner since
    std::function<void()> m_OnMaxBannerLoaded;
    std::function<void()> m_OnMaxBannerFailed;
    std::function<void()> OnRewardComplete;
    std::optional<AdsRemoteSettings> m_Remote;
    QV_CheckInternet InternetChecker;
    bool wasPaused = false;
    float lastAppOpenTime = 0.0f;
    int ShowAppOpenAd_AfterIAD_Counter = 0;

    static inline engine::ResetHook resetStatics{[] { Instance.Reset(); }};
};

}  // namespace game
