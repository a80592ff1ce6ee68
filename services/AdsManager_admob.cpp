/*
 * Serves AdMob interstitials, rewarded videos, banners and app-open ads, and sends analytics
 * events through ScriptedAnalytics. Start-up is a chain: Start checks the Firebase dependencies,
 * OnDependencies fetches the remote values, OnFetched activates them, and OnActivated reads the
 * switches, starts the ad SDK and schedules the first loads. SDK callbacks put their work into the
 * mutex-guarded postBox, and Update drains it once per frame, so ads are adopted and component
 * state changes there. AdShowing links the full-screen formats to OnApplicationPause, which uses
 * it to tell a return from an ad from a real return to the app.
 */
#include "services/AdsManager_admob.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "flow/QualityByRAM.h"
#include "platform/engine/GameObject.h"
#include "platform/os/DeviceClock.h"
#include "platform/os/DeviceInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "services/AdConstants.h"

namespace game {

namespace {

using Format = AnalyticsManager::AdFormatX;
constexpr sdk::AdmobAdSize kStandardBanner{320, 50};
constexpr sdk::AdmobAdSize kMediumRectangle{300, 250};

// A format without a test ID gives an empty string, which the full-screen request methods treat as
// having no ad unit and so skip the load.
std::string Sample(Format format) {
    return AdConstants::GetAdmobTestID(format).value_or("");
}

}  // namespace

// Invoke finds its target by text, so the names passed to it in OnActivated and ShowRewardedAD
// must match entries here exactly. Renaming a method means changing its string in both places.
AdsManager_admob::AdsManager_admob() {
    RegisterMethod("RequestAppOpenAd", &AdsManager_admob::RequestAppOpenAd);
    RegisterMethod("RequestBannerAds", &AdsManager_admob::RequestBannerAds);
    RegisterMethod("RequestInterstitialAds", &AdsManager_admob::RequestInterstitialAds);
    RegisterMethod("nullifyEvent", &AdsManager_admob::nullifyEvent);
    RegisterMethod("ShowInterstitialAd", &AdsManager_admob::ShowInterstitialAd);
    RegisterMethod("ShowAppOpenAd", &AdsManager_admob::ShowAppOpenAd);
    RegisterMethod("ShowSmartBanners", &AdsManager_admob::ShowSmartBanners);
    RegisterMethod("HideSmartBanners", &AdsManager_admob::HideSmartBanners);
    RegisterMethod("ShowRectBanner", &AdsManager_admob::ShowRectBanner);
    RegisterMethod("HideRectBanner", &AdsManager_admob::HideRectBanner);
    RegisterMethod("HideAllBanners", &AdsManager_admob::HideAllBanners);
}

// Fetches the shared SDK handle on first use and keeps it in Sdk, so callers need no set-up order
// of their own.
sdk::AdmobSdk& AdsManager_admob::SdkRef() {
    if (!Sdk)
        Sdk = sdk::AdmobSdk::Shared();
    return *Sdk;
}

// Queues work for the next Update. The component is held through a Ref that is tested when the
// item runs, so work queued before its destruction is dropped instead of running on a dead object.
void AdsManager_admob::Post(std::function<void(AdsManager_admob&)> fn) {
    engine::Ref<AdsManager_admob> self(this);
    std::lock_guard lock(postBox->mutex);
    postBox->items.push_back([self, fn = std::move(fn)] {
        if (AdsManager_admob* m = self.Get())
            fn(*m);
    });
}

void AdsManager_admob::Update() {
    // The queue is swapped out under the lock and run after the lock is released. Handlers call
    // Post themselves, which would lock the same mutex again if it were still held here. Whatever
    // they add lands in the emptied queue and runs in the next frame.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(postBox->mutex);
        due.swap(postBox->items);
    }
    for (auto& fn : due)
        fn();
}

// --- start -----------------------------------------------------------------------------------------

