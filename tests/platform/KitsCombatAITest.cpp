/*
 * Runs a fighter made of six AI components against a standing player and checks walking, facing,
 * shooting, sight and death. The fixture lays out a navigable yard, places both figures and binds
 * the fighter's attack and death events to an EventProbe that counts them. The set starts switched
 * off; tests turn it on with SwitchAll and advance time, then read the behaviour flags, distances
 * and counts. No call here gives the fighter a target to chase, so he has to find the player
 * himself.
 */
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/JaspenAIBehaviors.h"
#include "platform/kits/JaspenAIDetection.h"
#include "platform/kits/JaspenAIEventsManager.h"
#include "platform/kits/JaspenAIInitializer.h"
#include "platform/kits/JaspenAILookAtController.h"
#include "platform/kits/JaspenAISystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameTest.h"

using namespace engine;
using namespace kits;

namespace {

/// Counts the events the AI raises, bound by name as the scene binds them.
class EventProbe : public MonoBehaviour {
public:
    EventProbe() {
        // The listeners are bound by string, so these names have to match the ones passed to
        // AddPersistentListener in the fixture.
        RegisterMethod("Shoot", &EventProbe::Shoot);
        RegisterMethod("Died", &EventProbe::Died);
    }
    void Shoot() { ++shots; }
    void Died() { ++deaths; }
    int shots = 0;
    int deaths = 0;
};

// A 60 m yard; a fighter at the west end and a player standing 40 m east of him, facing away.
class CombatAITest : public GameTest {
protected:
    CombatAITest() {
        // Its surface is at y = 0 and it reaches 32 m each way, 2 m past the walkable rectangle on
        // each side.
        Box("Ground", {0, -0.5f, 0}, {64, 1, 64});
        auto* yard = GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
        yard->rects.push_back({.minX = -30, .minZ = -30, .maxX = 30, .maxZ = 30, .height = 0, .area = 0});

        player = GameObject::Create("Player");
        player->SetTag("Player");
        player->transform()->SetPosition({20, 0, 0});
        Capsule(*player);

        fighter = GameObject::Create("Fighter");
        fighter->transform()->SetPosition({-20, 0, 0});
        // A yaw of 180 faces him along -z while the player lies along +x, so he has to turn before
        // he can aim.
        fighter->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        Capsule(*fighter);
        agent = fighter->AddComponent<NavMeshAgent>();
        agent->speed = 3.0f;
        system = fighter->AddComponent<JaspenAISystem>();
        fighter->AddComponent<JaspenAIDetection>();
        fighter->AddComponent<JaspenAIInitializer>();
        behaviors = fighter->AddComponent<JaspenAIBehaviors>();
        auto* events = fighter->AddComponent<JaspenAIEventsManager>();
        look = fighter->AddComponent<JaspenAILookAtController>();
        probe = fighter->AddComponent<EventProbe>();
        events->attackEvent.AddPersistentListener(probe, "Shoot");
        events->deathEvent.AddPersistentListener(probe, "Died");
        // Each test decides when the set starts; until then the scene stands still.
        SwitchAll(false);
    }

    static void Box(const char* name, const Vector3& centre, const Vector3& size) {
        auto* box = GameObject::Create(name)->AddComponent<BoxCollider>();
        // The placement goes into the collider's centre, and the object itself stays at the
        // origin.
        box->SetSize(size);
        box->SetCenter(centre);
    }
    static void Capsule(GameObject& go) {
        auto* c = go.AddComponent<CapsuleCollider>();
        c->SetRadius(0.35f);
        c->SetHeight(1.8f);
        c->SetCenter({0, 0.9f, 0});
        // A body, so the navigation mesh does not take him for a building.
        go.AddComponent<Rigidbody>()->SetIsKinematic(true);
    }

    /// Every component of the set but `except` on or off (-1: all of them).
    void SwitchAll(bool on, int except = -1) {
        // The position in this array is the number `except` refers to, and the one the first test
        // prints as the component still off.
        Behaviour* set[] = {system,
                            fighter->GetComponent<JaspenAIDetection>(),
                            fighter->GetComponent<JaspenAIInitializer>(),
                            behaviors,
                            fighter->GetComponent<JaspenAIEventsManager>(),
                            look};
        // The excepted entry gets the opposite of `on`. The default of -1 matches no index, so the
        // whole set is switched alike.
        for (int i = 0; i < 6; ++i)
            set[i]->SetEnabled(i == except ? !on : on);
    }
    [[nodiscard]] float Apart() const {
        return Vector3::Distance(fighter->transform()->position(), player->transform()->position());
    }

