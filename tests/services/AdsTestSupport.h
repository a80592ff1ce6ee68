#pragma once

// Scripted, synchronous stand-ins for the two ad networks and the consent controller, and a
// fixture that puts a facade with them into a fresh world.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/os/DeviceInfo.h"
#include "platform/os/SystemServices.h"
#include "services/AdsManager.h"
#include "services/IAdNetworkAdmob.h"
#include "services/IAdNetworkAppLovin.h"
#include "services/IAdmobConsentController.h"
#include "services/InternetPanelManager.h"
#include "tests/support/GameTest.h"

namespace adstest {

/// The full-screen formats both fakes share: a ready flag per format, counted load requests
/// while not ready, and a show that uses the ad up.
template <class Network>
class FakeFullScreen : public Network {
public:
    bool interstitialReady = false, rewardedReady = false;
    int interstitialLoads = 0, rewardedLoads = 0, interstitialShows = 0, rewardedShows = 0;

    bool HasInterstitial(bool doRequest) override {
        if (this->isInitialized && interstitialReady)
            return true;
        if (doRequest)
            ++interstitialLoads;
        return false;
    }
    bool HasRewarded(bool doRequest) override {
        if (this->isInitialized && rewardedReady)
            return true;
        if (doRequest)
            ++rewardedLoads;
        return false;
    }
    void ShowInterstitial() override {
        ++interstitialShows;
        interstitialReady = false;
    }
    void ShowRewardedAd() override {
        ++rewardedShows;
        rewardedReady = false;
    }
};

class FakeAdmob : public FakeFullScreen<game::IAdNetworkAdmob> {
public:
    bool bannerView = false, mrecView = false;
    int initializeCalls = 0;
    int appOpenShows = 0, appOpenIadShows = 0;
    int bannerShows = 0, bannerHides = 0, mrecShows = 0, mrecHides = 0, setPositions = 0;
    game::AdmobAdPosition lastPosition = game::AdmobAdPosition::Center;

    void Initialize() override {
        ++initializeCalls;
        isInitialized = true;
    }
    void ShowBanner() override {
        BannerStatus = true;
        ++bannerShows;
    }
    void HideBanner() override {
        BannerStatus = false;
        ++bannerHides;
    }
    void DestroyBanner() override {
        BannerStatus = false;
        bannerView = false;
    }
    void SetPosition(game::AdmobAdPosition pos) override {
        ++setPositions;
        lastPosition = pos;
    }
    bool HasBannerView() const override { return bannerView; }
    void ShowMREC() override { ++mrecShows; }
    void HideMREC() override { ++mrecHides; }
    void DestroyMREC() override { mrecView = false; }
    bool HasMrecView() const override { return mrecView; }
    void ShowAppOpen() override { ++appOpenShows; }
    void ShowAppOpen_IAD() override { ++appOpenIadShows; }
    void SetInitialized(bool value) { isInitialized = value; }
};

class FakeAppLovin : public FakeFullScreen<game::IAdNetworkAppLovin> {
public:
    bool appOpenReady = false;
    int initializeCalls = 0;
    int appOpenShows = 0;
    int bannerInits = 0, bannerShows = 0, bannerHides = 0, mrecShows = 0, mrecHides = 0, bannerMoves = 0;
    int privacyCalls = 0;
    bool doNotSell = false, hasUserConsent = false;

    void SetPrivacyFlags(bool notSell, bool consent) override {
        ++privacyCalls;
        doNotSell = notSell;
        hasUserConsent = consent;
    }

    void Initialize() override { ++initializeCalls; }
    /// The SDK reports ready (as the adapter's handler does on the main thread).
    void ReportReady() {
        isInitialized = true;
        ScheduleAdmobStart();
    }
    void InitializeBannerAds() override {
        ++bannerInits;
        bannerCreated = true;
    }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    void DestroyBanner() override { bannerCreated = bannerLoaded = false; }
    void UpdateBannerPosition(game::MaxAdPosition) override { ++bannerMoves; }
    void InitializeMrecAds() override { mrecCreated = true; }
    void ShowMrec() override {
        MrecStatus = true;
        ++mrecShows;
    }
    void HideMrec() override {
        MrecStatus = false;
        ++mrecHides;
    }
    void DestroyMrec() override { mrecCreated = mrecLoaded = false; }
    void UpdateMrecPosition(game::MaxAdPosition) override {}
    void ShowAppOpen() override { ++appOpenShows; }
    bool IsAppOpenAvailable() const override { return appOpenReady; }
    bool IsTablet() override { return false; }
};

class FakeConsent : public game::IAdmobConsentController {
public:
    int gatherCalls = 0;
    bool consentOnFile = false;
    OnComplete pending;

    void GatherConsent(bool, bool, OnComplete onComplete) override {
        ++gatherCalls;
        pending = std::move(onComplete);
    }
    bool hasUserConsent() const override { return consentOnFile; }
    void Complete(const std::string& outcome) {
        if (pending)
            pending(outcome);
    }
};

/// A facade on its own object with scripted networks and consent; one frame has run, so game
/// and unscaled time are past 0.
class AdsTest : public GameTest {
protected:
    AdsTest() {
        auto* go = engine::GameObject::Create("AdsManager");
        ads = go->AddComponent<game::AdsManager>();
        admob = go->AddComponent<FakeAdmob>();
        max = go->AddComponent<FakeAppLovin>();
        consent = go->AddComponent<FakeConsent>();
        panel = go->AddComponent<game::InternetPanelManager>();
        ads->Admob = admob;
        ads->Applovin = max;
        ads->AdmobConsent = consent;
        ads->InternetPanel = panel;
        Frame();
    }

    /// Starts the layer and runs the frame in which the analytics service answers, so consent is asked.
    void StartLayer() {
        ads->Initialize();
        Frame();
    }

    /// Both networks started and serving (consent answered, MAX ready, AdMob started).
    void StartNetworks() {
        StartLayer();
        consent->Complete("Consent CanRequestAds");
        Frame();
        max->ReportReady();
        admob->Initialize();
    }

    game::AdsManager* ads = nullptr;
    FakeAdmob* admob = nullptr;
    FakeAppLovin* max = nullptr;
    FakeConsent* consent = nullptr;
    game::InternetPanelManager* panel = nullptr;
};

}  // namespace adstest