void AdsManager_admob::Start() {
    if (!LogsEnabled)
        engine::Debug::SetLogEnabled(false);
    // A second copy, for example from reloading the scene that holds it, removes its whole game
    // object. Returning here keeps it from replacing Instance and from running the start-up chain
    // twice.
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    // Zero means the first open is still pending; an existing value is kept, so a later launch
    // does not reset what setFirstOpenFalse stored.
    if (!engine::PlayerPrefs::HasKey(kFirstOpenKey))
        engine::PlayerPrefs::SetInt(kFirstOpenKey, 0);
    // The IDs are replaced before the start-up chain begins, so no load can go out with a live
    // unit in test mode. All three banner views share one sample unit.
    if (adsType == AdsType::TestAds) {
        AppOpenAdID = Sample(Format::AppOpen);
        BannerAdIDLeft = BannerAdIDRight = RectBannerAdID = Sample(Format::Banner);
        InterstitialAdID = Sample(Format::Interstitial);
        RewardedVideoAdID = Sample(Format::Rewarded);
    }
    auto box = postBox;
    engine::Ref<AdsManager_admob> self(this);
    // Does the same as Post, but captures the box and the Ref by value, so the SDK callback needs
    // no access to the component itself when it fires.
    auto post = [box, self](std::function<void(AdsManager_admob&)> fn) {
        std::lock_guard lock(box->mutex);
        box->items.push_back([self, fn = std::move(fn)] {
            if (AdsManager_admob* m = self.Get())
                fn(*m);
        });
    };
    sdk::ScriptedAnalytics::CheckAndFixDependenciesAsync([post](sdk::DependencyStatus status) {
        post([status](AdsManager_admob& m) { m.OnDependencies(static_cast<int>(status)); });
    });
    // Set after the asynchronous check has started, yet still in time: the check's result is only
    // queued, and RequestAppOpenAd, which reads this flag, is reached through a later Update.
    isLowEndDevice = os::DeviceInfo::SystemMemorySizeMB() < kLowEndMemoryMB;
}

// Second link of the start-up chain. Any status but Available ends it here, so the remote values
// are not fetched and OnActivated never gets to start the SDK.
void AdsManager_admob::OnDependencies(int status) {
    const auto s = static_cast<sdk::DependencyStatus>(status);
    if (s != sdk::DependencyStatus::Available) {
        // No ads will start.
        engine::Debug::LogError(
            "Firebase initialization failed: Could not resolve all Firebase dependencies: " +
            std::to_string(status));
        return;
    }
    engine::Debug::Log("Firebase Initialized Successfully.");
    // Opens the gate in Log_FB_Event; events sent through that method before this point are
    // dropped.
    isFirebaseEnable = true;
    auto box = postBox;
    engine::Ref<AdsManager_admob> self(this);
    sdk::ScriptedAnalytics::FetchAsync(0, [box, self](bool) {
        std::lock_guard lock(box->mutex);
        box->items.push_back([self] {
            if (self)
                self->OnFetched();
        });
    });
    engine::Debug::Log("RemoteConfig.");
}

void AdsManager_admob::OnFetched() {
    // Completed or not, the values the service holds are activated and read.
    auto box = postBox;
    engine::Ref<AdsManager_admob> self(this);
    // The success flag is ignored here as well, so a failed activation still leads to OnActivated
    // and the ads start with whatever values the service returns.
    sdk::ScriptedAnalytics::ActivateAsync([box, self](bool) {
        std::lock_guard lock(box->mutex);
        box->items.push_back([self] {
            if (self)
                self->OnActivated();
        });
    });
}

// Last link of the chain. The switches are assigned one by one, so an exception leaves the earlier
// ones changed: if the third read throws, showAllAds and showAppOpen are new while the other five
// keep their old values. The return in the handler then skips the SDK start and the first loads.
void AdsManager_admob::OnActivated() {
    try {
        auto read = [](const std::string& key) {
            return sdk::ScriptedAnalytics::GetValue(key).BooleanValue();
        };
        showAllAds = read(remoteStringName);
        showAppOpen = read(remoteStringAppOpen);
        SBannersController = read(remoteStringSBanners);
        showGetInCarAd = read(remoteStringGetInCar);
        showExtraAds = read(remoteStringExtraAds);
        showIntervalPanel = read(remoteStringIntervalPanel);
        IsRidesFree = read(remoteStringFreeRides);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Remote Config Fetch failed: ") + e.what());
        return;
    }
    SdkRef().Initialize([] {});
    // The first loads are spread out at 0.5, 2 and 3 seconds instead of all starting at once. The
    // rewarded video is requested outside this test because showAllAds does not govern it.
    if (showAllAds) {
        Invoke("RequestAppOpenAd", 0.5f);
        Invoke("RequestBannerAds", 2.0f);
        Invoke("RequestInterstitialAds", 3.0f);
    }
    RequestRewardedVideo();
}

