/*
 * Drives the super powers through a simulated on-foot world. A power hides the player, shows a rig
 * in his place and, after a given time, swaps them back; the tests step the clock to just before
 * and just after such a moment. One group calls perform on the game controller directly, the other
 * goes through the power panel, where charges kept in PlayerPrefs decide between performing a
 * power and opening an offer. Checks count time from the start of a power, so changing one Advance
 * shifts the later checks in that test.
 */
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/kits/Animator.h"
#include "platform/kits/Health.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player_vehicles/FireBallHandler.h"
#include "player_vehicles/RewardedPowerHandler.h"
#include "player_vehicles/SpiritBombHandler.h"
#include "tests/player_vehicles/OnFootWorld.h"

// The super powers: the power panel's buttons, the rigs that play the powers, their blasts and
// projectiles, and the player's return.

namespace {

using engine::PlayerPrefs;
using engine::Ref;
using engine::Vector3;
using game::RewardedPowerHandler;

constexpr int kPedestrianLayer = 9;
constexpr int kPlayerLayer = 8;

class Powers : public OnFootWorld {
protected:
    /// A standing character with health at `offset` from the player, on `layer`.
    Ref<kits::Health> Bystander(const Vector3& offset, int layer = kPedestrianLayer) {
        auto* go = engine::GameObject::Create("Bystander");
        go->SetLayer(layer);
        go->transform()->SetPosition(gc->player->position() + offset);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        return go->AddComponent<kits::Health>();
    }
    engine::GameObject* rig() { return gc->abilityholder[0].Get(); }
    std::string Count(int power) {
        return Named("PowerUpB_" + std::to_string(power))
            ->transform()
            ->Find("Count")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    }
    // Uses activeSelf, the badge's own switch, so the answer does not change when the panel or
    // another parent is hidden during a power.
    bool Badge(int power) {
        return Named("PowerUpB_" + std::to_string(power))
            ->transform()
            ->Find("Ads")
            ->gameObject()
            ->activeSelf();
    }
    // Counts copies by the "(Clone)" suffix in their names. A copy that is inactive, or sits under
    // an inactive parent, does not count.
    static int Clones(const std::string& name) {
        int n = 0;
        for (engine::GameObject* go : engine::GameObject::All())
            n += go->name() == name + "(Clone)" && go->activeInHierarchy();
        return n;
    }
    // Dereferences inst, so call it only while the panel exists; once the panel is destroyed, test
    // inst itself instead.
    RewardedPowerHandler& panel() { return *RewardedPowerHandler::inst; }
};

struct PowerCase {
    int power;
    const char* trigger;  // "" for none
    float radius;         // what `perform` leaves in `radius`
    const char* effect;   // a copy shown soon after the start ("" for none)
    float blastAt;        // seconds after the start when the area blast kills; 0: none
};

class PowerTable : public Powers, public testing::WithParamInterface<PowerCase> {};

TEST_P(PowerTable, ThePowerSwapsThePlayerForHisRigAndBlastsOnTime) {
    const PowerCase c = GetParam();
    const Vector3 start = gc->player->position();
    // Distances of 30 and 60 bracket the radii in the table: a radius of 40 reaches the first
    // only, 80 reaches both. The third stands at 5, well inside either blast, so only his layer
    // can spare him.
    Ref<kits::Health> near = Bystander({30.0f, 0.0f, 0.0f});
    Ref<kits::Health> far = Bystander({60.0f, 0.0f, 0.0f});
    Ref<kits::Health> playerLayer = Bystander({5.0f, 0.0f, 0.0f}, kPlayerLayer);
    // Preset so that the rows expecting -1 prove that perform left the radius untouched.
    gc->radius = -1.0f;

    gc->perform(c.power, 2.5f);
    EXPECT_FALSE(player()->activeSelf());
    ASSERT_TRUE(rig()->activeSelf());
    EXPECT_EQ(rig()->transform()->position(), start);
    EXPECT_EQ(gc->Playerotp, 1);
    auto* animator = rig()->GetComponent<kits::Animator>();
    EXPECT_EQ(animator->lastTrigger(), c.trigger);
    EXPECT_EQ(gc->radius, c.radius);
    Advance(0.4f);
    if (*c.effect) {
        EXPECT_EQ(Clones(c.effect), 1) << c.effect;
    }
    if (c.power == 3) {
        EXPECT_EQ(Clones("SuperPower3Start"), 0) << "power 3 has no spirit ball";
    }

    if (c.blastAt > 0.0f) {
        // With the 0.4 s already passed this stops 0.1 s before the blast, and the next step ends
        // 0.1 s after it. For power 0 that is 0.4 + 1.4 = 1.8 s, then 2.0 s, around a blast at 1.9
        // s.
        Advance(c.blastAt - 0.5f);
        EXPECT_TRUE(near->IsAlive()) << "not before " << c.blastAt << " s";
        Advance(0.2f);
        EXPECT_FALSE(near->IsAlive()) << "inside the blast";
        EXPECT_EQ(far->IsAlive(), c.radius < 60.0f);
        EXPECT_TRUE(playerLayer->IsAlive()) << "the player's layer is never reached";
    }
    Advance(2.5f);
    EXPECT_TRUE(player()->activeSelf());
    EXPECT_FALSE(rig()->activeSelf());
    EXPECT_EQ(gc->Playerotp, 0);
    if (c.blastAt == 0.0f) {
        EXPECT_TRUE(near->IsAlive());
    }
}

// Powers 1 and 3 share a trigger but differ in radius and effect. Power 7 has no trigger, effect
// or blast, yet must still swap the player for the rig and bring him back.
INSTANTIATE_TEST_SUITE_P(Powers, PowerTable,
                         testing::Values(PowerCase{0, "power1", 40.0f, "SuperPower1Start", 1.9f},
                                         PowerCase{1, "power4", 5.0f, "SuperPower3Aura", 0.0f},
                                         PowerCase{2, "power6", 80.0f, "PowerUp", 2.0f},
                                         PowerCase{3, "power4", -1.0f, "PowerUp", 0.0f},
                                         PowerCase{7, "", -1.0f, "", 0.0f}),
                         [](const auto& info) { return "Power" + std::to_string(info.param.power); });

TEST_F(Powers, ThePlayerComesBackAfterRealTimeAlsoWhileTheGameIsStopped) {
    engine::Time::SetTimeScale(0.0f);
    gc->perform(0, 1.0f);
    Advance(0.9f);
    EXPECT_FALSE(player()->activeSelf());
    Advance(0.2f);
    EXPECT_TRUE(player()->activeSelf()) << "after 1 s of real time";
    EXPECT_EQ(gc->Playerotp, 0);
}

// The second call asks for a restore at 1.0 + 0.5 = 1.5 s. The player still hidden at 2.0 s shows
// that it was ignored, and his return by 2.6 s belongs to the first call's 2.5 s.
TEST_F(Powers, APowerWhileOneRunsStartsNothingAndTheFirstRestoreStandsAlone) {
    gc->perform(0, 2.5f);
    Advance(1.0f);
    gc->perform(1, 0.5f);
    EXPECT_EQ(rig()->GetComponent<kits::Animator>()->lastTrigger(), "power1");
    Advance(1.0f);
    EXPECT_FALSE(player()->activeSelf()) << "no second restore ended the power early";
    Advance(0.6f);
    EXPECT_TRUE(player()->activeSelf());
}

TEST_F(Powers, ASkatingPlayerComesBackOnHisBoard) {
    Named("SkateButton")->SetActive(true);
    ASSERT_TRUE(Tap("SkateButton"));
    ASSERT_TRUE(gc->isSkate);
    gc->perform(3, 1.0f);
    Advance(1.2f);
    EXPECT_TRUE(gc->isSkate);
    EXPECT_TRUE(Named("SkateBoard")->activeInHierarchy());
}

TEST_F(Powers, AFireballLivesTwoSecondsArmsAtOneAndBlastsAtOnePointOneFive) {
    gc->perform(2, 2.5f);
    gc->SpawnLeftHandFireBall();
    auto* ball = gc->temp->gameObject()->GetComponent<game::FireBallHandler>();
    // The Ref turns false once the ball is destroyed, which the last check needs; the plain
    // pointer must not be used by then.
    Ref<engine::GameObject> ballObject = ball->gameObject();
    Advance(0.95f);
    EXPECT_FALSE(ball->Flag);
    // A baseline, so explosions already in the scene do not matter. The checks fall at 0.95 and
    // 1.05 s for the arming, 1.05 and 1.2 s for the blast, 1.9 and 2.1 s for the end of the ball.
    const int blastsBefore = Clones("FireBallExplosion");
    Advance(0.1f);
    EXPECT_TRUE(ball->Flag);
    EXPECT_EQ(Clones("FireBallExplosion"), blastsBefore);
    Advance(0.15f);
    EXPECT_EQ(Clones("FireBallExplosion"), blastsBefore + 1);
    Advance(0.7f);
    EXPECT_TRUE(ballObject);
    Advance(0.2f);
    EXPECT_FALSE(ballObject) << "gone 2 s after it was thrown";
}

TEST_F(Powers, TheSpiritBallLivesThreeSecondsAndKillsWhatItPassesThrough) {
    gc->perform(1, 2.5f);
    Advance(0.15f);
    Ref<engine::GameObject> ball;
    for (engine::GameObject* go : engine::GameObject::All())
        if (go->name() == "SuperPower3Start(Clone)")
            ball = go;
    ASSERT_TRUE(ball);
    auto* bomb = ball->GetComponent<game::SpiritBombHandler>();
    const Vector3 ahead = ball->transform()->position() + ball->transform()->forward() * 10.0f;
    // Bystander takes an offset from the player, so subtracting his position puts the target at
    // the world point 10 units ahead of the ball.
    Ref<kits::Health> inPath = Bystander(ahead - gc->player->position());
    EXPECT_FALSE(bomb->Flag);
    Advance(2.0f);
    EXPECT_FALSE(inPath->IsAlive());
    EXPECT_TRUE(ball) << "a hit does not end it";
    Advance(0.95f);
    EXPECT_FALSE(ball) << "gone 3 s after it was made";
}

// --- the power panel ---------------------------------------------------------------------------

TEST_F(Powers, TheFirstRunGrantsThreeOfEach) {
    // Buttons and Charges count powers from 0 while the stored keys count from 1: power 0 is kept
    // in P_SuperP_1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt("P_SuperP_" + std::to_string(i + 1)), 3);
        EXPECT_EQ(Count(i), "3");
        EXPECT_FALSE(Badge(i));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("P_SuperP_FirstTime"), 1);
}

