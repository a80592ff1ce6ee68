/*
 * Walks the player to a skateboard and into a pond and checks what each does to the controls, the
 * animation, the adverts and the water effects. Being near the board sets `gc->currentSkateObj`
 * and shows the skate button; the button then switches skating on or off, and entering water
 * switches it off as well. The swim particles follow the player's entry into the water with a
 * delay, while the fog follows the camera, so the two change at different moments.
 */
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/RenderSettings.h"
#include "platform/kits/Animator.h"
#include "platform/kits/UnderwaterEffect.h"
#include "platform/physics/Collider.h"
#include "player_vehicles/SkatingController.h"
#include "player_vehicles/SwimParticlesEnabler.h"
#include "player_vehicles/WaterTrigger.h"
#include "tests/player_vehicles/OnFootWorld.h"

// The skateboard lying by the spawn point and the pond east of it, played on foot.

namespace {

using engine::Vector3;

// Ground positions of the board and of the pond's middle, as x and z.
constexpr float kBoardX = 16.0f, kBoardZ = -30.0f;
constexpr float kPondX = 32.0f, kPondZ = -34.0f;

class SkateAndWater : public OnFootWorld {
protected:
    // This is the board lying in the world. The one the player shows while skating is
    // "SkateBoard", with a capital B, so the two names differ only in case.
    engine::GameObject* board() { return Named("Skateboard"); }
    // Layer 13 of the player's animator carries the skating pose: its weight is 1 while skating
    // and 0 otherwise.
    float skateLayer() { return player()->GetComponent<kits::Animator>()->GetLayerWeight(13); }
    bool ownBoardShown() { return Named("SkateBoard")->activeSelf(); }
    bool swimming() { return game::SwimParticlesEnabler::Instance->swimming(); }
};

TEST_F(SkateAndWater, TheSkateButtonShowsAtTheBoardAndItsBoardIsForgottenOnceThePlayerLeaves) {
    EXPECT_FALSE(Named("SkateButton")->activeSelf());
    WalkTo(kBoardX, kBoardZ);
    Advance(0.2f);
    EXPECT_TRUE(Named("SkateButton")->activeSelf());
    EXPECT_TRUE(Named("skateMessage")->activeSelf());
    EXPECT_EQ(gc->currentSkateObj.Get(), board());
    // Six metres are enough to leave the board's reach, which must also clear the reference to it,
    // or a later tap would pick up a board far away.
    WalkTo(kBoardX - 6.0f, kBoardZ);
    Advance(0.2f);
    EXPECT_FALSE(Named("SkateButton")->activeSelf());
    EXPECT_FALSE(Named("skateMessage")->activeSelf());
    EXPECT_EQ(gc->currentSkateObj.Get(), nullptr);
}

// Skating before the toggle × a board in reach × how it ends: the skate button, or the water.
struct SkateCase {
    const char* name;
    bool boardInReach;
    bool intoWater;  // false: the skate button, twice
};

class SkateToggle : public SkateAndWater, public testing::WithParamInterface<SkateCase> {};

TEST_P(SkateToggle, SkatingCarriesTheBoardAndStoppingPutsItBack) {
    const SkateCase c = GetParam();
    if (c.boardInReach) {
        WalkTo(kBoardX, kBoardZ);
        Advance(0.2f);
    } else {
        Named("SkateButton")->SetActive(true);  // the button alone, no board under the feet
    }
    // Confirms the starting point of the case: without it, a board that is unexpectedly in or out
    // of reach would make the later checks test the wrong path.
    const bool reach = gc->currentSkateObj;
    ASSERT_EQ(reach, c.boardInReach);
    // Both advert sources are added up, so it does not matter which of them shows the
    // interstitial.
    const int interstitialsBefore = max->interstitialShows + admob->interstitialShows;
    max->interstitialReady = true;

    ASSERT_TRUE(Tap("SkateButton"));
    EXPECT_TRUE(gc->isSkate);
    EXPECT_TRUE(ownBoardShown());
    EXPECT_EQ(skateLayer(), 1.0f);
    EXPECT_FALSE(Named("adsText")->activeSelf());
    EXPECT_TRUE(Sent("SkateEnable"));
    EXPECT_EQ(max->interstitialShows + admob->interstitialShows, interstitialsBefore + 1)
        << "an interstitial on";
    if (c.boardInReach) {
        EXPECT_FALSE(board()->activeSelf()) << "the board in the world is carried";
        // The carried board is hidden and hung under the player, so it moves along and can be put
        // down where skating ends.
        EXPECT_EQ(board()->transform()->parent(), player()->transform());
    }
    Advance(3.0f);

    if (c.intoWater) {
        // No second tap here: reaching the water must itself end the skating, with the same final
        // state as the button.
        WalkTo(kPondX, kPondZ);
        EXPECT_TRUE(game::WaterTrigger::isInWater);
    } else {
        ASSERT_TRUE(Tap("SkateButton"));
        EXPECT_TRUE(Sent("SkateDisable"));
        EXPECT_TRUE(Named("adsText")->activeSelf());
        EXPECT_EQ(max->interstitialShows + admob->interstitialShows, interstitialsBefore + 1)
            << "no interstitial off";
    }
    EXPECT_FALSE(gc->isSkate);
    EXPECT_FALSE(ownBoardShown());
    EXPECT_EQ(skateLayer(), 0.0f);
    if (c.boardInReach) {
        EXPECT_TRUE(board()->activeSelf()) << "the board is back in the world";
        // With no parent the board stays where it was put instead of following the player.
        EXPECT_EQ(board()->transform()->parent(), nullptr);
    }
}

// The two flags give four combinations. The lambda turns each `name` into part of the test's name,
// so it must be unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SkateToggle,
                         testing::Values(SkateCase{"BoardButtonTwice", true, false},
                                         SkateCase{"BoardIntoWater", true, true},
                                         SkateCase{"NoBoardButtonTwice", false, false},
                                         SkateCase{"NoBoardIntoWater", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkateAndWater, WadingInShowsTheSwimParticlesAfterASecondAndTheFogOnlyOnCrossings) {
    WalkTo(kPondX - 7.0f, kPondZ);
    Advance(1.0f);
    EXPECT_FALSE(game::WaterTrigger::isInWater);
    // Cleared outside the water, so the counts of "EFF" and "KKK" below cover this one visit only.
    log.Clear();
    WalkTo(kPondX - 5.5f, kPondZ, 0.8f);  // just over the edge
    EXPECT_TRUE(game::WaterTrigger::isInWater);
    EXPECT_FALSE(swimming());
    Advance(0.7f);
    EXPECT_TRUE(swimming()) << "0.6 s after entry";
    // The player is in the water but the camera trails behind, so entry alone must not switch the
    // fog on.
    EXPECT_FALSE(engine::RenderSettings::fog) << "the camera behind is still above the water";

    WalkTo(kPondX + 3.0f, kPondZ);
    Advance(0.5f);
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_TRUE(Named("underWaterDoom")->activeSelf());
    Advance(2.0f);
    // Moving on under water is not a crossing, so "EFF" must not be logged a second time.
    WalkTo(kPondX + 4.0f, kPondZ);
    EXPECT_EQ(log.Count("EFF"), 1) << "switched on once, on the crossing";

    // Twelve metres past the middle is beyond the far edge, so player and camera are both out
    // again.
    WalkTo(kPondX + 12.0f, kPondZ);
    Advance(0.5f);
    EXPECT_FALSE(game::WaterTrigger::isInWater);
    EXPECT_FALSE(engine::RenderSettings::fog);
    EXPECT_FALSE(Named("underWaterDoom")->activeSelf());
    EXPECT_EQ(log.Count("KKK"), 1);
    EXPECT_TRUE(swimming()) << "only the death dialogs hide the particles";
}

TEST_F(SkateAndWater, WaterWithoutAnUnderwaterEffectStillShowsTheSwimParticles) {
    engine::Object::Destroy(kits::UnderwaterEffect::Instance.Get());
    // A frame lets the destruction finish, so that `Instance` reads as empty before the player
    // enters the water.
    Frame();
    ASSERT_FALSE(kits::UnderwaterEffect::Instance);
    WalkTo(kPondX, kPondZ);
    // Longer than the 0.6 s delay of the particles, which must run even when there is no effect to
    // switch.
    Advance(1.0f);
    EXPECT_TRUE(game::WaterTrigger::isInWater);
    EXPECT_TRUE(swimming());
}

}  // namespace
