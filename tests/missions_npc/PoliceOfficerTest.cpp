/*
 * Checks an officer's shooting through its visible results: shot and magazine counts, one-shot
 * sounds in the audio log, animator flags and the health lost by what he hits. The fixture builds
 * the ground, the player and the officer for each test, and AttackFor then drives him by calling
 * Shoot and stepping one frame at a time. Tests that need certain hits set spreadFactor to zero
 * before attacking, while the spread test seeds the random generator instead.
 */
#include "content/PoliceContent.h"
#include "flow/MGameController.h"
#include "missions_npc/MPoliceMan.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameTest.h"

// An officer of the game's template, out of his car, and a player standing 20 m in front of him.

namespace {

using engine::GameObject;
using engine::Vector3;
using game::MPoliceMan;

class PoliceOfficer : public GameTest {
protected:
    PoliceOfficer() {
        content::RegisterPoliceContent();
        auto* ground = GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
        // The box is 1 m thick and centred half a metre down, so its top face lies at y = 0, where
        // the player's feet are.
        ground->SetSize({200, 1, 200});
        ground->SetCenter({0, -0.5f, 0});

        GameObject* player = GameObject::Create("Player");
        player->SetTag("Player");
        player->transform()->SetPosition({0, 0, 20});
        auto* capsule = player->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        player->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        health = player->AddComponent<kits::Health>();
        health->health = 1000.0f;

        GameObject* go = GameObject::Create("Officer");
        // Kept inactive while it is built, so the officer wakes with his parts already in place.
        go->SetActive(false);
        content::BuildOfficer(*go);
        go->SetActive(true);
        officer = go->GetComponent<MPoliceMan>();
        officer->SetEnabled(true);
        // Out of his car; the combat AI stays asleep so the test alone calls Shoot.
        officer->CancelInvoke("SwitchJaspen");
        Frame();
    }

    /// Raises the attack event's call once a frame, as the combat AI does while he attacks.
    void AttackFor(float seconds) {
        // The frame count is the time in sixtieths, rounded up: 0.98 s gives 59 calls, since 58/60
        // is below 0.98 and 59/60 is not.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            officer->Shoot();
            Frame();
        }
    }
    int Sounds(const engine::AudioClip& clip) {
        return engine::AudioLog::Count(engine::AudioEventKind::OneShot, clip.name());
    }

    kits::Health* health;
    MPoliceMan* officer;
};

TEST_F(PoliceOfficer, ShootsOnceASecondAndTheFirstShotStartsAReloadThatHoldsNothingBack) {
    officer->spreadFactor = 0.0f;
    officer->reloadTime = 2.5f;  // longer than the pace, to show shots go on meanwhile
    AttackFor(0.98f);
    EXPECT_EQ(officer->shotsFired(), 0) << "a second must gather first";
    AttackFor(0.05f);
    ASSERT_EQ(officer->shotsFired(), 1);
    EXPECT_EQ(Sounds(officer->shootClip), 1);
    EXPECT_EQ(Sounds(officer->reloadClip), 1) << "the magazine starts empty";
    EXPECT_TRUE(officer->isReloading);
    EXPECT_TRUE(officer->muzzleFlash->activeSelf() == false) << "an empty magazine puts the flash out";
    EXPECT_FLOAT_EQ(health->HealthValue(), 1000.0f - officer->damage);
    EXPECT_TRUE(officer->anim->GetBool("Shoot"));
    EXPECT_FALSE(officer->anim->GetBool("Walk"));
    AttackFor(1.1f);
    EXPECT_EQ(officer->shotsFired(), 2) << "shots are not held back during the reload";
    EXPECT_EQ(Sounds(officer->reloadClip), 2) << "a shot on an empty magazine starts a further reload";
}

TEST_F(PoliceOfficer, AMagazineIsThirtyShotsAfterTheFirstReload) {
    officer->spreadFactor = 0.0f;
    // At one shot a second this leaves room for 31 shots but not 32. The first finds the magazine
    // empty and starts a reload, and the next thirty use that magazine up, which starts the second
    // reload.
    AttackFor(31.8f);
    EXPECT_EQ(officer->shotsFired(), 31);
    EXPECT_EQ(Sounds(officer->reloadClip), 2)
        << "after the first shot, then as the thirtieth more empties it";
    EXPECT_EQ(officer->bulletCount, 0);
    EXPECT_FLOAT_EQ(health->HealthValue(), 1000.0f - 31 * officer->damage);
}

TEST_F(PoliceOfficer, HisSpreadHitsAManStandingTwentyMetresAwayMostOfTheTime) {
    // A fixed seed makes the sample the same on each run, so the bounds below do not fail now and
    // then by chance.
    engine::Random::InitState(17);
    officer->shootDelay = 0.0f;  // a shot every frame: a sample, not the pace
    AttackFor(100.0f / 60.0f);
    const int shots = officer->shotsFired();
    // Hits are worked back from the health lost, with 0.5 added to round instead of truncate: if
    // damage were 10 and 300 health remained, 70.5 would be cut to 70.
    const int hits = static_cast<int>((1000.0f - health->HealthValue()) / officer->damage + 0.5f);
    ASSERT_GE(shots, 99);
    EXPECT_GT(hits, shots * 7 / 10) << hits << " of " << shots;
    EXPECT_LT(hits, shots) << "not every one";
}

TEST_F(PoliceOfficer, ShotsAtWhatIsNotThePlayerHurtNobody) {
    officer->spreadFactor = 0.0f;
    GameObject* wall = GameObject::Create("Wall");
    // Halfway between the officer and the player; 2 m tall and centred at y = 1, it covers the
    // player's 1.8 m from the ground up.
    wall->transform()->SetPosition({0, 1, 10});
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 0.5f});
    wall->AddComponent<kits::Health>();
    Frame();
    AttackFor(3.1f);
    EXPECT_EQ(officer->shotsFired(), 3);
    EXPECT_FLOAT_EQ(health->HealthValue(), 1000.0f);
    EXPECT_FLOAT_EQ(wall->GetComponent<kits::Health>()->HealthValue(), 100.0f) << "only the player is hurt";
}

}  // namespace