TEST_F(Powers, TwoPressesWithinTheLockSpendOneChargeAndPerformOnePower) {
    ASSERT_TRUE(Tap("PowerUpB_0"));
    Advance(1.0f);
    panel().ShowRewardedAd(0);  // the player is hidden behind his rig now: a second press, in the lock
    EXPECT_EQ(RewardedPowerHandler::Charges(0), 2);
    EXPECT_EQ(Count(0), "2");
    EXPECT_TRUE(log.Contains("Power Done   0"));
    EXPECT_EQ(CountSent("Super_Power_0_Used"), 1);
    // 1.0 + 1.6 = 2.6 s since the tap, just past the lock, so this press spends the second charge.
    Advance(1.6f);
    panel().ShowRewardedAd(0);
    EXPECT_EQ(RewardedPowerHandler::Charges(0), 1) << "the lock is over after 2.5 s";
}

TEST_F(Powers, TheLastChargeShowsTheBadgeAndTheNextPressOpensTheOffer) {
    // Key 2 belongs to power 1. The first press spends its single charge, and the 3 s wait
    // outlasts the 2.5 s lock, so the second press is judged on the empty count.
    PlayerPrefs::SetInt("P_SuperP_2", 1);
    panel().ShowRewardedAd(1);
    EXPECT_TRUE(Badge(1)) << "at once";
    Advance(3.0f);
    panel().ShowRewardedAd(1);
    EXPECT_TRUE(Named("RewardPanel")->activeSelf());
    Advance(0.5f);
    EXPECT_TRUE(player()->activeSelf()) << "no power without a charge";
    EXPECT_EQ(RewardedPowerHandler::Charges(1), 0);
}

