/*
 * Turns the facade's requests into AdMob calls. Initialize starts the SDK, and OnInitialized later
 * runs on the main thread, starts the full-screen loads and sets isInitialized, without which the
 * show and availability methods do no ad work. A request method picks a unit id, destroys the ad
 * it holds, attaches handlers and then loads. Loads and events arrive on the SDK's thread and
 * reach the members through ThreadDispatcher, so member state needs no lock; paid reports skip the
 * queue and carry their own impression data. IsLoadingCollapsible links the formats: while it is
 * set, an app-open ad that has just loaded is held back.
 */
#include "services/AdNetworkAdmob.h"

#include <mutex>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "services/AdConstants.h"
#include "services/AdmobConsentController.h"
#include "services/AdsManager.h"
#include "services/DebugAds.h"
#include "services/FirebaseAnalytics.h"
#include "services/ThreadDispatcher.h"

namespace game {

namespace {

using Format = AnalyticsManager::AdFormatX;

// The cast goes through the number, so both enums must keep the same values in the same order; a
// mismatch would still compile and place the ad elsewhere.
sdk::AdmobPosition ToSdk(AdmobAdPosition pos) {
    return static_cast<sdk::AdmobPosition>(static_cast<int>(pos));
}

// The facade's unit id for a format, or the network's sample unit in test mode.
std::string UnitId(const AdsManager& m, Format format, const std::string& live) {
    // A format without a sample unit gives an empty string here. The request methods take an empty
    // id as "do not load" and return before they touch the SDK.
    if (m.TestAds)
        return AdConstants::GetAdmobTestID(format).value_or("");
    return live;
}

// The banner's impression data changes on the main thread (collapsible or not) while the view's
// paid reports read it on the SDK's thread.
struct GuardedImpression {
    std::mutex mutex;
    AdImpressionData data;
    // Returns a copy, so the lock is already released while the revenue report is being sent.
    AdImpressionData Get() {
        std::lock_guard lock(mutex);
        return data;
    }
    // The argument is copied by the caller before the lock is taken; just the move into `data`
    // happens under it.
    void Set(AdImpressionData d) {
        std::lock_guard lock(mutex);
        data = std::move(d);
    }
};

}  // namespace

AdNetworkAdmob::AdNetworkAdmob() {
    // The text must match the name given to Invoke in the banner handlers, because the delayed
    // call finds the method by this string.
    RegisterMethod("HideBannerWithDelay", &AdNetworkAdmob::HideBannerWithDelay);
}

template <class Fn>
void AdNetworkAdmob::OnMain(Fn fn) {
    engine::Ref<AdNetworkAdmob> self(this);
    ThreadDispatcher::Enqueue([self, fn = std::move(fn)]() mutable {
        if (AdNetworkAdmob* a = self.Get())
            fn(*a);
    });
}

// Fills `Sdk` on first use and keeps one that was assigned earlier. The banner and MREC requests
// also call it just for this effect, before they pass `Sdk` itself to a view.
sdk::AdmobSdk& AdNetworkAdmob::SdkRef() {
    if (!Sdk)
        Sdk = sdk::AdmobSdk::Shared();
    return *Sdk;
}

// Static and free of member access because it runs on the SDK's thread: what it needs comes in as
// arguments, so it works even after the adapter has gone.
void AdNetworkAdmob::ReportPaid(const sdk::AdValue& value, const AdImpressionData& imp) {
    FirebaseAnalytics::SendRevenueAdmob(&value, imp.AdUnit, imp.Format);
}

sdk::AdRequest AdNetworkAdmob::CreateAdRequest() {
    sdk::AdRequest request;
    // Consent is read again for each request. A changed answer therefore reaches the next load,
    // not an ad that has already been requested.
    request.extras["npa"] = AdmobConsentController::isPersonalized() ? "0" : "1";
    return request;
}

// --- start-up ------------------------------------------------------------------------------------

void AdNetworkAdmob::Initialize() {
    DebugAds::Log(DebugTag::Admob, "Initializing...");
    sdk::AdmobSdk& s = SdkRef();
    // Set before Initialize, so the first loads, which OnInitialized starts, already run under
    // this configuration.
    s.SetRequestConfiguration({.tagForChildDirectedTreatment = 0, .tagForUnderAgeOfConsent = 0});
    s.SetiOSAppPauseOnBackground(true);
    // Handlers now run off the main thread, which is why the ones in this code that touch members
    // go through ThreadDispatcher.
    s.SetRaiseAdEventsOnMainThread(false);
    // The reference is tested when the queued step runs, since the adapter can be destroyed
    // between the SDK's answer and that moment.
    engine::Ref<AdNetworkAdmob> self(this);
    s.Initialize([self] {
        ThreadDispatcher::Enqueue([self] {
            if (self)
                self->OnInitialized();
        });
    });
    // Events come on the SDK's thread and are queued here; the SDK's own relay is not needed.
    if (s.HasMainThreadRelay())
        s.DestroyMainThreadRelay();
}

// Loads the four full-screen units ahead; banner and MREC wait for their show calls. The request
// methods don't test isInitialized, so they work here although the flag is set last.
void AdNetworkAdmob::OnInitialized() {
    RequestRewardedAd();
    RequestInterstitial();
    RequestAppOpenAd();
    RequestAppOpenAd_IAD();
    DebugAds::Log(DebugTag::Admob, "Successfully initialized");
    isInitialized = true;
}

// --- banner --------------------------------------------------------------------------------------

void AdNetworkAdmob::ShowBanner() {
    // Recorded before the start-up test because the load handler reads it too: a banner that
    // finishes loading while this is false gets hidden.
    BannerStatus = true;
    if (!isInitialized)
        return;  // the want is remembered
    // A view that exists is shown again without a new load. Once DestroyBanner has emptied the
    // pointer, the next call builds a fresh view.
    if (bannerView)
        bannerView->Show();
    else
        RequestBanner();
}

// Builds a new view from the facade's settings as they are now. Size and unit are fixed from here
// on, and a change to them needs another request; the position can still be moved with
// SetPosition.
void AdNetworkAdmob::RequestBanner() {
    AdsManager* m = AdsManager::Instance.Get();
    if (!m)
        return;
    // The facade's flag decides the mode of this one request. In test mode it also selects the
    // sample unit, while the live unit is BannerID in both modes.
    IsLoadingCollapsible = m->UseAdmobCollapsible;
    std::string unit =
        UnitId(*m, IsLoadingCollapsible ? Format::CollapsibleBanner : Format::Banner, m->BannerID);
    if (unit.empty()) {
        // Nothing will load: a collapsible wait left set would keep the MAX banner out for good.
        IsLoadingCollapsible = false;
        return;
    }
    // Half gives a width of 320, other sizes the SDK's full-width value. The height is not chosen
    // here, as an adaptive banner derives it from the width.
    int width = m->BannerSize == BannerWidth::Half ? kHalfBannerWidth : sdk::AdmobAdSize::kFullWidth;
    sdk::AdmobAdSize size = sdk::AdmobAdSize::AnchoredAdaptive(width);
    if (bannerView)
        bannerView->Destroy();
    // Starts as Banner even for a collapsible request. The format changes once a loaded ad reports
    // itself collapsible, so revenue isn't booked under a format that was merely asked for.
    bannerImp = AdImpressionData(unit, Format::Banner);
    // Shared by the handlers and independent of the adapter, so a paid report can read it without
    // going through the main thread.
    auto imp = std::make_shared<GuardedImpression>();
    imp->Set(bannerImp);
    const AdmobAdPosition pos = m->AdmobBannerPos();
    // Called for its side effect: the view takes the `Sdk` pointer, which may still be empty at
    // this point.
    SdkRef();
    bannerView = std::make_unique<sdk::AdmobBannerView>(Sdk, unit, size, ToSdk(pos));
    // Kept as an identity to compare with, not to call through; the handlers reach the view by way
    // of `a.bannerView`.
    sdk::AdmobBannerView* view = bannerView.get();

    engine::Ref<AdNetworkAdmob> self(this);
    // Handlers of a view that has been replaced meanwhile do nothing.
    auto onMainForView = [self, view](auto fn) {
        // The comparison has to happen inside the queued step. Made on the SDK's thread, it could
        // pass and the view still be replaced before the step runs.
        ThreadDispatcher::Enqueue([self, view, fn] {
            AdNetworkAdmob* a = self.Get();
            if (a && a->bannerView.get() == view)
                fn(*a);
        });
    };
    // Matters while a collapsible banner is open: later impressions count as Banner again and the
    // switch back is due in 3 seconds. An ordinary banner whose click opened and closed a
    // full-screen page finds the flag false and changes nothing.
    view->OnAdFullScreenContentClosed = [onMainForView, imp] {
        onMainForView([imp](AdNetworkAdmob& a) {
            if (a.IsLoadingCollapsible) {
                a.bannerImp.Format = Format::Banner;
                imp->Set(a.bannerImp);
                a.Invoke("HideBannerWithDelay", kCollapsibleSwitchBackDelay);
            }
            a.IsLoadingCollapsible = false;
        });
    };
    // A failed collapsible request ends the wait and lets the facade choose a banner again. The
    // flag is cleared first, so the facade no longer sees a collapsible load in progress.
    view->OnBannerAdLoadFailed = [onMainForView](const sdk::LoadResult&) {
        onMainForView([](AdNetworkAdmob& a) {
            if (!a.IsLoadingCollapsible)
                return;  // the view retries by itself
            a.IsLoadingCollapsible = false;
            if (AdsManager::Instance)
                AdsManager::Instance->ShowAdaptiveBanner();
        });
    };
    // For a wanted collapsible request, a first load that is collapsible sets the format to
    // CollapsibleBanner and leaves IsLoadingCollapsible set until the ad is closed. If the view
    // then refreshes, the format already matches, so the second load takes the else branch: the
    // flag drops and the switch back follows after 3 seconds. A first load that isn't collapsible
    // goes there directly.
    view->OnBannerAdLoaded = [onMainForView, imp] {
        onMainForView([imp](AdNetworkAdmob& a) {
            if (!a.BannerStatus) {
                a.bannerView->Hide();  // loaded while not wanted: stays hidden
                return;
            }
            if (!a.IsLoadingCollapsible)
                return;
            if (a.bannerView->IsCollapsible() && a.bannerImp.Format != Format::CollapsibleBanner) {
                a.bannerImp.Format = Format::CollapsibleBanner;  // expanded on screen
                imp->Set(a.bannerImp);
            } else {
                a.IsLoadingCollapsible = false;
                a.Invoke("HideBannerWithDelay", kCollapsibleSwitchBackDelay);
            }
        });
    };
    view->OnAdClicked = [onMainForView] {
        onMainForView([](AdNetworkAdmob&) {
            if (AdsManager::Instance)
                AdsManager::Instance->ExtendAppOpenTime();
        });
    };
    // Skips the replaced-view test as well as the queue, so an impression of a view that has since
    // been replaced is still reported.
    view->OnAdPaid = [imp](const sdk::AdValue& value) { ReportPaid(value, imp->Get()); };

    sdk::AdRequest request = CreateAdRequest();
    if (IsLoadingCollapsible) {
        // Cleared after the mode was copied to IsLoadingCollapsible, so this request stays
        // collapsible while the next one is ordinary.
        m->UseAdmobCollapsible = false;  // asked for once per setting
        // The edge is derived from the position's name: one containing "Top" gives "top", and any
        // other name gives "bottom". The search is case-sensitive.
        std::string name = sdk::AdmobPositionName(ToSdk(pos));
        request.extras["collapsible"] = name.find("Top") != std::string::npos ? "top" : "bottom";
    }
    // Comes last, after the handlers are attached, because the load's events may arrive at once on
    // another thread.
    view->LoadAd(request);
}

void AdNetworkAdmob::HideBannerWithDelay() {
    AdsManager* m = AdsManager::Instance.Get();
    // Three seconds have passed since the call was scheduled. If the facade's banner was turned
    // off meanwhile, going on would bring it back.
    if (!m || !m->BannerStatus())
        return;
    // Dropped before the facade is asked, so a late load of this view stays hidden. If the facade
    // settles on this network again, ShowBanner sets it once more.
    BannerStatus = false;
    if (bannerView)
        bannerView->Hide();
    m->ShowAdaptiveBanner();
}

// Keeps the view, so ShowBanner can bring it back without a load. The cleared status also covers a
// load still running, which is hidden on arrival.
void AdNetworkAdmob::HideBanner() {
    BannerStatus = false;
    if (bannerView)
        bannerView->Hide();
}

void AdNetworkAdmob::DestroyBanner() {
    BannerStatus = false;
    if (bannerView) {
        bannerView->Destroy();
        // With the pointer empty, handlers still in the queue fail the identity test and do
        // nothing.
        bannerView.reset();
    }
}

void AdNetworkAdmob::SetPosition(AdmobAdPosition pos) {
    // Without a view there is nothing to move; RequestBanner reads the facade's position when it
    // creates one.
    if (bannerView)
        bannerView->SetPosition(ToSdk(pos));
}

// --- MREC ----------------------------------------------------------------------------------------

void AdNetworkAdmob::ShowMREC() {
    // An early call is dropped without a note in this adapter. The load handler looks at the
    // facade's MrecStatus instead.
    if (!isInitialized)
        return;
    if (mrecView)
        mrecView->Show();
    else
        RequestMREC();
}

// Takes the same steps as RequestBanner, but with a fixed size and a single format.
void AdNetworkAdmob::RequestMREC() {
    AdsManager* m = AdsManager::Instance.Get();
    if (!m)
        return;
    std::string unit = UnitId(*m, Format::MRec, m->MrecID);
    if (unit.empty())
        return;
    if (mrecView)
        mrecView->Destroy();
    mrecImp = AdImpressionData(unit, Format::MRec);
    SdkRef();
    mrecView = std::make_unique<sdk::AdmobBannerView>(Sdk, unit, sdk::AdmobAdSize{kMrecWidth, kMrecHeight},
                                                      ToSdk(m->AdmobMrecPos()));
    sdk::AdmobBannerView* view = mrecView.get();
    engine::Ref<AdNetworkAdmob> self(this);
    auto onMainForView = [self, view](auto fn) {
        ThreadDispatcher::Enqueue([self, view, fn] {
            AdNetworkAdmob* a = self.Get();
            if (a && a->mrecView.get() == view)
                fn(*a);
        });
    };
    view->OnBannerAdLoadFailed = [onMainForView](const sdk::LoadResult&) {
        // Only this network's MREC goes: the facade's DestroyMREC would take MAX's working one.
        onMainForView([](AdNetworkAdmob& a) { a.DestroyMREC(); });
    };
    view->OnBannerAdLoaded = [onMainForView] {
        onMainForView([](AdNetworkAdmob& a) {
            // The facade is asked when the load arrives, as the MREC may have been turned off
            // while it was under way.
            if (AdsManager::Instance && AdsManager::Instance->MrecStatus)
                a.mrecView->Show();
            else
                a.mrecView->Hide();
        });
    };
    // The format of an MREC doesn't change after the request, so a plain copy is enough and no
    // lock is needed.
    view->OnAdPaid = [imp = mrecImp](const sdk::AdValue& value) { ReportPaid(value, imp); };
    view->LoadAd(CreateAdRequest());
}

void AdNetworkAdmob::HideMREC() {
    if (mrecView)
        mrecView->Hide();
}

// The failure handler calls this from the queue, so the view is not destroyed inside its own
// callback. A later ShowMREC then requests a new one.
void AdNetworkAdmob::DestroyMREC() {
    if (mrecView) {
        mrecView->Destroy();
        mrecView.reset();
    }
}

// --- interstitial and rewarded -------------------------------------------------------------------

bool AdNetworkAdmob::HasInterstitial(bool doRequest) {
    if (!isInitialized)
        return false;
    // An ad that is held but can no longer be shown counts as missing and falls through to a new
    // load.
    if (interstitialAd && interstitialAd->CanShowAd())
        return true;
    // The answer stays false even when a load starts here; the ad can be reported by a later call,
    // after it has been stored.
    if (doRequest)
        RequestInterstitial();
    return false;
}

void AdNetworkAdmob::RequestInterstitial() {
    AdsManager* m = AdsManager::Instance.Get();
    if (!m)
        return;
    interAdUnitId = UnitId(*m, Format::Interstitial, m->InterstitialID);
    if (interAdUnitId.empty())
        return;
    // The old ad goes before the new load starts, so HasInterstitial answers false until the new
    // one is stored.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    interImp = AdImpressionData(interAdUnitId, Format::Interstitial);
    engine::Ref<AdNetworkAdmob> self(this);
    SdkRef().Load(
        sdk::AdFormat::Interstitial, interAdUnitId, CreateAdRequest(),
        [self, imp = interImp](std::shared_ptr<sdk::AdmobFullScreenAd> ad, std::optional<sdk::LoadResult>) {
            if (!ad)
                return;  // the next availability question with a load request tries again
            // Set before the ad can show; the paid report carries this ad's own data.
            ad->OnAdPaid = [imp](const sdk::AdValue& value) { ReportPaid(value, imp); };
            // Captures the adapter's reference and not the ad: a shared pointer to the ad inside
            // its own handler would keep it alive for good.
            ad->OnAdFullScreenContentClosed = [self] {
                ThreadDispatcher::Enqueue([self] {
                    if (!self)
                        return;
                    engine::Debug::Log("Interstitial Closed Admob");
                    if (AdsManager::Instance)
                        AdsManager::Instance->ShowAppOpenAd_AfterIAD();
                    // Destroys the closed ad and loads the next. Being queued, it runs after the
                    // ad's own callback and not within it.
                    self->RequestInterstitial();
                });
            };
            ThreadDispatcher::Enqueue([self, ad] {
                if (self)
                    self->interstitialAd = ad;  // the last completed load wins
            });
        });
}

// Readiness is tested again because time may have passed since HasInterstitial. An ad that can't
// show is skipped, and the next HasInterstitial(true) replaces it.
void AdNetworkAdmob::ShowInterstitial() {
    if (interstitialAd && interstitialAd->CanShowAd())
        interstitialAd->Show();
}

bool AdNetworkAdmob::HasRewarded(bool doRequest) {
    if (!isInitialized)
        return false;
    if (rewardedAd && rewardedAd->CanShowAd())
        return true;
    if (doRequest)
        RequestRewardedAd();
    return false;
}

// Follows RequestInterstitial, except that closing leads straight to the next load with no
// app-open ad in between. After a failed load nothing is held, and HasRewarded(true) tries again.
void AdNetworkAdmob::RequestRewardedAd() {
    AdsManager* m = AdsManager::Instance.Get();
    if (!m)
        return;
    rewardAdUnitId = UnitId(*m, Format::Rewarded, m->RewardedID);
    if (rewardAdUnitId.empty())
        return;
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    rewardedImp = AdImpressionData(rewardAdUnitId, Format::Rewarded);
    engine::Ref<AdNetworkAdmob> self(this);
    SdkRef().Load(sdk::AdFormat::Rewarded, rewardAdUnitId, CreateAdRequest(),
                  [self, imp = rewardedImp](std::shared_ptr<sdk::AdmobFullScreenAd> ad,
                                            std::optional<sdk::LoadResult>) {
                      if (!ad)
                          return;
                      ad->OnAdPaid = [imp](const sdk::AdValue& value) { ReportPaid(value, imp); };
                      ad->OnAdFullScreenContentClosed = [self] {
                          ThreadDispatcher::Enqueue([self] {
                              if (self)
                                  self->RequestRewardedAd();
                          });
                      };
                      ThreadDispatcher::Enqueue([self, ad] {
                          if (self)
                              self->rewardedAd = ad;
                      });
                  });
}

void AdNetworkAdmob::ShowRewardedAd() {
    if (!rewardedAd)
        return;
    // The callback reports an earned reward, separately from closing, so a video closed early
    // grants nothing here. It doesn't capture the adapter, as the reward belongs to the facade.
    rewardedAd->Show([] {
        ThreadDispatcher::Enqueue([] {
            if (AdsManager::Instance)
                AdsManager::Instance->InvokeReward();
        });
    });
}

// --- app-open ads --------------------------------------------------------------------------------

void AdNetworkAdmob::RequestAppOpenAd() {
    RequestAppOpen(AppOpenUnit::Regular);
}

void AdNetworkAdmob::RequestAppOpenAd_IAD() {
    RequestAppOpen(AppOpenUnit::AfterInterstitial);
}

// One path for both units: `unit` selects the id, flags, impression data and ad pointer, so a
// change here affects both.
void AdNetworkAdmob::RequestAppOpen(AppOpenUnit unit) {
    AdsManager* m = AdsManager::Instance.Get();
    if (!m)
        return;
    const bool regular = unit == AppOpenUnit::Regular;
    std::string id = UnitId(*m, Format::AppOpen, regular ? m->AppOpenID : m->AppOpenID_IAD);
    // Tested before the loading flag is set; otherwise the flag would stay true with no load to
    // clear it, and ShowAppOpenUnit would stop requesting.
    if (id.empty())
        return;
    (regular ? LoadingAppOpen : LoadingAppOpenIAD) = true;
    AdImpressionData& imp = regular ? appOpenImp : appOpenImp_IAD;
    imp = AdImpressionData(id, Format::AppOpen);
    auto& ad = regular ? appOpenAd : appOpenAd_IAD;
    if (ad) {
        ad->Destroy();
        ad.reset();
    }
    engine::Ref<AdNetworkAdmob> self(this);
    // `imp` is a reference to a member, but capturing it by value copies the data itself. The paid
    // report therefore keeps this ad's values after the next request overwrites the member.
    SdkRef().Load(
        sdk::AdFormat::AppOpen, id, CreateAdRequest(),
        [self, unit, imp](std::shared_ptr<sdk::AdmobFullScreenAd> loaded, std::optional<sdk::LoadResult>) {
            if (loaded) {
                // The ad stores these handlers, so they hold it weakly; a shared pointer would
                // form a cycle. Locking keeps the ad alive while `fn` runs, and the comparison
                // drops events of an ad that is no longer the unit's current one.
                auto onMain = [self, unit, ad = std::weak_ptr(loaded)](auto fn) {
                    ThreadDispatcher::Enqueue([self, unit, ad, fn] {
                        AdNetworkAdmob* a = self.Get();
                        auto current = ad.lock();
                        if (!a || !current)
                            return;
                        if ((unit == AppOpenUnit::Regular ? a->appOpenAd : a->appOpenAd_IAD) == current)
                            fn(*a);
                    });
                };
                loaded->OnAdPaid = [imp](const sdk::AdValue& value) { ReportPaid(value, imp); };
                loaded->OnAdFullScreenContentOpened = [onMain, unit] {
                    onMain([unit](AdNetworkAdmob& a) {
                        (unit == AppOpenUnit::Regular ? a.m_IsShowingAppOpenAd : a.m_IsShowingAppOpenAd_IAD) =
                            true;
                        if (AdsManager::Instance)
                            AdsManager::Instance->OnAppOpenDisplayed();
                    });
                };
                // Closed, or failed to show: the banners come back and the unit reloads.
                auto finished = [onMain, unit] {
                    onMain([unit](AdNetworkAdmob& a) {
                        // Runs first because it clears the showing flag, which RequestAppOpen
                        // leaves alone. The banners return after that, when this unit no longer
                        // counts as showing.
                        a.DestroyAppOpenUnit(unit);
                        a.RequestAppOpen(unit);
                        if (AdsManager::Instance)
                            AdsManager::Instance->ResumeAllBanners();
                    });
                };
                loaded->OnAdFullScreenContentClosed = finished;
                loaded->OnAdFullScreenContentFailed = [finished](const std::string&) { finished(); };
            }
            // Queued for a failed load too: OnAppOpenLoaded must see the null ad to clear the
            // loading flag.
            ThreadDispatcher::Enqueue([self, unit, loaded] {
                if (self)
                    self->OnAppOpenLoaded(unit, loaded);
            });
        });
}

void AdNetworkAdmob::OnAppOpenLoaded(AppOpenUnit unit, std::shared_ptr<sdk::AdmobFullScreenAd> ad) {
    const bool regular = unit == AppOpenUnit::Regular;
    (regular ? LoadingAppOpen : LoadingAppOpenIAD) = false;
    bool& showOnLoad = regular ? ShowAppOpenOnLoad : ShowAppOpenIADOnLoad;
    if (!ad) {
        // A failed load also cancels the wish to show; kept, it would make some later load appear
        // unasked.
        showOnLoad = false;
        DestroyAppOpenUnit(unit);
        return;
    }
    (regular ? appOpenAd : appOpenAd_IAD) = std::move(ad);
    // The wish is used up before the show. If a collapsible banner is still pending, the ad is
    // kept and waits for the next show call.
    if (showOnLoad) {
        showOnLoad = false;
        if (!IsLoadingCollapsible)
            ShowAppOpenUnit(unit);
    }
}

void AdNetworkAdmob::ShowAppOpen() {
    ShowAppOpenUnit(AppOpenUnit::Regular);
}

void AdNetworkAdmob::ShowAppOpen_IAD() {
    ShowAppOpenUnit(AppOpenUnit::AfterInterstitial);
}

void AdNetworkAdmob::ShowAppOpenUnit(AppOpenUnit unit) {
    // A call before start-up has finished is dropped, not remembered.
    if (!isInitialized || IsAnyAppOpenShowing())
        return;
    const bool regular = unit == AppOpenUnit::Regular;
    auto& ad = regular ? appOpenAd : appOpenAd_IAD;
    if (ad) {
        // Banners are hidden before the ad covers the screen; the `finished` handler restores them
        // whether the ad closes or fails to show.
        if (AdsManager::Instance)
            AdsManager::Instance->HideAllBanners();
        ad->Show();
        return;
    }
    // The after-interstitial ad shows as soon as it has loaded; the regular one only loads.
    if (!regular)
        ShowAppOpenIADOnLoad = true;
    // Avoids a second load of the same unit. If the after-interstitial ad is requested while it is
    // loading, just the wish is set, and OnAppOpenLoaded shows the ad when it arrives.
    if (!(regular ? LoadingAppOpen : LoadingAppOpenIAD))
        RequestAppOpen(unit);
}

void AdNetworkAdmob::DestroyAppOpen() {
    DestroyAppOpenUnit(AppOpenUnit::Regular);
}

void AdNetworkAdmob::DestroyAppOpen_IAD() {
    DestroyAppOpenUnit(AppOpenUnit::AfterInterstitial);
}

// Clears the wish as well, so a load under way is stored without being shown. The loading flag
// stays as it is, because that load is still running.
void AdNetworkAdmob::DestroyAppOpenUnit(AppOpenUnit unit) {
    const bool regular = unit == AppOpenUnit::Regular;
    (regular ? m_IsShowingAppOpenAd : m_IsShowingAppOpenAd_IAD) = false;
    (regular ? ShowAppOpenOnLoad : ShowAppOpenIADOnLoad) = false;
    auto& ad = regular ? appOpenAd : appOpenAd_IAD;
    if (ad) {
        ad->Destroy();
        ad.reset();
    }
}

}  // namespace game
