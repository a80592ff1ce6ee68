/*
 * Runs the real adapters against networks that answer from their own threads at an unpredictable
 * moment. PumpUntil advances frames until a condition holds, since the number of frames an answer
 * takes is not fixed here. One test checks that an answer stays in the main-thread queue until a
 * frame runs it; the other alternates the two networks over twenty rounds and checks the unit
 * named in the revenue events.
 */
#include <chrono>
#include <thread>

#include "platform/engine/MainThread.h"
#include "tests/services/AdAdapterTestSupport.h"

namespace {

using sdk::AdFormat;

/// The adapters over networks whose threads answer as fast as they can, racing the frames.
class AdAdaptersConcurrencyTest : public adstest::AdAdapterTest {
protected:
    // The base constructor has already run its frame by now, but no network has been started, so
    // start-up itself is part of the race.
    AdAdaptersConcurrencyTest() { sdk::ScriptedAdNetwork::SetDeterministic(false); }

    /// Frames until `done` holds or a generous deadline passes.
    template <class Pred>
    bool PumpUntil(Pred done) {
        // Measured in real time, not game time, because the network threads do not follow the
        // frames. A condition that already holds returns without running a frame, and one that
        // never holds ends in false instead of a hang.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Frame();
            std::this_thread::yield();
        }
        return true;
    }
};

TEST_F(AdAdaptersConcurrencyTest, AnAnswerFromTheNetworksThreadChangesTheAdapterOnlyWhenTheQueueRuns) {
    admob->Initialize();
    admobNet().WaitIdle();                 // the SDK has reported ready on its thread ...
    EXPECT_FALSE(admob->IsInitialized());  // ... and nothing changed yet
    ASSERT_TRUE(PumpUntil([&] { return admob->IsInitialized(); }));
    for (int i = 0; i < 50; ++i) {
        admob->RequestInterstitial();  // drops the held ad, asks for the next
        admobNet().WaitIdle();         // answered on the SDK's thread
        // The answer has already arrived, yet the adapter must still be empty: its state changes
        // in the Frame below, on the thread that reads it here.
        ASSERT_FALSE(admob->interstitialAd) << i;
        Frame();
        ASSERT_TRUE(admob->interstitialAd) << i;
    }
}

TEST_F(AdAdaptersConcurrencyTest,
       RevenueReportedFromTheNetworksThreadsCarriesEachAdsOwnUnitWhileTheGameReloads) {
    StartMax();
    ASSERT_TRUE(PumpUntil([&] { return max->IsInitialized(); }));
    // AdMob is started by MAX three seconds after MAX is ready, and the rounds below need both
    // networks.
    Advance(3.1f);
    ASSERT_TRUE(PumpUntil([&] { return admob->IsInitialized() && admob->HasInterstitial(false); }));
    ads->ShowAdaptiveBanner();
    constexpr int kShows = 20;
    int granted = 0;
    // Which network serves a given round is not fixed, so the shows of both are added together.
    auto shows = [&](AdFormat f) { return admobNet().ShowCount(f) + maxNet().ShowCount(f); };
    for (int i = 0; i < kShows; ++i) {
        // Alternate networks: MAX serves while it has one ready, AdMob otherwise.
        maxNet().SetFill(AdFormat::Interstitial, i % 2 == 0);
        ads->ResetInterstitialTime();
        ASSERT_TRUE(PumpUntil([&] { return ads->IsIntertitialAvaliable(); })) << i;
        ads->ShowInterstitialAd();
        // The show has to be counted before the next round changes the fill: after round 0 the sum
        // is 1, after round 19 it is 20.
        ASSERT_TRUE(PumpUntil([&] { return shows(AdFormat::Interstitial) == i + 1; })) << i;
        // Clears the facade's wait between rewarded videos, so the round need not sit it out.
        ads->RewardedTimer = 0.0f;
        ASSERT_TRUE(PumpUntil([&] { return ads->HasRewarded(); })) << i;
        ASSERT_TRUE(ads->ShowRewardedAD([&] { ++granted; }));
        ASSERT_TRUE(PumpUntil([&] { return shows(AdFormat::Rewarded) == i + 1 && granted == i + 1; })) << i;
    }
    const int interstitials =
        admobNet().ShowCount(AdFormat::Interstitial) + maxNet().ShowCount(AdFormat::Interstitial);
    // A report may arrive later than the show it belongs to, so frames run until the interstitial
    // events match the shows counted above.
    ASSERT_TRUE(PumpUntil([&] {
        int n = 0;
        for (auto& e : Revenue())
            n += Param(e, "ad_format") == "Interstitial";
        return n == interstitials;
    }));
    EXPECT_EQ(interstitials, kShows);
    for (auto& e : Revenue()) {
        const std::string unit = Param(e, "ad_unit_name");
        const std::string format = Param(e, "ad_format");
        const std::string kind = format == "Interstitial" ? "interstitial"
                                 : format == "Rewarded"   ? "rewarded"
                                 : format == "Banner"     ? "banner"
                                                          : "";
        // Other formats leave kind empty and are skipped. For a rewarded event the unit must be
        // "admob-rewarded" or "max-rewarded"; an interstitial unit there would mean the report
        // took its id from another ad.
        if (!kind.empty()) {
            EXPECT_TRUE(unit == "admob-" + kind || unit == "max-" + kind) << unit;
        }
    }
}

}  // namespace