TEST_F(Powers, TheRefillGoesToThePowerTheOfferWasOpenedFor) {
    PlayerPrefs::SetInt("P_SuperP_1", 0);
    panel().ShowRewardedAd(0);  // no charge: the offer opens for power 0
    ASSERT_TRUE(Named("RewardPanel")->activeSelf());
    Advance(3.0f);
    // If the panel kept just the last button pressed, this use of power 2 would send the refill to
    // the wrong power.
    panel().ShowRewardedAd(2);  // power 2 is used meanwhile
    Advance(3.0f);
    ASSERT_EQ(RewardedPowerHandler::Charges(2), 2);
    WatchVideo("PowerWatchBtn");
    Advance(0.2f);
    EXPECT_FALSE(Named("RewardPanel")->activeSelf());
    const int refilled = RewardedPowerHandler::Charges(0);
    // The refill may be 2 or 3 charges, so the test accepts both and compares the drawn count with
    // whichever came.
    EXPECT_TRUE(refilled == 2 || refilled == 3) << refilled;
    EXPECT_EQ(Count(0), std::to_string(refilled));
    EXPECT_FALSE(Badge(0));
    EXPECT_EQ(RewardedPowerHandler::Charges(2), 2) << "the power used meanwhile keeps its count";
    // This event counts powers from 1, unlike Super_Power_0_Used, so power 0 reports as 1.
    EXPECT_TRUE(Sent("Purchased_SuperPower_1_RV"));
}

