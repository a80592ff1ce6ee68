/*
 * Stands one golem and one target in the world and checks what the golem does about the distance
 * between them, about being hurt, stomping and dying, and about where it wanders. The fixture
 * wires animator, foot and player by hand. A test then sets both positions, runs frames or calls
 * TakeDamage, OnFootStomp, Die or GetNewRoamTarget directly, and reads the outcome from the
 * golem's flags, the animator, the log and the wallet. Distances are chosen around a detection
 * range of 30 m, so a test that wants the golem to walk puts the target farther away than that.
 */
#include <cmath>
#include <string>

#include "flow/Wallet.h"
#include "missions_npc/GiantGolemController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/kits/Health.h"
#include "tests/player_vehicles/OnFootWorld.h"

// The golem's rules: when it attacks, whom a stomp reaches, when it follows, what it pays, where
// it roams. Each test stands its own golem and a stand-in for the player in the open world.

namespace {

using engine::GameObject;
using engine::Vector3;
using game::GiantGolemController;

class Golem : public OnFootWorld {
protected:
    Golem() {
        // The scene's own golem walks elsewhere; this one is the test's.
        GameObject* go = GameObject::Create("TestGolem");
        animator = go->AddComponent<kits::Animator>();
        foot = GameObject::Create("Foot", go->transform())->transform();
        // The foot sits 2 m in front of the golem's root, so a reach measured from the foot
        // differs from one measured from the root.
        foot->SetLocalPosition({0.0f, 0.0f, 2.0f});
        target = GameObject::Create("Target");
        targetHealth = target->AddComponent<kits::Health>();
        golem = go->AddComponent<GiantGolemController>();
        golem->animator = animator;
        golem->foot = foot;
        // This frame must come before the cancel: an invoke scheduled at start can be cancelled
        // only once start has run. The player is set last, so nothing replaces it.
        Frame();
        // The stand-in, not the character, is its player.
        golem->CancelInvoke("AssignPlayer");
        golem->player = target->transform();
    }
    void Place(const Vector3& golemAt, const Vector3& targetAt) {
        golem->transform()->SetPosition(golemAt);
        target->transform()->SetPosition(targetAt);
    }

