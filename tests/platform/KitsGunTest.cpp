/*
 * Fires a character's gun at box targets and checks what each shot meets, what damage it does and
 * when the gun refuses to fire. The fixture puts the gun on a child of the character, so aiming
 * turns the whole character, and the gun's readiness depends on the character's health and active
 * abilities. A table of cases covers what the ray hits; the other tests cover aiming, pacing,
 * reloading, pausing, unusable states and kills. Ammunition and timing change with game time, so
 * the tests step frames between shots.
 */
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Ability.h"
#include "platform/kits/Gun.h"
#include "platform/kits/Health.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "tests/platform/PhysicsTestSupport.h"

namespace {

using namespace engine;

/// Stands for sitting in a vehicle: while active the character cannot walk.
class Seated : public kits::Ability {
public:
    [[nodiscard]] bool BlocksMovement() const override { return true; }
};

/// A character at the origin facing +z with its gun at shoulder height, on open ground.
class GunTest : public GameTest {
protected:
    GunTest() {
        physics_test::Box("ground", {0, -0.5f, 0}, {200, 1, 200});
        character_ = GameObject::Create("Character");
        character_->SetActive(false);
        auto* capsule = character_->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        // Half the height of 1.8, so the capsule reaches from the ground at y = 0 to the top of
        // the head.
        capsule->SetCenter({0, 0.9f, 0});
        character_->AddComponent<Rigidbody>()->SetIsKinematic(true);
        loco_ = character_->AddComponent<kits::UltimateCharacterLocomotion>();
        health_ = character_->AddComponent<kits::Health>();
        seated_ = character_->AddComponent<Seated>();
        GameObject* muzzle = GameObject::Create("Gun", character_->transform());
        // At 1.5 m on the character's axis the muzzle lies inside the capsule, so each shot starts
        // within the shooter's own collider. Being on the axis, it also stays in place when aiming
        // turns the character.
        muzzle->transform()->SetLocalPosition({0, 1.5f, 0});
        gun_ = muzzle->AddComponent<kits::Gun>();
        character_->SetActive(true);
        Frame();
    }

    /// A 1.8 m tall target with 100 hit points standing at (x, 0, z).
    static kits::Health* Target(const std::string& name, float x, float z) {
        GameObject* go = physics_test::Box(name, {x, 0.9f, z}, {0.6f, 1.8f, 0.6f});
        return go->AddComponent<kits::Health>();
    }

    /// Fires as soon as the gun is ready, for at most `seconds`.
    int FireFor(float seconds) {
        int shots = 0;
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (gun_->Fire().fired())
                ++shots;
            Frame();
        }
        return shots;
    }

    GameObject* character_ = nullptr;
    kits::UltimateCharacterLocomotion* loco_ = nullptr;
    kits::Health* health_ = nullptr;
    Seated* seated_ = nullptr;
    kits::Gun* gun_ = nullptr;
};

// One row of the table. `build` runs after "Target" has been placed at z = 10, so it can add
// obstacles or find the target by name and move it.
struct ShotCase {
    const char* what;
    std::function<void()> build;
    Vector3 aim;
    kits::Gun::Outcome outcome;
    const char* hitName;  // what the shot meets (nullptr: nothing)
    float targetHealth;   // of "Target" afterwards
};

class Shots : public GunTest, public testing::WithParamInterface<ShotCase> {};

TEST_P(Shots, TheRayDamagesTheFirstThingItMeets) {
    const ShotCase& c = GetParam();
    kits::Health* target = Target("Target", 0, 10);
    c.build();
    Frame();
    gun_->Aim(c.aim);
    const kits::Gun::Shot shot = gun_->Fire();
    EXPECT_EQ(shot.outcome, c.outcome) << c.what;
    if (c.hitName) {
        ASSERT_NE(shot.collider, nullptr) << c.what;
        EXPECT_EQ(shot.collider->gameObject()->name(), c.hitName) << c.what;
    } else {
        EXPECT_EQ(shot.collider, nullptr) << c.what;
    }
    EXPECT_FLOAT_EQ(target->HealthValue(), c.targetHealth) << c.what;
    // Checked in every case because the ray starts inside the shooter's capsule and would
    // otherwise meet it first.
    EXPECT_FLOAT_EQ(health_->HealthValue(), 100.0f) << c.what << ": the shooter never hits himself";
}