// --- interstitial ----------------------------------------------------------------------------------

void AdsManager_admob::RequestInterstitialAds() {
    // Loads one interstitial and adopts it in a later Update. A failed load is only logged and
    // leaves the current ad in place; the next attempt comes when IsIntertitialAvaliable finds
    // nothing ready.
    if (InterstitialAdID.empty())
        return;
    engine::Ref<AdsManager_admob> self(this);
    auto box = postBox;
    SdkRef().Load(
        sdk::AdFormat::Interstitial, InterstitialAdID, sdk::AdRequest{},
        [box, self](std::shared_ptr<sdk::AdmobFullScreenAd> ad, std::optional<sdk::LoadResult> error) {
            if (!ad) {
                std::string message = error ? error->message : "";
                engine::Debug::LogError("Interstitial 1 failed to load: " + message);
                return;
            }
            // Set here, before the ad can show; each handler acts on the main thread.
            auto post = [box, self](std::function<void(AdsManager_admob&)> fn) {
                std::lock_guard lock(box->mutex);
                box->items.push_back([self, fn] {
                    if (AdsManager_admob* m = self.Get())
                        fn(*m);
                });
            };
            ad->OnAdImpressionRecorded = [post] {
                post([](AdsManager_admob& m) { m.LogEvent("Interstitial_1_Impression_Recorded"); });
            };
            ad->OnAdClicked = [post] {
                post([](AdsManager_admob& m) { m.LogEvent("Interstitial_1_Ad_Clicked"); });
            };
            // An ad can be shown once, so closing it requests the next one. The request goes
            // through Post and therefore runs one frame after the app-open attempt and the removal
            // of the loading image.
            ad->OnAdFullScreenContentClosed = [post] {
                post([](AdsManager_admob& m) {
                    m.ShowAppOpenRemotely();
                    if (m.adloadingImage)
                        m.adloadingImage->SetActive(false);
                    m.Post([](AdsManager_admob& n) { n.RequestInterstitialAds(); });
                });
            };
            // A failed show must also take the loading image down, since no close event follows to
            // do it. Unlike the close handler, it tries no app-open ad.
            ad->OnAdFullScreenContentFailed = [post](const std::string&) {
                post([](AdsManager_admob& m) {
                    if (m.adloadingImage)
                        m.adloadingImage->SetActive(false);
                    m.Post([](AdsManager_admob& n) { n.RequestInterstitialAds(); });
                });
            };
            post([ad](AdsManager_admob& m) {
                m.interstitial = ad;
                engine::Debug::Log("Interstitial 1 Loaded.");
            });
        });
}

// Not a plain query: when no ad is ready it also starts a load, and the answer stays false until
// that load has been adopted.
bool AdsManager_admob::IsIntertitialAvaliable() {
    if (interstitial && interstitial->CanShowAd())
        return true;
    RequestInterstitialAds();
    return false;
}

// Shows an interstitial after a short delay and then runs onDone. The callback is not run when
// showAllAds is off or no ad is ready, so callers must not depend on it to continue the game.
void AdsManager_admob::ShowAdmobInterstitial(std::function<void()> onDone) {
    OnAdCompleted_Interstitial = std::move(onDone);
    if (!showAllAds)
        return;
    // The loading image covers the delay before the ad. After a successful start it stays up until
    // the ad's close or failure handler removes it; without an ad it is removed again below.
    if (adloadingImage)
        adloadingImage->SetActive(true);
    if (IsIntertitialAvaliable()) {
        if (gameObject()->activeInHierarchy())
            StartCoroutine(ShowInterstitialLater());
        return;
    }
    OnAdCompleted_Interstitial = nullptr;
    engine::Debug::LogWarning("No interstitial ads available.");
    if (adloadingImage)
        adloadingImage->SetActive(false);
}

void AdsManager_admob::ShowInterstitialAd() {
    ShowAdmobInterstitial(nullptr);
}

