/*
 * Connects the facade to the MAX SDK, which holds the ads itself; this adapter keeps unit ids,
 * state flags and event subscriptions. Initialize subscribes to the ready event and starts the
 * SDK, then OnSdkInitialized sets the privacy flags and prepares each format, with its handlers
 * attached before its first load. Subscribe filters events by unit and queues them to the main
 * thread, where the flags are changed; revenue handlers run directly on the SDK's thread. The
 * functions that undo the subscriptions sit in three lists, so banner and MREC can be torn down
 * and created again separately.
 */
#include "services/AdNetworkAppLovin.h"

#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "services/AdConstants.h"
#include "services/AdmobConsentController.h"
#include "services/AdsManager.h"
#include "services/DebugAds.h"
#include "services/FirebaseAnalytics.h"
#include "services/MethodInvoker.h"
#include "services/ThreadDispatcher.h"

namespace game {

namespace {

using Format = AnalyticsManager::AdFormatX;
using sdk::AdFormat;

// Converts by number, so the two enums must agree value for value; the compiler won't notice if
// they drift apart.
sdk::MaxAdViewPosition ToSdk(MaxAdPosition pos) {
    return static_cast<sdk::MaxAdViewPosition>(static_cast<int>(pos));
}

const char* Bool(bool v) {
    return v ? "True" : "False";
}

// Emptying the list makes a second run harmless, as when DestroyBanner was called before
// OnDestroy.
void RunUnsubscribers(std::vector<std::function<void()>>& list) {
    for (auto& off : list)
        off();
    list.clear();
}

}  // namespace

AdNetworkAppLovin::AdNetworkAppLovin() {
    // These strings must equal the names passed to Invoke by the load-failure handlers, which look
    // the methods up by name.
    RegisterMethod("RequestInterstitial", &AdNetworkAppLovin::RequestInterstitial);
    RegisterMethod("RequestRewardedAd", &AdNetworkAppLovin::RequestRewardedAd);
}

// The SDK object may be shared and outlive this adapter, so its events must let go of the
// handlers. Steps already queued are covered by the reference test in Subscribe.
void AdNetworkAppLovin::OnDestroy() {
    RunUnsubscribers(subscriptions_);
    RunUnsubscribers(bannerSubscriptions_);
    RunUnsubscribers(mrecSubscriptions_);
}

// Creates the link to the shared SDK on first use, while an `Sdk` assigned beforehand is kept.
sdk::MaxSdk& AdNetworkAppLovin::SdkRef() {
    if (!Sdk)
        Sdk = sdk::MaxSdk::Shared();
    return *Sdk;
}

void AdNetworkAppLovin::ReportPaid(const sdk::MaxAdInfo& info, Format format) {
    // Filled by position: revenue, network name, unit id. The record is a local, so its address is
    // good just for the duration of the call below.
    const sdk::ImpressionData data{info.revenue, info.networkName, info.adUnitIdentifier};
    FirebaseAnalytics::SendRevenueApplovin(&data, format);
}

void AdNetworkAppLovin::SetPrivacyFlags(bool doNotSell, bool hasUserConsent) {
    SdkRef().SetDoNotSell(doNotSell);
    SdkRef().SetHasUserConsent(hasUserConsent);
}

// Adds a handler that runs on the thread raising the event and gets the event's arguments without
// the unit id. A null `unit` accepts events of all units. The returned function removes the
// handler again and has to be kept by the caller.
template <class Event, class Fn>
std::function<void()> AdNetworkAppLovin::SubscribeOnSdkThread(Event& event, const std::string* unit,
                                                              Fn handler) {
    // Events are shared by every unit of a format: only this adapter's unit counts.
    std::string want = unit ? *unit : std::string();
    // The id is captured as a copy, so changing the member later doesn't alter the filter. Inside
    // the lambda `unit` is a bool that tells whether to filter at all, not the pointer of the same
    // name.
    int id =
        event.Add([want, unit = unit != nullptr, handler](const std::string& adUnit, const auto&... args) {
            if (!unit || adUnit == want)
                handler(args...);
        });
    // Holds the event by reference, so it must be run while the SDK object still exists.
    return [&event, id] { event.Remove(id); };
}

// Wraps the handler for the main thread and passes it the adapter. Filtering happens before
// queueing, so events of other units cost no queued step.
template <class Event, class Fn>
std::function<void()> AdNetworkAppLovin::Subscribe(Event& event, const std::string* unit, Fn handler) {
    engine::Ref<AdNetworkAppLovin> self(this);
    return SubscribeOnSdkThread(event, unit, [self, handler](const auto&... args) {
        // The arguments are captured as copies because the event's own objects may be gone when
        // the step runs. The adapter is tested at that point, not when the event came.
        ThreadDispatcher::Enqueue([self, handler, args...] {
            if (AdNetworkAppLovin* a = self.Get())
                handler(*a, args...);
        });
    });
}

// --- start-up ------------------------------------------------------------------------------------

void AdNetworkAppLovin::Initialize() {
    DebugAds::Log(DebugTag::Applovin, "Initializing...");
    AdsManager* m = AdsManager::Instance.Get();
    if (m && m->TestAds)
        m->GetAdvertisingID();
    sdk::MaxSdk& s = SdkRef();
    engine::Ref<AdNetworkAppLovin> self(this);
    // Added before InitializeSdk, so the ready event can't fire without a listener.
    int id = s.OnSdkInitializedEvent.Add([self] {
        ThreadDispatcher::Enqueue([self] {
            if (self)
                self->OnSdkInitialized();
        });
    });
    subscriptions_.push_back([&s, id] { s.OnSdkInitializedEvent.Remove(id); });
    // Without a facade the ids keep the values they have. An empty id switches its format off,
    // since the prepare and initialize methods return on it.
    if (m) {
        // Copied once: later changes of the facade's ids are not seen.
        RewardedID = m->MaxRewarded;
        InterstitialID = m->MaxInterstitial;
        AppopenID = m->MaxAppopen;
        BannerID = m->MaxBanner;
        MrecID = m->MaxMrec;
    }
    // Set before the SDK starts, so the threading rule behind Subscribe and SubscribeOnSdkThread
    // holds from the first event.
    s.SetInvokeEventsOnMainThread(false);
    s.SetVerboseLogging(AdConstants::UseLogs());
    s.InitializeSdk();
    // The debug screens open in test mode, after the SDK has been told to start.
    if (m && m->TestAds) {
        s.ShowMediationDebugger();
        s.ShowCreativeDebugger();
        s.SetCreativeDebuggerEnabled(true);
    }
}

void AdNetworkAppLovin::OnSdkInitialized() {
    // Set first because the methods called from here on, and the handlers they attach, may test
    // it.
    isInitialized = true;
    // One answer drives both flags in opposite directions: personalised ads allowed gives
    // do-not-sell false and consent true, not allowed gives true and false. They are passed on
    // before the loads below, so the first requests already respect them.
    const bool personalized = AdmobConsentController::isPersonalized();
    SetPrivacyFlags(!personalized, personalized);
    DebugAds::Log(DebugTag::Applovin, std::string("DoNotSell : ") + Bool(!personalized));
    DebugAds::Log(DebugTag::Applovin, std::string("HasUserConsent : ") + Bool(personalized));
    FirebaseAnalytics::UpdateConsentStatus();
    PrepareRewarded();
    PrepareInterstitial();
    InitializeBannerAds();
    InitializeMrecAds();
    PrepareAppOpen();
    ScheduleAdmobStart();
    DebugAds::Log(DebugTag::Applovin, "Successfully initialized");
}

// --- banner --------------------------------------------------------------------------------------

void AdNetworkAppLovin::InitializeBannerAds() {
    // The second test prevents a second view and doubled handlers. DestroyBanner clears the flag,
    // after which this method can build the banner again.
    if (BannerID.empty() || bannerCreated)
        return;
    AdsManager* m = AdsManager::Instance.Get();
    if (!m)
        return;
    sdk::MaxSdk& s = SdkRef();
    // Subscribed before the view exists: it starts loading as soon as it is created.
    auto& ev = s.BannerEvents;
    bannerSubscriptions_.push_back(
        Subscribe(ev.OnAdLoadedEvent, &BannerID, [](AdNetworkAppLovin& a, const sdk::MaxAdInfo&) {
            a.bannerLoaded = true;
            // The getter returns a callable that may be empty, hence the test; the second pair of
            // parentheses then runs it.
            if (AdsManager::Instance && AdsManager::Instance->OnMaxBannerLoaded())
                AdsManager::Instance->OnMaxBannerLoaded()();
        }));
    bannerSubscriptions_.push_back(
        Subscribe(ev.OnAdLoadFailedEvent, &BannerID, [](AdNetworkAppLovin& a, const sdk::MaxErrorInfo&) {
            a.bannerLoaded = false;
            if (AdsManager::Instance && AdsManager::Instance->OnMaxBannerFailed())
                AdsManager::Instance->OnMaxBannerFailed()();
        }));
    // Revenue takes the direct route: the handler touches no adapter state, so it needn't wait for
    // the main thread.
    bannerSubscriptions_.push_back(
        SubscribeOnSdkThread(ev.OnAdRevenuePaidEvent, &BannerID,
                             [](const sdk::MaxAdInfo& info) { ReportPaid(info, Format::Banner); }));
    bannerSubscriptions_.push_back(
        Subscribe(ev.OnAdClickedEvent, &BannerID, [](AdNetworkAppLovin&, const sdk::MaxAdInfo&) {
            if (AdsManager::Instance)
                AdsManager::Instance->ExtendAppOpenTime();
        }));
    s.CreateAdView(AdFormat::Banner, BannerID, ToSdk(m->BannerPos));
    // Other sizes set no width and keep the SDK's own.
    if (m->BannerSize == BannerWidth::Half)
        s.SetAdViewWidth(AdFormat::Banner, BannerID, static_cast<float>(kHalfBannerWidth));
    s.SetAdViewExtraParameter(AdFormat::Banner, BannerID, "adaptive_banner", "true");
    s.SetAdViewExtraParameter(AdFormat::Banner, BannerID, "ad_refresh_seconds",
                              std::to_string(m->BannerRefreshRate));
    s.StartAdViewAutoRefresh(AdFormat::Banner, BannerID);
    // From now on hide, move and destroy calls reach the SDK.
    bannerCreated = true;
}

void AdNetworkAppLovin::ShowBanner() {
    SdkRef().ShowAdView(AdFormat::Banner, BannerID);
}

void AdNetworkAppLovin::HideBanner() {
    // Before the view exists there is nothing to hide, and the SDK isn't asked.
    if (isInitialized && bannerCreated)
        SdkRef().HideAdView(AdFormat::Banner, BannerID);
}

void AdNetworkAppLovin::UpdateBannerPosition(MaxAdPosition pos) {
    // A move made before creation is ignored here; InitializeBannerAds reads the facade's position
    // when it creates the view.
    if (isInitialized && bannerCreated)
        SdkRef().UpdateAdViewPosition(AdFormat::Banner, BannerID, ToSdk(pos));
}

void AdNetworkAppLovin::DestroyBanner() {
    if (!isInitialized)
        return;
    bannerLoaded = false;
    if (!bannerCreated)
        return;
    bannerCreated = false;
    // Handlers are removed before the view is destroyed, so events raised by the teardown don't
    // reach them. Creating the banner again subscribes afresh.
    RunUnsubscribers(bannerSubscriptions_);
    SdkRef().DestroyAdView(AdFormat::Banner, BannerID);
}

// --- MREC ----------------------------------------------------------------------------------------

void AdNetworkAppLovin::InitializeMrecAds() {
    // Guards against doubled subscriptions in the same way as the banner, and DestroyMrec opens
    // the way for a new view.
    if (MrecID.empty() || mrecCreated)
        return;
    AdsManager* m = AdsManager::Instance.Get();
    if (!m)
        return;
    sdk::MaxSdk& s = SdkRef();
    auto& ev = s.MrecEvents;
    mrecSubscriptions_.push_back(
        Subscribe(ev.OnAdLoadedEvent, &MrecID, [](AdNetworkAppLovin& a, const sdk::MaxAdInfo&) {
            // Must be set before ShowMrec, which does not show a view that isn't marked as loaded.
            a.mrecLoaded = true;
            // Loaded or refreshed while not wanted: it stays hidden.
            if (a.MrecStatus)
                a.ShowMrec();
            else
                a.HideMrec();
        }));
    mrecSubscriptions_.push_back(
        Subscribe(ev.OnAdLoadFailedEvent, &MrecID, [](AdNetworkAppLovin& a, const sdk::MaxErrorInfo&) {
            // HideMrec clears MrecStatus too. After a failed load, a later successful refresh
            // therefore stays hidden until ShowMrec is called again.
            a.HideMrec();
            a.mrecLoaded = false;
        }));
    mrecSubscriptions_.push_back(
        SubscribeOnSdkThread(ev.OnAdRevenuePaidEvent, &MrecID,
                             [](const sdk::MaxAdInfo& info) { ReportPaid(info, Format::MRec); }));
    mrecSubscriptions_.push_back(
        Subscribe(ev.OnAdClickedEvent, &MrecID, [](AdNetworkAppLovin&, const sdk::MaxAdInfo&) {
            if (AdsManager::Instance)
                AdsManager::Instance->ExtendAppOpenTime();
        }));
    s.CreateAdView(AdFormat::Mrec, MrecID, ToSdk(m->MrecPos));
    s.StartAdViewAutoRefresh(AdFormat::Mrec, MrecID);
    s.SetAdViewExtraParameter(AdFormat::Mrec, MrecID, "ad_refresh_seconds",
                              std::to_string(m->MRecRefreshRate));
    mrecCreated = true;
}

void AdNetworkAppLovin::ShowMrec() {
    // Noted even when nothing can be shown yet: a call made before the first load is completed by
    // the load handler, which finds the flag set and calls this method again.
    MrecStatus = true;
    if (isInitialized && mrecCreated && mrecLoaded)
        SdkRef().ShowAdView(AdFormat::Mrec, MrecID);
}

void AdNetworkAppLovin::HideMrec() {
    // Cleared before the tests, so hiding also cancels an earlier show call that is still waiting
    // for its load.
    MrecStatus = false;
    if (isInitialized && mrecCreated)
        SdkRef().HideAdView(AdFormat::Mrec, MrecID);
}

void AdNetworkAppLovin::UpdateMrecPosition(MaxAdPosition pos) {
    if (isInitialized && mrecCreated)
        SdkRef().UpdateAdViewPosition(AdFormat::Mrec, MrecID, ToSdk(pos));
}

void AdNetworkAppLovin::DestroyMrec() {
    // Cleared even before start-up, so an earlier ShowMrec doesn't make the MREC appear with its
    // first load.
    MrecStatus = false;
    if (!isInitialized)
        return;
    mrecLoaded = false;
    if (!mrecCreated)
        return;
    mrecCreated = false;
    RunUnsubscribers(mrecSubscriptions_);
    SdkRef().DestroyAdView(AdFormat::Mrec, MrecID);
}

// --- interstitial --------------------------------------------------------------------------------

void AdNetworkAppLovin::PrepareInterstitial() {
    // With no id nothing is subscribed or loaded, and HasInterstitial answers false.
    if (InterstitialID.empty())
        return;
    auto& ev = SdkRef().InterstitialEvents;
    // After an interstitial closes, the facade gets its chance to show an app-open ad, and then
    // the next interstitial is loaded.
    subscriptions_.push_back(
        Subscribe(ev.OnAdHiddenEvent, &InterstitialID, [](AdNetworkAppLovin& a, const sdk::MaxAdInfo&) {
            engine::Debug::Log("Interstitial Closed Max");
            if (AdsManager::Instance)
                AdsManager::Instance->ShowAppOpenAd_AfterIAD();
            a.RequestInterstitial();
        }));
    subscriptions_.push_back(Subscribe(ev.OnAdLoadFailedEvent, &InterstitialID,
                                       [](AdNetworkAppLovin& a, const sdk::MaxErrorInfo&) {
                                           // Allows one retry for each time an ad was found ready.
                                           // Say HasInterstitial returned true and the reload
                                           // after that ad fails: the flag is used up and a retry
                                           // follows after kRetryDelay. If the retry fails as
                                           // well, the flag is already false and loading rests
                                           // until someone asks with doRequest.
                                           if (!a.reqInterstitialOnFail)
                                               return;  // waits for the next load request
                                           a.reqInterstitialOnFail = false;
                                           a.Invoke("RequestInterstitial", kRetryDelay);
                                       }));
    subscriptions_.push_back(
        SubscribeOnSdkThread(ev.OnAdRevenuePaidEvent, &InterstitialID,
                             [](const sdk::MaxAdInfo& info) { ReportPaid(info, Format::Interstitial); }));
    // Comes after the subscriptions, so the outcome of the first load is not missed.
    RequestInterstitial();
}

void AdNetworkAppLovin::RequestInterstitial() {
    if (!InterstitialID.empty())
        SdkRef().LoadAd(AdFormat::Interstitial, InterstitialID);
}

bool AdNetworkAppLovin::HasInterstitial(bool doRequest) {
    if (!isInitialized || InterstitialID.empty())
        return false;
    if (SdkRef().IsAdReady(AdFormat::Interstitial, InterstitialID)) {
        // A ready ad shows that loading works, so the single retry is granted again.
        reqInterstitialOnFail = true;
        return true;
    }
    // The load started here can't change this answer; a later call finds the ad once it is ready.
    if (doRequest)
        RequestInterstitial();
    return false;
}

// Passes the call on without a readiness test; that is the job of HasInterstitial, to be asked
// first.
void AdNetworkAppLovin::ShowInterstitial() {
    SdkRef().ShowAd(AdFormat::Interstitial, InterstitialID);
}

// --- rewarded ------------------------------------------------------------------------------------

void AdNetworkAppLovin::PrepareRewarded() {
    if (RewardedID.empty())
        return;
    auto& ev = SdkRef().RewardedEvents;
    // Closing just loads the next video. The reward comes through its own event below, so closing
    // early doesn't grant it.
    subscriptions_.push_back(
        Subscribe(ev.OnAdHiddenEvent, &RewardedID,
                  [](AdNetworkAppLovin& a, const sdk::MaxAdInfo&) { a.RequestRewardedAd(); }));
    // Same rule as for interstitials: one delayed retry, granted again when HasRewarded finds an
    // ad ready.
    subscriptions_.push_back(
        Subscribe(ev.OnAdLoadFailedEvent, &RewardedID, [](AdNetworkAppLovin& a, const sdk::MaxErrorInfo&) {
            if (!a.reqRewardedOnFail)
                return;
            a.reqRewardedOnFail = false;
            a.Invoke("RequestRewardedAd", kRetryDelay);
        }));
    subscriptions_.push_back(
        SubscribeOnSdkThread(ev.OnAdRevenuePaidEvent, &RewardedID,
                             [](const sdk::MaxAdInfo& info) { ReportPaid(info, Format::Rewarded); }));
    subscriptions_.push_back(
        Subscribe(ev.OnAdReceivedRewardEvent, &RewardedID, [](AdNetworkAppLovin&, const sdk::MaxAdInfo&) {
            if (AdsManager::Instance)
                AdsManager::Instance->InvokeReward();
        }));
    // The player gets the reward although the video was not shown (the facade runs it once).
    subscriptions_.push_back(
        Subscribe(ev.OnAdDisplayFailedEvent, &RewardedID,
                  [](AdNetworkAppLovin&, const sdk::MaxErrorInfo&, const sdk::MaxAdInfo&) {
                      if (AdsManager::Instance)
                          AdsManager::Instance->InvokeReward();
                  }));
    engine::Ref<AdNetworkAppLovin> self(this);
    // The first video loads after kFirstRewardedDelay and not at once like the interstitial.
    // HasRewarded(true) can start a load sooner. The reference is tested because the adapter may
    // be gone when the delay ends.
    MethodInvoker::InvokeDelayed(
        [self] {
            if (self)
                self->RequestRewardedAd();
        },
        kFirstRewardedDelay, true);
}

void AdNetworkAppLovin::RequestRewardedAd() {
    if (!RewardedID.empty())
        SdkRef().LoadAd(AdFormat::Rewarded, RewardedID);
}

bool AdNetworkAppLovin::HasRewarded(bool doRequest) {
    if (!isInitialized || RewardedID.empty())
        return false;
    if (SdkRef().IsAdReady(AdFormat::Rewarded, RewardedID)) {
        // Grants the failure handler its one retry again.
        reqRewardedOnFail = true;
        return true;
    }
    if (doRequest)
        RequestRewardedAd();
    return false;
}

void AdNetworkAppLovin::ShowRewardedAd() {
    SdkRef().ShowAd(AdFormat::Rewarded, RewardedID);
}

// --- app open ------------------------------------------------------------------------------------

void AdNetworkAppLovin::PrepareAppOpen() {
    if (AppopenID.empty())
        return;
    auto& ev = SdkRef().AppOpenEvents;
    // The wish to show is used up by the first load that arrives. If a collapsible banner is still
    // pending, the ad stays ready in the SDK and waits for a later ShowAppOpen; without a facade
    // there is nothing to wait for and it shows.
    subscriptions_.push_back(
        Subscribe(ev.OnAdLoadedEvent, &AppopenID, [](AdNetworkAppLovin& a, const sdk::MaxAdInfo&) {
            if (!a.ShowAppOpenOnLoad)
                return;
            a.ShowAppOpenOnLoad = false;
            if (!(AdsManager::Instance && AdsManager::Instance->IsLoadingCollapsible()))
                a.ShowAppOpen();
        }));
    subscriptions_.push_back(
        Subscribe(ev.OnAdHiddenEvent, &AppopenID,
                  [](AdNetworkAppLovin& a, const sdk::MaxAdInfo&) { a.OnAppOpenFinished(); }));
    // Not showing after all: the banners it hid come back and the next one loads.
    subscriptions_.push_back(Subscribe(ev.OnAdDisplayFailedEvent, &AppopenID,
                                       [](AdNetworkAppLovin& a, const sdk::MaxErrorInfo&,
                                          const sdk::MaxAdInfo&) { a.OnAppOpenFinished(); }));
    subscriptions_.push_back(
        Subscribe(ev.OnAdDisplayedEvent, &AppopenID, [](AdNetworkAppLovin& a, const sdk::MaxAdInfo&) {
            // Set when the SDK confirms the display and not when ShowAd is called, so a failed
            // display doesn't leave it true.
            a.m_IsShowingAppOpenAd = true;
            if (AdsManager::Instance)
                AdsManager::Instance->OnAppOpenDisplayed();
        }));
    subscriptions_.push_back(
        SubscribeOnSdkThread(ev.OnAdRevenuePaidEvent, &AppopenID,
                             [](const sdk::MaxAdInfo& info) { ReportPaid(info, Format::AppOpen); }));
    // Last, when the handlers for its outcome are in place.
    SdkRef().LoadAd(AdFormat::AppOpen, AppopenID);
}

// Shared end of a closed ad and one that failed to display. The showing flag drops before the
// banners are resumed, so the facade no longer finds this ad marked as showing.
void AdNetworkAppLovin::OnAppOpenFinished() {
    SdkRef().LoadAd(AdFormat::AppOpen, AppopenID);
    m_IsShowingAppOpenAd = false;
    if (AdsManager::Instance)
        AdsManager::Instance->ResumeAllBanners();
}

void AdNetworkAppLovin::ShowAppOpen() {
    if (!isInitialized || AppopenID.empty() || m_IsShowingAppOpenAd)
        return;
    if (SdkRef().IsAdReady(AdFormat::AppOpen, AppopenID)) {
        // Banners are hidden before the ad appears; OnAppOpenFinished brings them back in both
        // outcomes.
        if (AdsManager::Instance)
            AdsManager::Instance->HideAllBanners();
        SdkRef().ShowAd(AdFormat::AppOpen, AppopenID);
    } else {
        // Starts a load without noting a wish to show, so the ad appears on arrival just when
        // ShowAppOpenOnLoad was set elsewhere.
        SdkRef().LoadAd(AdFormat::AppOpen, AppopenID);
    }
}

bool AdNetworkAppLovin::IsAppOpenAvailable() const {
    // Being const, it can't fetch the shared SDK through SdkRef, so an empty `Sdk` simply means
    // that no ad is available.
    return Sdk && !AppopenID.empty() && Sdk->IsAdReady(AdFormat::AppOpen, AppopenID);
}

bool AdNetworkAppLovin::IsTablet() {
    // -1 means not asked yet. The SDK's answer is stored as 1 or 0, and later calls reuse it.
    if (isTablet == -1)
        isTablet = SdkRef().IsTablet() ? 1 : 0;
    return isTablet == 1;
}

}  // namespace game