INSTANTIATE_TEST_SUITE_P(
    Gun, Shots,
    testing::Values(ShotCase{"straight at the target, out of the shooter's own capsule",
                             [] {},
                             {0, 1.2f, 10},
                             kits::Gun::Outcome::Hit,
                             "Target",
                             75.0f},
                    ShotCase{"a wall in front takes the shot",
                             [] {
                                 physics_test::Box("Wall", {0, 1, 5}, {4, 3, 0.3f});
                             },
                             {0, 1.2f, 10},
                             kits::Gun::Outcome::Hit,
                             "Wall",
                             100.0f},
                    ShotCase{"a trigger in front is shot through",
                             [] {
                                 physics_test::Box("Zone", {0, 1, 5}, {4, 3, 0.3f})
                                     ->GetComponent<BoxCollider>()
                                     ->SetIsTrigger(true);
                             },
                             {0, 1.2f, 10},
                             kits::Gun::Outcome::Hit,
                             "Target",
                             75.0f},
                    ShotCase{"aimed past the target, into the sky",
                             [] {},
                             {5, 2.0f, 10},
                             kits::Gun::Outcome::Missed,
                             nullptr,
                             100.0f},
                    ShotCase{"a target beyond the range",
                             [] {
                                 GameObject::Find("Target")->transform()->SetPosition({0, 0.9f, 150});
                             },
                             {0, 1.5f, 150},
                             kits::Gun::Outcome::Missed,
                             nullptr,
                             100.0f}),
    [](const testing::TestParamInfo<ShotCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(GunTest, AimingTurnsTheCharacterAndUnsetAimShootsAlongItsForward) {
    kits::Health* side = Target("Side", 10, 0);
    kits::Health* ahead = Target("Ahead", 0, 10);
    gun_->Aim({10, 1.2f, 0});
    EXPECT_NEAR(character_->transform()->forward().x, 1.0f, 1e-4f);
    // This drops the aim point but does not turn the character back, so the next shot goes level
    // along +x and meets "Side" at a height of 1.5 m.
    gun_->ClearAim();
    gun_->Fire();
    EXPECT_LT(side->HealthValue(), 100.0f) << "the character still faces the side it last aimed at";
    EXPECT_FLOAT_EQ(ahead->HealthValue(), 100.0f);
}

// Ten rounds in all, four in the magazine and six in reserve, are followed through two reloads to
// the last one.
TEST_F(GunTest, ShotsArePacedMagazinesEmptyIntoAReloadAndTheReserveRunsOut) {
    Target("Target", 0, 10);
    gun_->Aim({0, 1.2f, 10});
    gun_->clipSize = gun_->clipAmmo = 4;
    gun_->reserveAmmo = 6;
    gun_->fireInterval = 0.25f;
    gun_->reloadTime = 1.5f;

    // One second of holding the trigger: a shot at 0, .25, .5, .75; the fourth empties the magazine.
    EXPECT_EQ(FireFor(1.0f), 4);
    EXPECT_TRUE(gun_->isReloading());
    EXPECT_EQ(gun_->Fire().outcome, kits::Gun::Outcome::Reloading);
    // The fourth shot fell at about 0.75 s and started the 1.5 s reload, so roughly 1.25 s of it
    // remain.
    EXPECT_GT(gun_->TimeUntilReady(), 0.5f);

    // The reload fills the magazine from the reserve; the last two rounds fill it only half.
    EXPECT_EQ(FireFor(2.5f), 4);
    // A second reload is already running here, yet the reserve still holds 2: rounds leave the
    // reserve when a reload finishes, not when it starts.
    EXPECT_EQ(gun_->reserveAmmo, 2);
    EXPECT_EQ(FireFor(3.0f), 2);
    EXPECT_EQ(gun_->clipAmmo, 0);
    EXPECT_EQ(gun_->reserveAmmo, 0);
    EXPECT_EQ(gun_->Fire().outcome, kits::Gun::Outcome::Empty);
    EXPECT_FALSE(gun_->Reload());
    EXPECT_EQ(gun_->shotsFired(), 10);
}

TEST_F(GunTest, APausedGameNeitherFiresAgainNorReloads) {
    gun_->clipSize = gun_->clipAmmo = 1;
    EXPECT_TRUE(gun_->Fire().fired());
    ASSERT_TRUE(gun_->isReloading());
    // Reloading and pacing follow scaled game time, so at scale 0 even five seconds of frames
    // bring the gun no closer to ready. The scale is global and must go back to 1 for the reload
    // to finish.
    Time::SetTimeScale(0.0f);
    Advance(5.0f);
    EXPECT_TRUE(gun_->isReloading());
    EXPECT_FALSE(gun_->CanFire());
    Time::SetTimeScale(1.0f);
    Advance(2.0f);
    EXPECT_FALSE(gun_->isReloading());
    EXPECT_EQ(gun_->clipAmmo, 1);
}

TEST_F(GunTest, ItFiresOnlyEquippedFromACharacterAliveAndOnFoot) {
    kits::Health* target = Target("Target", 0, 10);
    gun_->Aim({0, 1.2f, 10});
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    } cases[] = {
        {"put away", [&] { gun_->gameObject()->SetActive(false); },
         [&] { gun_->gameObject()->SetActive(true); }},
        {"seated in a vehicle", [&] { loco_->TryStartAbility(seated_); },
         [&] { loco_->TryStopAbility(seated_, true); }},
        {"dead", [&] { health_->ImmediateDeath(); }, [&] { health_->ResetMe(); }},
    };
    // Each state is undone before the next is set, so every refusal has a single cause. The half
    // second after it gives the gun time to be ready again.
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(gun_->Fire().outcome, kits::Gun::Outcome::Unusable) << c.what;
        EXPECT_FLOAT_EQ(target->HealthValue(), 100.0f) << c.what;
        c.undo();
        Advance(0.5f);
    }
    EXPECT_TRUE(gun_->Fire().fired());
    // Exactly one hit of 25, so none of the refused pulls did damage.
    EXPECT_FLOAT_EQ(target->HealthValue(), 75.0f);
}