engine::Routine AdsManager_admob::ShowInterstitialLater() {
    // Real time is used so that a paused game with a time scale of zero does not hold the ad back.
    co_await engine::WaitForSecondsRealtime(kInterstitialDelay);
    // Set before Show, so that the resume event caused by leaving the ad is swallowed by
    // OnApplicationPause and does not bring up an app-open ad.
    AdShowing = true;
    if (interstitial)
        interstitial->Show();
    co_await engine::NextFrame();
    // Runs one frame after Show, not when the ad closes. The callback is taken out of the member
    // before it is called, so one that asks for another interstitial can store its own without
    // having it wiped.
    if (auto done = std::exchange(OnAdCompleted_Interstitial, nullptr))
        done();
}

// --- rewarded --------------------------------------------------------------------------------------

void AdsManager_admob::RequestRewardedVideo() {
    // Loads one rewarded video. The replacement is requested when the video closes, whether or not
    // the reward was earned; a failed load is only logged, and isAdmobRewardedVideoAvailable
    // starts the next attempt.
    if (RewardedVideoAdID.empty())
        return;
    auto box = postBox;
    engine::Ref<AdsManager_admob> self(this);
    SdkRef().Load(
        sdk::AdFormat::Rewarded, RewardedVideoAdID, sdk::AdRequest{},
        [box, self](std::shared_ptr<sdk::AdmobFullScreenAd> ad, std::optional<sdk::LoadResult> error) {
            std::lock_guard lock(box->mutex);
            box->items.push_back([self, ad, error] {
                AdsManager_admob* m = self.Get();
                if (!m)
                    return;
                if (!ad) {
                    engine::Debug::LogError("Failed to load Rewarded Video: " +
                                            (error ? error->message : std::string()));
                    return;
                }
                m->rewarded = ad;
                ad->OnAdFullScreenContentClosed = [m = engine::Ref<AdsManager_admob>(m)] {
                    if (m)
                        m->Post([](AdsManager_admob& n) { n.RequestRewardedVideo(); });
                };
            });
        });
}

bool AdsManager_admob::isAdmobRewardedVideoAvailable() {
    // With withoutAds set, rewarded videos are refused too, and no load is started.
    if (withoutAds)
        return false;
    if (rewarded && rewarded->CanShowAd())
        return true;
    RequestRewardedVideo();
    return false;
}

void AdsManager_admob::ShowRewardedAD(std::function<void()> onReward) {
    OnAdCompleted = std::move(onReward);  // the only handler
    // Numbers each attempt so that a late clean-up cannot hit a newer callback. If show 1 is
    // rewarded and show 2 begins before nullifyEvent fires, rewardToForget is 1 while rewardShows
    // is 2, and the second callback survives.
    const int show = ++rewardShows;
    if (!isAdmobRewardedVideoAvailable()) {
        // Dropping the callback here keeps a refused request from being paid out by a later reward
        // event.
        OnAdCompleted = nullptr;
        if (AdNotAvailableToast)
            AdNotAvailableToast->SetActive(true);
        engine::Debug::LogWarning("No rewarded ad available.");
        return;
    }
    // Marks the coming resume as a return from an ad, as ShowInterstitialLater does.
    AdShowing = true;
    engine::Ref<AdsManager_admob> self(this);
    auto box = postBox;
    rewarded->Show([box, self, show] {
        std::lock_guard lock(box->mutex);
        box->items.push_back([self, show] {
            AdsManager_admob* m = self.Get();
            if (!m)
                return;
            engine::Debug::Log("User rewarded from Rewarded Video Ad.");
            m->rewardToForget = show;
            if (m->OnAdCompleted)
                m->OnAdCompleted();
            // The callback is not cleared at once but stays set for kRewardKeptSeconds after the
            // reward.
            m->Invoke("nullifyEvent", kRewardKeptSeconds);
        });
    });
}

void AdsManager_admob::nullifyEvent() {
    // A newer show's callback stays: only the rewarded show's own one is forgotten.
    if (rewardToForget == rewardShows)
        OnAdCompleted = nullptr;
}

// --- banners ---------------------------------------------------------------------------------------

std::unique_ptr<sdk::AdmobBannerView> AdsManager_admob::MakeBanner(const std::string& unit, bool rect,
                                                                   sdk::AdmobPosition pos) {
    // Called only to make sure Sdk is filled, because the view's constructor takes the handle
    // itself.
    SdkRef();
    auto view =
        std::make_unique<sdk::AdmobBannerView>(Sdk, unit, rect ? kMediumRectangle : kStandardBanner, pos);
    view->LoadAd(sdk::AdRequest{});
    return view;
}

