/*
 * Decides when an ad may show and which of two adapters, Applovin or Admob, serves it. Start-up
 * runs once, from Firebase through consent to InitializeMax, with a delayed fallback in case no
 * answer comes. Full-screen shows push the pacing timers forward and mark the next resume, which
 * later show requests and OnApplicationPause read. Queued callbacks and delayed calls run in the
 * frame-end pump, which needs an enabled Instance, so without one the start-up does not move on.
 */
#include "services/AdsManager.h"

#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/os/DeviceInfo.h"
#include "platform/os/SystemServices.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "services/AdConstants.h"
#include "services/AnalyticsManager.h"
#include "services/DebugAds.h"
#include "services/FirebaseAnalytics.h"
#include "services/FirebaseInitializer.h"
#include "services/FirebaseRemote.h"
#include "services/IAdNetworkAdmob.h"
#include "services/IAdNetworkAppLovin.h"
#include "services/IAdmobConsentController.h"
#include "services/InternetPanelManager.h"
#include "services/MethodInvoker.h"
#include "services/MobileToast.h"
#include "services/ThreadDispatcher.h"

namespace game {

using engine::Time;

// The names registered here let these methods be run by name. The frame pump is installed from the
// constructor, so it is in place before Awake sets Instance.
AdsManager::AdsManager() {
    RegisterFramePump();
    RegisterMethod("Initialize", &AdsManager::Initialize);
    RegisterMethod("InitializeAdmob", &AdsManager::InitializeAdmob);
    RegisterMethod("ShowInterstitialAd", &AdsManager::ShowInterstitialAd);
    RegisterMethod("ExtendInterstitialTime", &AdsManager::ExtendInterstitialTime);
    RegisterMethod("ResetInterstitialTime", &AdsManager::ResetInterstitialTime);
    RegisterMethod("ExtendOtherAdFormatsTime", &AdsManager::ExtendOtherAdFormatsTime);
    RegisterMethod("ExtendRewardedTime", &AdsManager::ExtendRewardedTime);
    RegisterMethod("InvokeReward", &AdsManager::InvokeReward);
    RegisterMethod("VisitPrivacyPolicy", &AdsManager::VisitPrivacyPolicy);
    RegisterMethod("ShowAdaptiveBanner", &AdsManager::ShowAdaptiveBanner);
    RegisterMethod("HideBanner", &AdsManager::HideBanner);
    RegisterMethod("DestroyBanner", &AdsManager::DestroyBanner);
    RegisterMethod("ShowRectBanner", &AdsManager::ShowRectBanner);
    RegisterMethod("HideRectBanners", &AdsManager::HideRectBanners);
    RegisterMethod("DestroyMREC", &AdsManager::DestroyMREC);
    RegisterMethod("HideAllBanners", &AdsManager::HideAllBanners);
    RegisterMethod("ResumeAllBanners", &AdsManager::ResumeAllBanners);
    RegisterMethod("ShowAppOpenAd", &AdsManager::ShowAppOpenAd);
    RegisterMethod("ShowAppOpenAd_AfterIAD", &AdsManager::ShowAppOpenAd_AfterIAD);
    RegisterMethod("ExtendAppOpenTime", &AdsManager::ExtendAppOpenTime);
    RegisterMethod("OnAppOpenDisplayed", &AdsManager::OnAppOpenDisplayed);
}

// The function-local static adds the hook once per process, however many managers are constructed.
// The hook looks Instance up every frame, so it follows the current manager and does nothing when
// there is none or it is disabled.
void AdsManager::RegisterFramePump() {
    // After every other per-frame callback, routine and delayed call of the frame.
    static const bool registered = [] {
        engine::Runtime::AddFrameEndHook([] {
            AdsManager* manager = Instance.Get();
            if (manager && manager->isActiveAndEnabled())
                manager->RunFramePump();
        });
        return true;
    }();
    (void)registered;
}

// Delayed actions go first, so what they enqueue, such as the skipped-consent report, is handled
// in the same frame instead of the next one.
void AdsManager::RunFramePump() {
    MethodInvoker::ExecuteDelayedActions();
    ThreadDispatcher::ExecuteEvents();
    InternetChecker.CheckInternet();
}

void AdsManager::Awake() {
    // A second manager destroys its own object and leaves the first in place, so timers and
    // start-up state survive a scene that contains another copy.
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    m_Remote.reset();
    // A duplicate removed by Awake also comes through here, and it must not clear the handle to
    // the surviving manager.
    if (Instance.Get() == this)
        Instance.Reset();
}

// --- start-up ------------------------------------------------------------------------------------

void AdsManager::Initialize() {
    if (Initialized)
        return;
    engine::Debug::Log(std::string("Initializing QelmoMonetization v") + Version);
    // Set before the calls below, so a repeated or nested Initialize cannot start a second consent
    // run.
    Initialized = true;
    if (InternetPanel)
        InternetPanel->Initialize();
    engine::Ref<AdsManager> self(this);
    FirebaseInitializer::Initialize([self] {
        if (self)
            self->GatherConsent();
    });
    // Game time: stands still while the consent form pauses the game.
    MethodInvoker::InvokeDelayed(
        [self] {
            // If a real answer has already been handled, recevied is set and OnConsentReceived
            // drops this one.
            if (self)
                self->OnConsentReceived("Consent Skipped");
        },
        kConsentWait, false);
}

void AdsManager::GatherConsent() {
    if (!AdmobConsent)
        return;  // the 30-second fallback carries the start-up on
    // The answer may come on the SDK's thread after this facade is gone: hold only a weak
    // handle, and look it up on the main thread (the queue drains what it queues in one pump).
    engine::Ref<AdsManager> self(this);
    AdmobConsent->GatherConsent(false, false, [self](const std::string& message) {
        ThreadDispatcher::Enqueue([self, message] {
            if (self)
                self->OnConsentReceived(message);
        });
    });
}

void AdsManager::OnConsentReceived(const std::string& message) {
    // recevied is set only in the queued action, so two reports arriving before the next pump both
    // get queued; flag in InitializeMax then stops the second from starting the networks again.
    if (recevied.load())
        return;
    engine::Ref<AdsManager> self(this);
    ThreadDispatcher::Enqueue([self, message] {
        if (!self)
            return;
        self->recevied.store(true);
        DebugAds::Log(DebugTag::Consent, message);
        self->InitializeMax();
    });
}

void AdsManager::InitializeMax() {
    if (flag)
        return;
    flag = true;
    // Without MAX there is no adapter to start AdMob later, so the consent update and the AdMob
    // start are made here directly.
    if (DisableMaxOn2GBDevices && os::DeviceInfo::SystemMemorySizeMB() < kMinMaxMemoryMB) {
        FirebaseAnalytics::UpdateConsentStatus();
        InitializeAdmob();
        DebugAds::LogWarning(DebugTag::Applovin, "Failed to initialize MAX because of 2GB device!");
        return;
    }
    engine::Ref<AdsManager> self(this);
    // Both banner callbacks are set before the adapter starts, so its first load or failure report
    // finds them. They hold weak handles because the adapter may outlive this manager.
    m_OnMaxBannerLoaded = [self] {
        if (self)
            self->MaxBannerLoaded();
    };
    m_OnMaxBannerFailed = [self] {
        if (self)
            self->MaxBannerFailed();
    };
    if (Applovin) {
        Applovin->Initialize();  // the adapter starts AdMob once its SDK is ready
    } else {
        InitializeAdmob();  // no mediation adapter in this build: AdMob serves alone
    }
}

void AdsManager::InitializeAdmob() {
    // With the SDK switched off the unit ids are emptied before the adapter starts, but it still
    // starts if app-open or collapsible ads are wanted. For example, with UseAdmobSDK false and
    // UseAdmobCollapsible true, BannerID survives and Admob is initialised.
    if (!UseAdmobSDK) {
        InterstitialID.clear();
        RewardedID.clear();
        AppOpenID.clear();
        MrecID.clear();
        if (!UseAdmobCollapsible)
            BannerID.clear();
        if (!UseAdmobAppopen && !UseAdmobCollapsible)
            return;
    }
    if (Admob)
        Admob->Initialize();
}

void AdsManager::SetInternetCallback(std::function<void(bool)> onStatusChange) {
    InternetChecker.SetCallback(std::move(onStatusChange));
}

void AdsManager::ShowInternetPanel(bool value) {
    // The panel's switch is inverted: a true value becomes Hide(false), which shows it.
    if (InternetPanel)
        InternetPanel->Hide(!value);
}

// --- pacing --------------------------------------------------------------------------------------

void AdsManager::FullScreenBookkeeping() {
    // Runs just before a full-screen ad. The ad can pause and resume the app by itself, and this
    // mark makes OnApplicationPause let one resume pass without an app-open ad.
    blockAppOpenOnResume = true;
    AppOpenTimer = Time::time() + static_cast<float>(NextAppOpenDelay);
    // The timers hold the game time at which a format is free again. With a delay of 30 at time
    // 100 this becomes 130, and ShowInterstitialFrom refuses until the time is past 130.
    InterstitialTimer = Time::time() + static_cast<float>(NextInterstitialDelay);
}

void AdsManager::ExtendInterstitialTime() {
    InterstitialTimer = Time::time() + static_cast<float>(NextInterstitialDelay);
}

// Zero lies in the past as soon as game time has moved, so the next request is not held back by
// pacing.
void AdsManager::ResetInterstitialTime() {
    InterstitialTimer = 0.0f;
}

void AdsManager::ExtendOtherAdFormatsTime() {
    AppOpenTimer = Time::time() + static_cast<float>(NextAppOpenDelay);
    InterstitialTimer = Time::time() + static_cast<float>(NextInterstitialDelay);
}

// Unscaled time keeps this debounce running while the game is paused at time scale 0, unlike the
// game-time timers of the other formats.
void AdsManager::ExtendRewardedTime() {
    RewardedTimer = Time::unscaledTime() + kRewardDebounce;
}

void AdsManager::ExtendAppOpenTime() {
    AppOpenTimer = Time::time() + static_cast<float>(NextAppOpenDelay);
}

// --- interstitials -------------------------------------------------------------------------------

void AdsManager::ShowInterstitialAd() {
    if (!ShowAllAds)
        return;
    ShowInterstitialFrom(true);
}

// A static ad leaves MAX out and goes straight to AdMob; otherwise the order is the same as in
// ShowInterstitialAd.
void AdsManager::ShowAdmobInterstitial(const std::string& placementName, bool staticAd) {
    AnalyticsManager::SetPlacementName(placementName);
    ShowInterstitialFrom(!staticAd);
}

void AdsManager::ShowInterstitialFrom(bool askMax) {
    if (Time::time() <= InterstitialTimer)
        return;
    // Passing true starts a load when MAX has nothing ready, so AdMob can serve this request while
    // MAX prepares for a later one.
    if (askMax && Applovin && Applovin->HasInterstitial(true)) {
        FullScreenBookkeeping();
        Applovin->ShowInterstitial();
        return;
    }
    // When AdMob has nothing either, no timer is touched and the next call may try again at once.
    if (Admob && Admob->HasInterstitial(true)) {
        FullScreenBookkeeping();
        Admob->ShowInterstitial();
    }
}

// Passing false makes this a pure query that starts no load, so it can be asked often. A loaded ad
// still counts as unavailable while the pacing timer runs.
bool AdsManager::IsIntertitialAvaliable() {
    bool loaded = (Applovin && Applovin->HasInterstitial(false)) || (Admob && Admob->HasInterstitial(false));
    return loaded && Time::time() > InterstitialTimer;
}

// --- rewarded videos -----------------------------------------------------------------------------

bool AdsManager::ShowRewardedAD(std::function<void()> UserReward) {
    return ShowRewardedFrom(std::move(UserReward), nullptr);
}

bool AdsManager::ShowRewardedAD(std::function<void()> UserReward, const std::string& placementName) {
    return ShowRewardedFrom(std::move(UserReward), &placementName);
}

// True means an adapter was told to show a video, not that the reward was earned; the reward is
// granted later through InvokeReward. False means nothing was started and the callback will not
// run.
bool AdsManager::ShowRewardedFrom(std::function<void()> reward, const std::string* placementName) {
    if (!AdConstants::InternetAvailable()) {
        MobileToast::Show("Sorry, No Internet Connection!", true);
        return false;
    }
    if (Time::unscaledTime() <= RewardedTimer)
        return false;
    // Set before availability is known, so a failed attempt also blocks quick repeated presses and
    // their toasts.
    RewardedTimer = Time::unscaledTime() + kRewardDebounce;
    // Stored before the show call so a prompt report finds it. A reward still waiting from an
    // earlier video is replaced and will not be granted.
    OnRewardComplete = std::move(reward);
    if (placementName)
        AnalyticsManager::SetPlacementName(*placementName);
    if (Applovin && Applovin->HasRewarded(true)) {
        FullScreenBookkeeping();
        Applovin->ShowRewardedAd();
        return true;
    }
    if (Admob && Admob->HasRewarded(true)) {
        FullScreenBookkeeping();
        Admob->ShowRewardedAd();
        return true;
    }
    // Nothing is showing: a late report from an earlier video must not grant this reward.
    OnRewardComplete = nullptr;
    MobileToast::Show("Video Ad not Available!", false);
    return false;
}

// Asks both networks, AdMob first, and starts a load on each one that is asked and has nothing
// ready. MAX is not asked when AdMob already has a video.
bool AdsManager::isAdmobRewardedVideoAvailable() {
    if (Admob && Admob->HasRewarded(true))
        return true;
    return Applovin && Applovin->HasRewarded(true);
}

// The same question without starting any load.
bool AdsManager::HasRewarded() {
    return (Applovin && Applovin->HasRewarded(false)) || (Admob && Admob->HasRewarded(false));
}

void AdsManager::InvokeReward() {
    // Taken out before it runs: a second report of the same show (reward and display failure)
    // finds nothing, and a reward that throws is not kept for later.
    auto reward = std::exchange(OnRewardComplete, nullptr);
    if (reward)
        reward();
}

// --- other ---------------------------------------------------------------------------------------

void AdsManager::VisitPrivacyPolicy() {
    // Opening the page sends the player out of the app, and the pushed timer keeps the return from
    // bringing up an app-open ad. It is pushed even when no page is set.
    AppOpenTimer = Time::time() + static_cast<float>(NextAppOpenDelay);
    if (PrivacyPolicy.empty()) {
        MobileToast::Show("PrivacyPolicy is missing!", false);
        return;
    }
    os::SystemServices::OpenURL(PrivacyPolicy);
}

void AdsManager::Log_FB_Event(std::string_view Event) {
    sdk::ScriptedAnalytics::LogEvent(Event);
}

// The returned text is always empty; the id reaches only the log, through a coroutine that is
// started only while the game object is active.
std::string AdsManager::GetAdvertisingID() {
    try {
        if (gameObject() && gameObject()->activeInHierarchy())
            StartCoroutine(LogAdvertisingId());
    } catch (...) {
        // The id is only logged for test devices; nothing depends on it.
    }
    return {};
}

engine::Routine AdsManager::LogAdvertisingId() {
    engine::Debug::Log("Ad ID: " + os::SystemServices::AdvertisingId());
    engine::Debug::Log("Limit Ad Tracking Enabled: False");
    co_return;
}

// The parsed record is kept after the first success. While the remote text is empty or unreadable
// nothing is kept, so later calls try again. Reading it here does not change the fields that
// ApplyRemoteSettings sets.
std::optional<AdsRemoteSettings> AdsManager::RemoteSettings() {
    if (!m_Remote) {
        const auto text = FirebaseRemote::GetValueString(AdsRemoteSettings::RemoteKey).Value;
        if (!text.empty())
            m_Remote = AdsRemoteSettings::FromJson(text);
    }
    return m_Remote;
}

void AdsManager::ApplyRemoteSettings(std::string_view json) {
    // Empty text drops the kept record, but the settings already applied stay in force.
    if (json.empty()) {
        m_Remote.reset();
        return;
    }
    std::string error;
    auto record = AdsRemoteSettings::FromJson(json, &error);
    // Checked before anything is assigned, so unreadable text leaves both the kept record and the
    // applied settings as they were.
    if (!record) {
        DebugAds::LogError(DebugTag::Firebase, "AdsSettings could not be read: " + error);
        return;
    }
    m_Remote = record;
    const AdsRemoteSettings& r = *record;
    ShowInternetPopup = r.ShowInternetPopup;
    ShowAllAds = r.ShowAllAds;
    UseAdmobSDK = r.UseAdmobSDK;
    UseAdmobAppopen = r.UseAdmobAppopen;
    UseMaxAppopen = r.UseMaxAppopen;
    UseAdmobCollapsible = r.UseAdmobCollapsible;
    DisableMaxOn2GBDevices = r.DisableMaxOn2GBDevices;
    // Affects timers set from now on; one already running keeps the end computed from the old
    // delay.
    NextInterstitialDelay = r.NextInterstitialDelay;
    BannerRefreshRate = r.BannerRefreshRate;
    MRecRefreshRate = r.MRecRefreshRate;
    showGetInCarAd = r.showGetInCarAd;
    showExtraAds = r.showExtraAds;
    showIntervalPanel = r.showIntervalPanel;
    IsRidesFree = r.IsRidesFree;
    IntervalPanelTimer = r.IntervalPanelTimer;
    showAppOpenAfterIAD = r.showAppOpenAfterIAD;
}

// --- banners and MRECs ---------------------------------------------------------------------------

void AdsManager::ShowAdaptiveBanner() {
    if (!ShowAllAds)
        return;
    // Records what the game wants even if no banner can appear yet, so MaxBannerLoaded or
    // MaxBannerFailed can act on it later.
    m_BannerStatus = true;
    m_AllBannersHidden = false;
    // Collapsible banners come from AdMob, so MAX is passed over when they are on. Otherwise a
    // loaded MAX banner is shown and ends the call; one not yet created is created only once the
    // SDK is ready.
    if (!UseAdmobCollapsible && Applovin) {
        if (Applovin->bannerCreated && Applovin->bannerLoaded) {
            Applovin->ShowBanner();
            return;
        }
        if (!Applovin->bannerCreated && Applovin->IsInitialized())
            Applovin->InitializeBannerAds();
    }
    // AdMob covers the banner until the MAX banner has loaded.
    if (Admob)
        Admob->ShowBanner();
}

// Hands the banner place from AdMob to MAX, hiding AdMob first so the two do not overlap. If the
// game hid the banner while it was loading, the new one is hidden too.
void AdsManager::MaxBannerLoaded() {
    // While AdMob is loading a collapsible banner, the place belongs to it and the MAX report
    // changes nothing.
    if (IsLoadingCollapsible())
        return;
    if (Admob)
        Admob->HideBanner();
    if (!Applovin)
        return;
    if (m_BannerStatus) {
        Applovin->ShowBanner();
    } else {
        Applovin->HideBanner();
    }
}

// The reverse handover: MAX is hidden and AdMob fills the place, but only if the game still wants
// a banner.
void AdsManager::MaxBannerFailed() {
    if (IsLoadingCollapsible())
        return;
    if (Applovin)
        Applovin->HideBanner();
    if (!Admob)
        return;
    if (m_BannerStatus) {
        Admob->ShowBanner();
    } else {
        Admob->HideBanner();
    }
}

void AdsManager::HideBanner() {
    m_BannerStatus = false;
    if (Applovin && Applovin->bannerCreated)
        Applovin->HideBanner();
    if (Admob)
        Admob->HideBanner();
}

void AdsManager::DestroyBanner() {
    m_BannerStatus = false;
    if (Applovin)
        Applovin->DestroyBanner();
    if (Admob)
        Admob->DestroyBanner();
}

void AdsManager::RepositionBanner(MaxAdPosition pos) {
    if (pos == BannerPos)
        return;
    BannerPos = pos;
    if (Applovin)
        Applovin->UpdateBannerPosition(pos);
    // AdMob is moved only when it has a view. Its positions are numbered differently, so the
    // converted value is passed.
    if (Admob && Admob->HasBannerView())
        Admob->SetPosition(AdmobBannerPos());
}

void AdsManager::ShowRectBanner() {
    if (!ShowAllAds)
        return;
    MrecStatus = true;
    // One network serves the MREC: AdMob is asked only when MAX has none available, so two do not
    // stack in the same place.
    if (Applovin && Applovin->isRectBannerAvailable()) {
        Applovin->ShowMrec();
        return;
    }
    if (Admob && Admob->IsRectbannerAvailable())
        Admob->ShowMREC();
}

void AdsManager::HideRectBanners() {
    MrecStatus = false;
    // Both networks are asked to hide, because either may have served the MREC when it was shown.
    if (Applovin && Applovin->isRectBannerAvailable())
        Applovin->HideMrec();
    if (Admob && Admob->IsRectbannerAvailable() && Admob->HasMrecView())
        Admob->HideMREC();
}

void AdsManager::DestroyMREC() {
    // The first network with an MREC available takes the call, MAX before AdMob, and the other is
    // left alone.
    if (Applovin && Applovin->isRectBannerAvailable()) {
        Applovin->DestroyMrec();
        return;
    }
    if (Admob && Admob->IsRectbannerAvailable())
        Admob->DestroyMREC();
}

void AdsManager::RepositionMREC(MaxAdPosition pos) {
    if (pos == MrecPos)
        return;
    MrecPos = pos;
    if (Applovin)
        Applovin->UpdateMrecPosition(pos);
}

void AdsManager::HideAllBanners() {
    // A second hider (the offline panel, then an app-open ad) finds the banner already hidden:
    // what the game wanted stays the first hider's record.
    if (!m_AllBannersHidden)
        m_BannerWasActive = m_BannerStatus;
    m_AllBannersHidden = true;
    // This clears m_BannerStatus, which is why the wish had to be recorded first.
    HideBanner();
    HideRectBanners();
}

// One resume undoes any number of hides. Only the banner comes back; an MREC stays hidden until
// ShowRectBanner is called again.
void AdsManager::ResumeAllBanners() {
    m_AllBannersHidden = false;
    if (m_BannerWasActive)
        ShowAdaptiveBanner();
}

// The two enums number their places differently, so a cast would misplace the ad: BottomCenter is
// 7 for MAX, but Bottom is 1 for AdMob. Centered, CenterLeft and CenterRight all become Center, as
// AdMob's list has no side-centre places.
AdmobAdPosition AdsManager::ToAdmobPosition(MaxAdPosition pos) {
    switch (pos) {
        case MaxAdPosition::TopLeft:
            return AdmobAdPosition::TopLeft;
        case MaxAdPosition::TopCenter:
            return AdmobAdPosition::Top;
        case MaxAdPosition::TopRight:
            return AdmobAdPosition::TopRight;
        case MaxAdPosition::BottomLeft:
            return AdmobAdPosition::BottomLeft;
        case MaxAdPosition::BottomCenter:
            return AdmobAdPosition::Bottom;
        case MaxAdPosition::BottomRight:
            return AdmobAdPosition::BottomRight;
        default:
            return AdmobAdPosition::Center;
    }
}

bool AdsManager::isTablet() {
    return Applovin && Applovin->IsTablet();
}

bool AdsManager::IsLoadingCollapsible() const {
    return Admob && Admob->IsLoadingCollapsible;
}

// --- app-open ads --------------------------------------------------------------------------------

bool AdsManager::IsAnyAppOpenShowing() const {
    return (Admob && Admob->IsAnyAppOpenShowing()) || (Applovin && Applovin->IsAppOpenShowing());
}

void AdsManager::OnApplicationPause(bool paused) {
    // A pause is only noted; the decision falls on the resume, and a resume with no pause before
    // it is ignored.
    if (paused) {
        wasPaused = true;
        return;
    }
    engine::Debug::Log("App Resumed from Pause");
    if (!wasPaused)
        return;
    wasPaused = false;
    // Good for one resume: it is cleared here, so the following return to the app can show an ad
    // again.
    if (blockAppOpenOnResume) {
        blockAppOpenOnResume = false;
        return;
    }
    if (!ShowAllAds)
        return;
    // Real time since the last displayed app-open ad, which keeps counting when game time is
    // frozen. AppOpenTimer below is a separate limit in game time, and both must have passed.
    if (Time::realtimeSinceStartup() - lastAppOpenTime < APP_OPEN_COOLDOWN)
        return;
    if (Time::time() <= AppOpenTimer || IsAnyAppOpenShowing())
        return;
    ShowAppOpenAd();
}

void AdsManager::OnApplicationFocus(bool focused) {
    DebugAds::Log(DebugTag::AppCycle, std::string("OnApplicationFocus : ") + (focused ? "True" : "False"));
}

void AdsManager::ShowAppOpenAd() {
    // These checks are made at the call, while the network is chosen later, in the queued action,
    // from what is available by then.
    if (!ShowAllAds || Time::time() <= AppOpenTimer || IsAnyAppOpenShowing())
        return;
    engine::Ref<AdsManager> self(this);
    ThreadDispatcher::Enqueue([self] {
        if (!self)
            return;
        AdsManager& m = *self;
        // AdMob serves when it is the chosen network or when MAX has no ad ready; MAX serves only
        // if AdMob is not preferred and an ad is available.
        if (m.UseAdmobAppopen || !(m.Applovin && m.Applovin->IsAppOpenAvailable())) {
            if (m.Admob)
                m.Admob->ShowAppOpen();
        } else {
            m.Applovin->ShowAppOpen();
        }
    });
}

void AdsManager::ShowAppOpenAd_AfterIAD() {
    if (!ShowAllAds || !showAppOpenAfterIAD)
        return;
    if (engine::SceneManager::GetActiveScene().name != kOpenWorldScene)
        return;
    // Calls stopped by the checks above do not count. Starting from 0, the first one to get here
    // raises it to 1, and later ones pass straight on.
    if (ShowAppOpenAd_AfterIAD_Counter <= 0) {
        ++ShowAppOpenAd_AfterIAD_Counter;  // the run's first interstitial is not followed by one
        return;
    }
    if (IsAnyAppOpenShowing())
        return;
    engine::Ref<AdsManager> self(this);
    MethodInvoker::InvokeDelayed(
        [self] {
            if (self)
                self->ShowAppOpenAfterInterstitialNow();
        },
        kAppOpenAfterInterstitialDelay, false);
}

// Repeats the checks because the settings or the screen may have changed during the delay.
// AppOpenTimer is not consulted: the interstitial before it has just pushed that timer forward, so
// ShowAppOpenAd could turn this ad down.
void AdsManager::ShowAppOpenAfterInterstitialNow() {
    if (!ShowAllAds || IsAnyAppOpenShowing())
        return;
    if (UseAdmobAppopen) {
        if (Admob)
            Admob->ShowAppOpen_IAD();
    } else if (Applovin && Applovin->IsAppOpenAvailable()) {
        Applovin->ShowAppOpen();
    } else if (Admob) {
        Admob->ShowAppOpen();
    }
}

void AdsManager::SetAppOpenAutoShow(bool value) {
    if (!UseMaxAppopen)
        return;
    if (!AdmobConsent || !AdmobConsent->hasUserConsent())
        return;
    // Switching off clears the flags on both networks, whichever is preferred, so neither pops up
    // on load. Switching on sets just the preferred one.
    if (!value) {
        if (Admob) {
            Admob->ShowAppOpenOnLoad = false;
            Admob->ShowAppOpenIADOnLoad = false;
        }
        if (Applovin)
            Applovin->ShowAppOpenOnLoad = false;
        return;
    }
    if (UseAdmobAppopen) {
        if (Admob)
            Admob->ShowAppOpenOnLoad = true;
    } else if (Applovin) {
        Applovin->ShowAppOpenOnLoad = true;
    }
}

// Starts both limits read on resume, the real-time cooldown and the game-time timer, and lets the
// resume that follows the ad itself pass without another one.
void AdsManager::OnAppOpenDisplayed() {
    lastAppOpenTime = Time::realtimeSinceStartup();
    blockAppOpenOnResume = true;
    AppOpenTimer = Time::time() + static_cast<float>(NextAppOpenDelay);
}

}  // namespace game
