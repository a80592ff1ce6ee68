#include "content/Content.h"
#include "flow/MGameController.h"
#include "platform/engine/SceneManager.h"
#include "tests/services/AdsTestSupport.h"

namespace {

// The open world's own ad calls reach the facade.
class AdsOpenWorldTest : public adstest::AdsTest {
protected:
    AdsOpenWorldTest() {
        content::RegisterAll();
        StartNetworks();
        engine::SceneManager::LoadSceneNow("OpenWorld");
        Advance(1.0f);
    }
};

TEST_F(AdsOpenWorldTest, OpenWorldAsksForTheBannerAtStartAndAnInterstitialOnMissionComplete) {
    ASSERT_TRUE(game::MGameController::Instance);
    EXPECT_TRUE(ads->BannerStatus());
    EXPECT_EQ(admob->bannerShows, 1);  // MAX's banner has not loaded yet

    max->interstitialReady = true;
    game::MGameController::Instance->MissionComplete();
    EXPECT_EQ(max->interstitialShows, 1);
}

}  // namespace