void AdsManager_admob::RequestBannerAds() {
    if (!SBannersController || !showAllAds)
        return;
    bannerLeft = MakeBanner(BannerAdIDLeft, false, sdk::AdmobPosition::TopLeft);
    bannerRight = MakeBanner(BannerAdIDRight, false, sdk::AdmobPosition::TopRight);
    if (rectBanner)
        rectBanner->Destroy();
    rectBanner = MakeBanner(RectBannerAdID, true, sdk::AdmobPosition::BottomLeft);
    // The rectangle is loaded in advance but kept hidden until ShowRectBanner asks for it, while
    // the two top strips are left visible.
    rectBanner->Hide();
}

void AdsManager_admob::ShowOrCreate(std::unique_ptr<sdk::AdmobBannerView>& view, const std::string& unit,
                                    bool rect, sdk::AdmobPosition pos) {
    // Takes the member by reference, so the first call fills it with a new, already loading view
    // and later calls only show that view again. Only showAllAds is tested; SBannersController
    // limits RequestBannerAds alone.
    if (!showAllAds)
        return;
    if (view)
        view->Show();
    else
        view = MakeBanner(unit, rect, pos);
}

void AdsManager_admob::ShowBannerAdLeft() {
    ShowOrCreate(bannerLeft, BannerAdIDLeft, false, sdk::AdmobPosition::TopLeft);
}

void AdsManager_admob::ShowBannerAdRight() {
    ShowOrCreate(bannerRight, BannerAdIDRight, false, sdk::AdmobPosition::TopRight);
}

void AdsManager_admob::ShowRectBanner() {
    ShowOrCreate(rectBanner, RectBannerAdID, true, sdk::AdmobPosition::BottomLeft);
}

void AdsManager_admob::HideRectBanner() {
    // Does nothing while showAllAds is off; HideAllBanners hides the rectangle regardless of that
    // switch.
    if (showAllAds && rectBanner)
        rectBanner->Hide();
}

// Brings back strips that already exist and creates none. It is the counterpart of the hiding in
// ShowAppOpenAd and runs when the app-open ad closes.
void AdsManager_admob::ShowSmartBanners() {
    if (bannerLeft)
        bannerLeft->Show();
    if (bannerRight)
        bannerRight->Show();
}

void AdsManager_admob::HideSmartBanners() {
    if (bannerLeft)
        bannerLeft->Hide();
    if (bannerRight)
        bannerRight->Hide();
}

void AdsManager_admob::HideAllBanners() {
    HideSmartBanners();
    if (rectBanner)
        rectBanner->Hide();
}

// Reports whether the view exists, not whether its ad has loaded. The first call creates the view
// and returns false, and the next returns true even if the load is still under way. The other two
// checks below work the same way.
bool AdsManager_admob::isBannerAdLeft() {
    if (bannerLeft)
        return true;
    bannerLeft = MakeBanner(BannerAdIDLeft, false, sdk::AdmobPosition::TopLeft);
    return false;
}

bool AdsManager_admob::isBannerAdRight() {
    if (bannerRight)
        return true;
    bannerRight = MakeBanner(BannerAdIDRight, false, sdk::AdmobPosition::TopRight);
    return false;
}

bool AdsManager_admob::isRectbanner() {
    if (rectBanner)
        return true;
    rectBanner = MakeBanner(RectBannerAdID, true, sdk::AdmobPosition::BottomLeft);
    return false;
}

// --- app open --------------------------------------------------------------------------------------