TEST_F(Powers, AnOfferWithNothingReadyShowsTheToastAndGrantsNothing) {
    auto* toast = engine::GameObject::Create("AdNotAvailableToast");
    toast->SetActive(false);
    ads->AdNotAvailableToast = toast;
    PlayerPrefs::SetInt("P_SuperP_3", 0);
    panel().ShowRewardedAd(2);
    ASSERT_TRUE(Tap("PowerWatchBtn"));
    Advance(0.5f);
    EXPECT_TRUE(ads->AdNotAvailableToast->activeSelf());
    EXPECT_EQ(RewardedPowerHandler::Charges(2), 0);
}

TEST_F(Powers, TheCheatBonusAddsOneToEveryPowerAndHidesEveryBadge) {
    PlayerPrefs::SetInt("P_SuperP_1", 0);
    PlayerPrefs::SetInt("P_SuperP_2", 5);
    // The counts were written straight to PlayerPrefs; switching the panel off and on makes it
    // redraw from them, which the badge check needs.
    panel().gameObject()->SetActive(false);
    panel().gameObject()->SetActive(true);
    ASSERT_TRUE(Badge(0));
    RewardedPowerHandler::inst->rewardoncheats();
    EXPECT_EQ(RewardedPowerHandler::Charges(0), 1);
    EXPECT_EQ(RewardedPowerHandler::Charges(1), 6);
    EXPECT_EQ(RewardedPowerHandler::Charges(2), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Badge(i)) << i;
    EXPECT_EQ(Count(1), "6");

    engine::Object::Destroy(panel().gameObject());
    Frame();
    EXPECT_FALSE(RewardedPowerHandler::inst) << "a panel that is gone reads empty";
}

}  // namespace
