/*
 * Puts the facade and both adapters on one game object, wires them together, gives each unit its
 * own id and runs one frame, so a test body begins before either network has been started. A test
 * then calls StartAdmob or StartMax, or initializes an adapter itself, and moves on in frames. The
 * scripted networks decide how requests are answered and count loads and shows, while Revenue and
 * Param read back what reached analytics.
 */
#pragma once

// The facade with both real adapters over the fake SDKs, as the scene builds it.

#include <string>
#include <variant>

#include "platform/engine/GameObject.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "services/AdNetworkAdmob.h"
#include "services/AdNetworkAppLovin.h"
#include "services/AdsManager.h"
#include "services/FirebaseInitializer.h"
#include "tests/support/GameTest.h"

namespace adstest {

class AdAdapterTest : public GameTest {
protected:
    AdAdapterTest() {
        auto* go = engine::GameObject::Create("AdsManager");
        ads = go->AddComponent<game::AdsManager>();
        admob = go->AddComponent<game::AdNetworkAdmob>();
        max = go->AddComponent<game::AdNetworkAppLovin>();
        ads->Admob = admob;
        ads->Applovin = max;
        // Ids are prefixed by network, so a load count or a revenue event shows which network it
        // belongs to.
        ads->BannerID = "admob-banner";
        ads->MrecID = "admob-mrec";
        ads->InterstitialID = "admob-interstitial";
        ads->RewardedID = "admob-rewarded";
        ads->AppOpenID = "admob-appopen";
        ads->AppOpenID_IAD = "admob-appopen-iad";
        ads->MaxBanner = "max-banner";
        ads->MaxMrec = "max-mrec";
        ads->MaxInterstitial = "max-interstitial";
        ads->MaxRewarded = "max-rewarded";
        ads->MaxAppopen = "max-appopen";
        // The analytics service is up, so revenue reports are sent.
        game::FirebaseInitializer::hasInitialized.store(true);
        sdk::ScriptedAnalytics::SetAnalyticsCollectionEnabled(true);
        // Runs after the references and ids are set, so the components' first frame sees the
        // finished wiring.
        Frame();
    }

    /// A few frames: each lets the networks answer what the last one asked.
    void Settle(int frames = 3) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    void StartAdmob() {
        admob->Initialize();
        Settle();
    }
    // MAX also starts AdMob, but about three seconds after it is ready. These few frames do not
    // reach that point, so tests that need both follow with Advance(3.1f).
    void StartMax() {
        max->Initialize();
        Settle();
    }

    sdk::ScriptedAdNetwork& admobNet() { return admobSdk->network(); }
    sdk::ScriptedAdNetwork& maxNet() { return maxSdk->network(); }

    /// The revenue events sent so far.
    static std::vector<sdk::LoggedEvent> Revenue() {
        std::vector<sdk::LoggedEvent> out;
        for (auto& e : sdk::ScriptedAnalytics::Events()) {
            if (e.name == "ad_impression")
                out.push_back(e);
        }
        return out;
    }
    // Text is returned as it is; a number goes through std::to_string and keeps six decimals, so
    // 0.0024999999 reads "0.002500". Tests of exact revenue therefore read the double from the
    // parameter itself.
    static std::string Param(const sdk::LoggedEvent& e, const std::string& name) {
        for (auto& p : e.parameters) {
            if (p.name != name)
                continue;
            if (auto* s = std::get_if<std::string>(&p.value))
                return *s;
            return std::to_string(std::get<double>(p.value));
        }
        return "<missing>";
    }

    // Member initializers run before the constructor body, so both SDK objects are held before the
    // adapters are created.
    std::shared_ptr<sdk::AdmobSdk> admobSdk = sdk::AdmobSdk::Shared();
    std::shared_ptr<sdk::MaxSdk> maxSdk = sdk::MaxSdk::Shared();
    game::AdsManager* ads = nullptr;
    game::AdNetworkAdmob* admob = nullptr;
    game::AdNetworkAppLovin* max = nullptr;
};

}  // namespace adstest