void AdsManager_admob::RequestAppOpenAd() {
    // App-open ads are skipped on low-memory devices as well as when ads are off or no unit is
    // set.
    if (!showAllAds || isLowEndDevice || AppOpenAdID.empty())
        return;
    auto box = postBox;
    engine::Ref<AdsManager_admob> self(this);
    SdkRef().Load(
        sdk::AdFormat::AppOpen, AppOpenAdID, sdk::AdRequest{},
        [box, self](std::shared_ptr<sdk::AdmobFullScreenAd> ad, std::optional<sdk::LoadResult> error) {
            if (ad) {
                // Attached before the ad is handed over, so it is in place by the time the ad can
                // be shown. Closing requests the next ad and restores the strips that
                // ShowAppOpenAd hid.
                ad->OnAdFullScreenContentClosed = [box, self] {
                    std::lock_guard lock(box->mutex);
                    box->items.push_back([self] {
                        if (!self)
                            return;
                        self->RequestAppOpenAd();
                        self->ShowSmartBanners();
                    });
                };
            }
            std::lock_guard lock(box->mutex);
            box->items.push_back([self, ad, error] {
                AdsManager_admob* m = self.Get();
                if (!m)
                    return;
                if (!ad) {
                    engine::Debug::LogError("Failed to load App Open Ad: " +
                                            (error ? error->message : std::string()));
                    return;
                }
                // The lifetime counts from the moment the ad is adopted. A failed load returns
                // above, so it leaves both the previous ad and its expiry untouched.
                m->appOpenExpiry = os::DeviceClock::UtcNow() + kAppOpenExpiry;
                m->appOpen = ad;
                engine::Debug::Log("App Open Ad Loaded Successfully.");
            });
        });
}

bool AdsManager_admob::IsAdmobAvaliable() const {
    return appOpen && appOpen->CanShowAd();
}

// Adds the age limit to the SDK's own answer; at the exact expiry time the ad already counts as
// unavailable. OnApplicationPause uses this stricter test, while ShowAppOpenAd asks only
// IsAdmobAvaliable.
bool AdsManager_admob::IsAdAvailable() const {
    return IsAdmobAvaliable() && os::DeviceClock::UtcNow() < appOpenExpiry;
}

void AdsManager_admob::ShowAppOpenAd() {
    if (!showAllAds || isLowEndDevice)
        return;
    // With nothing ready this call only starts a load. The ad is not shown when it arrives but
    // waits for the next call.
    if (!IsAdmobAvaliable()) {
        RequestAppOpenAd();
        return;
    }
    appOpen->Show();
    HideSmartBanners();
}

void AdsManager_admob::ShowAppOpenRemotely() {
    // Extra conditions for the app-open ad that follows an interstitial: a RAM level above 3 and
    // the remote showAppOpen switch. ShowAppOpenAd then applies its own tests.
    if (QualityByRAM::RAM_Level > 3 && showAppOpen)
        ShowAppOpenAd();
}

void AdsManager_admob::OnApplicationPause(bool paused) {
    if (paused)
        return;
    // The first resume after a full-screen ad only clears the flag. Example: an interstitial sets
    // AdShowing, so closing it shows nothing; the next real return finds it false, sets it and
    // shows an app-open ad, and the resume after that ad is swallowed in turn.
    if (AdShowing) {
        AdShowing = false;
        return;
    }
    AdShowing = true;
    if (IsAdAvailable())
        ShowAppOpenAd();
}

// --- analytics -------------------------------------------------------------------------------------

void AdsManager_admob::Log_FB_Event(const std::string& name) {
    if (isFirebaseEnable)
        sdk::ScriptedAnalytics::LogEvent(name);
}

void AdsManager_admob::LogEvent(const std::string& name) {
    // Ad events are recorded for live units only, so test runs do not mix into the statistics.
    if (adsType != AdsType::LiveAds)
        return;
    try {
        std::string event = name;
        // Firebase event names may not contain spaces, so "Level Start" is sent as "Level_Start".
        std::replace(event.begin(), event.end(), ' ', '_');
        sdk::ScriptedAnalytics::LogEvent(event);
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Exception Generated") + e.what());
    }
}

// Unlike LogEvent, this sends in test mode too, passes the name on unchanged and lets exceptions
// reach the caller.
void AdsManager_admob::LogAnalyticsEvent(const std::string& eventName, const std::string& parameterName,
                                         const std::string& parameterValue) {
    sdk::ScriptedAnalytics::LogEvent(eventName, {sdk::Parameter{parameterName, parameterValue}});
}

// A missing key also reads as zero, so the answer is true even before Start has written it, and it
// stays true across launches until setFirstOpenFalse is called.
bool AdsManager_admob::isFirstOpen() {
    return engine::PlayerPrefs::GetInt(kFirstOpenKey, 0) == 0;
}

void AdsManager_admob::setFirstOpenFalse() {
    engine::PlayerPrefs::SetInt(kFirstOpenKey, 1);
}

}  // namespace game