    GameObject* player;
    GameObject* fighter;
    NavMeshAgent* agent;
    JaspenAISystem* system;
    JaspenAIBehaviors* behaviors;
    JaspenAILookAtController* look;
    EventProbe* probe;
};

TEST_F(CombatAITest, TheSetDoesNothingUntilAllSixComponentsAreOn) {
    Advance(3.0f);
    EXPECT_NEAR(Apart(), 40.0f, 0.01f);
    for (int left = 0; left < 6; ++left) {
        // Switches the previously missing component back on and the next one off. All six may be
        // on for a moment inside the call, but no frame runs until it returns with exactly one
        // off.
        SwitchAll(true, left);
        Advance(1.0f);
        EXPECT_NEAR(Apart(), 40.0f, 0.01f)
            << "component " << left << " still off " << fighter->transform()->position().x << " "
            << agent->hasPath() << behaviors->isChasing();
        EXPECT_FALSE(JaspenAIInitializer::SetRuns(*fighter));
    }
    EXPECT_EQ(probe->shots, 0);
}

TEST_F(CombatAITest, WalksIntoRangeThenStandsFacingTheTargetAndAttacksEveryFrame) {
    SwitchAll(true);
    Advance(2.0f);
    EXPECT_TRUE(behaviors->isChasing());
    // At 3 m/s he covers at most 6 m in these two seconds; 2 m is enough to show he has set off.
    EXPECT_LT(Apart(), 38.0f) << "walks toward the player";
    Advance(8.0f);
    ASSERT_TRUE(behaviors->isAttacking());
    // The two bounds form a window: no more than half a metre outside the attack range and less
    // than 3 m inside it.
    EXPECT_LE(Apart(), behaviors->attackRange + 0.5f);
    EXPECT_GT(Apart(), behaviors->attackRange - 3.0f) << "stops once in range, does not walk up to him";
    EXPECT_LT(look->AngleToTarget(), behaviors->aimTolerance);
    const Vector3 stood = fighter->transform()->position();
    // Counted from here, since shots were already fired before this point; 30 frames must then add
    // exactly 30.
    const int before = probe->shots;
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(probe->shots - before, 30) << "one attack event per frame";
    EXPECT_LT(Vector3::Distance(stood, fighter->transform()->position()), 0.05f);

    // The player runs off: the fighter follows again.
    player->transform()->SetPosition({28, 0, 25});
    Advance(1.0f);
    EXPECT_FALSE(behaviors->isAttacking());
    EXPECT_TRUE(behaviors->isChasing());
}

TEST_F(CombatAITest, AWallBetweenThemKeepsHimWalkingRatherThanShooting) {
    // Stands across the line between them, with z from -10 to 10 and a height of 4 m, so the way
    // round leads past one of its ends.
    Box("Wall", {0, 2, 0}, {1, 4, 20});
    player->transform()->SetPosition({4, 0, 0});
    fighter->transform()->SetPosition({-4, 0, 0});
    SwitchAll(true);
    Advance(0.5f);
    EXPECT_FALSE(behaviors->isAttacking()) << "8 m apart, but no sight through the wall";
    EXPECT_EQ(probe->shots, 0);
    // At 3 m/s this allows up to 45 m. Going round an end is roughly 22 m in all, and he may
    // attack sooner, once he has sight of the player.
    Advance(15.0f);
    EXPECT_TRUE(behaviors->isAttacking()) << "round the wall's end, in sight";
}

TEST_F(CombatAITest, DamageTakesHealthAndTheDeathEventIsRaisedOnce) {
    // Hurt before the set runs, as an officer still in his car is.
    system->Damage(30.0f, 0, nullptr, 100.0f, false);
    // 100 less 30, taken while all six components are off: damage does not wait for the set to
    // run.
    EXPECT_FLOAT_EQ(system->health, 70.0f);
    // A negative amount is ignored and does not heal.
    system->Damage(-5.0f, 0, nullptr, 0.0f, false);
    EXPECT_FLOAT_EQ(system->health, 70.0f);
    // 20 doubled takes 40 from the 70 left. The object passed here is also the one remembered as
    // the last attacker.
    system->Damage(20.0f, 0, player, 0.0f, true);
    EXPECT_FLOAT_EQ(system->health, 30.0f) << "a critical hit counts double";
    EXPECT_EQ(system->lastAttacker(), player);

    SwitchAll(true);
    Advance(10.0f);
    ASSERT_TRUE(behaviors->isAttacking());
    // 30 health is left, so the first hit kills and health stops at 0 rather than -30. The second
    // lands on a dead man and must not raise the event again.
    system->Damage(60.0f, 0, nullptr, 100.0f, false);
    system->Damage(60.0f, 0, nullptr, 100.0f, false);
    EXPECT_TRUE(system->IsDead());
    EXPECT_FLOAT_EQ(system->health, 0.0f);
    EXPECT_EQ(probe->deaths, 1);
    const int shots = probe->shots;
    const Vector3 fell = fighter->transform()->position();
    // The same spot that made the living fighter give chase in the earlier test, so standing still
    // here is due to his death.
    player->transform()->SetPosition({28, 0, 25});
    Advance(2.0f);
    EXPECT_EQ(probe->shots, shots) << "the dead neither shoot";
    EXPECT_LT(Vector3::Distance(fell, fighter->transform()->position()), 0.05f) << "nor walk";
    EXPECT_EQ(probe->deaths, 1);
}

}  // namespace