TEST_F(GunTest, PuttingTheGunAwayCutsAReloadShortAndKeepsTheRounds) {
    gun_->clipSize = gun_->clipAmmo = 1;
    gun_->reserveAmmo = 5;
    gun_->Fire();
    ASSERT_TRUE(gun_->isReloading());
    // Deactivating the gun drops the reload in progress. The reserve had not been drawn on yet, so
    // all 5 rounds are still there and the magazine stays empty.
    gun_->gameObject()->SetActive(false);
    gun_->gameObject()->SetActive(true);
    EXPECT_FALSE(gun_->isReloading());
    EXPECT_EQ(gun_->clipAmmo, 0);
    EXPECT_EQ(gun_->reserveAmmo, 5);
    EXPECT_EQ(gun_->Fire().outcome, kits::Gun::Outcome::Reloading)
        << "the empty magazine reloads on the next pull";
}

TEST_F(GunTest, AKillingShotIsReportedOnceAndTheDeadAreNotShotAgain) {
    kits::Health* target = Target("Target", 0, 10);
    int deaths = 0;
    target->AddDeathListener([&] { ++deaths; });
    gun_->Aim({0, 1.2f, 10});
    int kills = 0;
    // At 25 points a hit, the fourth shot takes the target from 25 to 0. The two remaining pulls
    // must not report another kill or call the listener again.
    for (int i = 0; i < 6; ++i) {
        if (gun_->Fire().killed)
            ++kills;
        Advance(0.3f);
    }
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(target->IsAlive());
}

}  // namespace