    GiantGolemController* golem = nullptr;
    kits::Animator* animator = nullptr;
    engine::Transform* foot = nullptr;
    GameObject* target = nullptr;
    kits::Health* targetHealth = nullptr;
};

// The range includes its limit: at 30 m the golem attacks, at 30.01 m it walks. The 5 m case comes
// after the walking one, so it also shows a walking golem turning to attack.
TEST_F(Golem, ItAttacksAtDetectionRangeAndWalksJustBeyondIt) {
    struct Case {
        float distance;
        bool attacks;
    };
    for (const Case c : {Case{30.0f, true}, Case{30.01f, false}, Case{5.0f, true}}) {
        // The same golem serves all three cases, so flags left by the one before are cleared;
        // otherwise an old attack could pass for a new one.
        golem->isAttacking = false;
        animator->SetBool("isAttacking", false);
        animator->SetBool("isWalking", false);
        Place({0, 0, 0}, {c.distance, 0, 0});
        Frame();
        EXPECT_EQ(golem->isAttacking, c.attacks) << c.distance;
        EXPECT_EQ(animator->GetBool("isAttacking"), c.attacks) << c.distance;
        EXPECT_EQ(animator->GetBool("isWalking"), !c.attacks) << c.distance;
        if (c.attacks) {
            EXPECT_NEAR(golem->transform()->forward().x, 1.0f, 1e-3f) << "turned to face the player";
        } else {
            // Place put the golem back at the origin, so a distance above zero is the step of this
            // one frame.
            EXPECT_GT(golem->transform()->position().magnitude(), 0.0f) << "a step was taken";
        }
    }
}

TEST_F(Golem, APlayerWhoLeavesTheRangeEndsTheAttackAndTheGolemWalksThatSameFrame) {
    Place({0, 0, 0}, {20, 0, 0});
    Frame();
    ASSERT_TRUE(golem->isAttacking);
    Advance(1.0f);
    EXPECT_EQ(golem->transform()->position(), Vector3::zero()) << "it stands while it attacks";
    target->transform()->SetPosition({40, 0, 0});
    // One frame has to do it all: drop the attack, switch the animator and move.
    Frame();
    EXPECT_FALSE(golem->isAttacking);
    EXPECT_FALSE(animator->GetBool("isAttacking"));
    EXPECT_TRUE(animator->GetBool("isWalking"));
    EXPECT_GT(golem->transform()->position().magnitude(), 0.0f);
}

TEST_F(Golem, HurtItFollowsThePlayerUntilItAttacksThenRoamsAgainButNotWhenHeIsHidden) {
    Place({0, 0, 0}, {60, 0, 0});
    golem->roamTarget = {0, 0, -60};
    // Marking the direction as just changed is meant to keep the roam target at -z for the two
    // seconds below, so that progress along +x can come only from following the player.
    golem->lastDirectionChangeTime = engine::Time::time();
    golem->TakeDamage();
    EXPECT_TRUE(golem->shouldFollowPlayer);
    EXPECT_EQ(animator->lastTrigger(), "Hurt");
    Advance(2.0f);
    // At about 2 m/s, two seconds give some 4 m; 3 m leaves room for turning and frame steps.
    EXPECT_GT(golem->transform()->position().x, 3.0f) << "towards the player, not the roam target";

    target->transform()->SetPosition(golem->transform()->position() + Vector3{10, 0, 0});
    Frame();
    EXPECT_TRUE(golem->isAttacking);
    EXPECT_FALSE(golem->shouldFollowPlayer) << "an attack ends the chase";

    // The flags are cleared by hand and no frame follows, so shouldFollowPlayer shows what
    // TakeDamage itself decides.
    golem->isAttacking = false;
    golem->shouldFollowPlayer = false;
    gc->isPlayerInCar = true;
    golem->TakeDamage();
    EXPECT_FALSE(golem->shouldFollowPlayer) << "a player in a car goes unnoticed";
    EXPECT_EQ(animator->lastTrigger(), "Hurt");
}

// A stomp takes 50 of 100 health at exactly 5 m from the foot and nothing at 5.01 m. The log line
// appears in both cases, so it tells of the stomp and not of a hit.
TEST_F(Golem, AStompReachesFiveMetresFromTheFootAndIsLoggedEitherWay) {
    struct Case {
        float fromFoot;
        float health;
    };
    for (const Case c : {Case{5.0f, 50.0f}, Case{5.01f, 100.0f}}) {
        targetHealth->ResetMe();
        log.Clear();
        Place({0, 0, 0}, foot->position() + Vector3{c.fromFoot, 0, 0});
        golem->OnFootStomp();
        EXPECT_FLOAT_EQ(targetHealth->HealthValue(), c.health) << c.fromFoot;
        EXPECT_TRUE(log.Contains("Foot stomp landed!")) << c.fromFoot;
    }
    golem->player.Reset();
    log.Clear();
    golem->OnFootStomp();
    EXPECT_FALSE(log.Contains("Foot stomp landed!")) << "no player yet: no stomp";
}

TEST_F(Golem, EachKillPaysFiveHundredToFiveThousandAndIsReportedWhenTheAdLayerIsThere) {
    for (int kill = 0; kill < 20; ++kill) {
        // A fresh golem for each kill, with neither animator nor foot set: Die has to pay, report
        // and disable the component without them.
        auto* again = GameObject::Create("Golem")->AddComponent<GiantGolemController>();
        const int before = game::Wallet::Balance();
        again->Die();
        const int paid = game::Wallet::Balance() - before;
        EXPECT_GE(paid, 500);
        EXPECT_LE(paid, 5000);
        EXPECT_FALSE(again->enabled());
    }
    EXPECT_EQ(CountSent("GiantGolem_Defeated"), 20);

    engine::Object::Destroy(ads->gameObject());
    // The frame lets the destruction take effect before Die looks for the ad layer. The count of
    // reports then stays at 20 while the balance still grows.
    Frame();
    const int before = game::Wallet::Balance();
    golem->Die();
    EXPECT_GT(game::Wallet::Balance(), before) << "paid without the ad layer too";
    EXPECT_EQ(animator->lastTrigger(), "Die");
    EXPECT_EQ(CountSent("GiantGolem_Defeated"), 20);
}

TEST_F(Golem, RoamTargetsLieWithinItsRadiusOfTheOriginSoAFarGolemWalksBack) {
    // The golem starts 500 m from the origin (400 and 300 along the axes), and the target is over
    // 1400 m from it, so no attack interrupts the walk.
    Place({400, 3, -300}, {1000, 0, 1000});
    for (int i = 0; i < 200; ++i) {
        const Vector3 t = golem->GetNewRoamTarget();
        EXPECT_LE(std::hypot(t.x, t.z), 100.0f + 1e-3f);
        EXPECT_FLOAT_EQ(t.y, 3.0f) << "at its own height";
    }
    const float far = std::hypot(400.0f, 300.0f);
    Advance(10.0f);
    const Vector3 at = golem->transform()->position();
    // Ten seconds at 2 m/s cover about 20 m; asking for 15 allows for the turn at the start.
    EXPECT_LT(std::hypot(at.x, at.z), far - 15.0f) << "about 2 m/s towards the middle";
}

}  // namespace
