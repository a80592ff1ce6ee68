/*
 * Drives armed enemies, fleeing targets, their sights and their waypoint routes through a small
 * scene built in code. A sighting stops an enemy and starts an attack, a broken sight line turns
 * the attack into a chase, and a chase that runs out sends the enemy back to its route if it has
 * one. The tests start these steps through Look, Attack, ChaseEnemey, SetMe and Dead, advance game
 * time, then read public fields, the agent, the animator and the log. The fixture loads the scene
 * and runs one frame before each test, so the controller and player exist when enemies are added.
 */
#include <cmath>
#include <vector>

#include "flow/DeadDialog.h"
#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "flow/MPauseDialog.h"
#include "missions_npc/MEnemyAI.h"
#include "missions_npc/MEnemyFOV.h"
#include "missions_npc/MTargetEnemeyAI.h"
#include "missions_npc/TargetFOV.h"
#include "missions_npc/WaypointGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kits/Health.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;
using game::MEnemyAI;
using game::MEnemyFOV;
using game::MTargetEnemeyAI;
using game::TargetFOV;
using game::WaypointGroup;

// A yard with the controller, a player (tagged, with a body box and health) and, on demand,
// enemies, targets, routes and walls. The enemies carry no collider, so sight and shot rays only
// meet the player and the walls.
class EnemyYard : public GameTest {
protected:
    EnemyYard() {
        engine::SceneManager::RegisterScene("Yard", [] {
            auto* gc = GameObject::Create("MGameController")->AddComponent<game::MGameController>();
            gc->playerSpawnPoint = GameObject::Create("playerSpawnPoint")->transform();
            gc->coin = GameObject::Create("coin")->AddComponent<engine::Text>();
            gc->missionCompleteDialog = GameObject::Create("missionCompleteDialog");
            gc->missionCompleteDialog->SetActive(false);
            auto* player = GameObject::Create("Player");
            player->SetTag("Player");
            auto* box = player->AddComponent<engine::BoxCollider>();
            // The box reaches from the player's feet to 2 m above them. The tests that need a hit
            // place the feet at y = 0.5, so it spans 0.5 to 2.5 and the level ray at 1.5 meets its
            // middle.
            box->SetSize({0.8f, 2.0f, 0.8f});
            box->SetCenter({0.0f, 1.0f, 0.0f});
            player->AddComponent<kits::Health>()->health = 1000.0f;
            gc->player = player->transform();
        });
        engine::SceneManager::LoadSceneNow("Yard");
        Frame();
    }

    static game::MGameController& gc() { return *game::MGameController::Instance; }
    static engine::Transform& player() { return *gc().player; }
    static kits::Health& playerHealth() { return *player().gameObject()->GetComponent<kits::Health>(); }

    /// An enemy at `at` facing +z, its sight and gun 1.5 m up; no spread so every shot flies straight.
    MEnemyAI* Enemy(const Vector3& at = {}) {
        auto* go = GameObject::Create("Enemy");
        go->transform()->SetPosition(at);
        auto* ai = go->AddComponent<MEnemyAI>();
        ai->agent = go->AddComponent<engine::NavMeshAgent>();
        ai->anim = go->AddComponent<kits::Animator>();
        ai->spreadFactor = 0.0f;
        // Starts switched off, so finding it active later shows that a shot turned it on.
        ai->muzzleFlash = GameObject::Create("muzzleFlash", go->transform());
        ai->muzzleFlash->SetActive(false);
        auto* gun = GameObject::Create("shootPoint", go->transform())->transform();
        gun->SetLocalPosition({0.0f, 1.5f, 0.3f});
        ai->shootPoint = gun;
        auto* eye = GameObject::Create("sight", go->transform());
        eye->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
        // Overwritten by every call, so sight belongs to the enemy created last.
        sight = eye->AddComponent<MEnemyFOV>();
        sight->enemyAI = ai;
        return ai;
    }

    /// A route of waypoints at the given points (children of one group, started).
    WaypointGroup* Route(const std::vector<Vector3>& points) {
        auto* go = GameObject::Create("Route");
        for (const Vector3& p : points)
            GameObject::Create("wp", go->transform())->transform()->SetPosition(p);
        auto* group = go->AddComponent<WaypointGroup>();
        // This frame lets the group start and gather its children before the route is handed out.
        // Everything else in the scene also moves on by one frame.
        Frame();
        return group;
    }

    // The box is centred on `at`, so it extends half of `size` to either side.
    static GameObject* Wall(const Vector3& at, const Vector3& size) {
        auto* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(at);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
        return wall;
    }

    /// Runs frames until the enemy fires (or `limit` seconds pass); game seconds taken.
    static float UntilShot(MEnemyAI* ai, float limit) {
        // Counts from the shots already fired, so repeated calls wait for one new shot each.
        // Without a shot the result is at least `limit`, which is how a caller can tell a timeout.
        const int before = ai->shotsFired();
        const float start = Time::time();
        while (ai->shotsFired() == before && Time::time() - start < limit)
            Frame();
        return Time::time() - start;
    }

    MEnemyFOV* sight = nullptr;
};

using WaypointRoute = GameTest;

// Starts at index 0 and lists the indices visited after it. An open route of three reverses at
// both ends, a closed one wraps from 2 to 0, and a lone waypoint is its own successor.
TEST_F(WaypointRoute, OpenRoutesTurnBackAndClosedOnesLoop) {
    struct Case {
        bool closePath;
        int count;
        std::vector<int> walked;
    };
    const Case cases[] = {
        {false, 3, {1, 2, 1, 0, 1, 2, 1}},
        {true, 3, {1, 2, 0, 1, 2, 0}},
        {false, 2, {1, 0, 1, 0}},
        {true, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        auto* go = GameObject::Create("Route");
        for (int i = 0; i < c.count; ++i)
            GameObject::Create("wp", go->transform());
        auto* group = go->AddComponent<WaypointGroup>();
        group->Collect();
        // Carried from one Next call to the next as the direction of travel. On the open route
        // index 1 is followed by 2 on the way out but by 0 on the way back, so the index alone
        // cannot decide.
        bool backwards = false;
        int n = 0;
        std::vector<int> walked;
        for (size_t i = 0; i < c.walked.size(); ++i) {
            n = group->IndexOf(group->Next(n, c.closePath, backwards));
            walked.push_back(n);
        }
        EXPECT_EQ(walked, c.walked) << "closed=" << c.closePath << " count=" << c.count;
    }
}

// With the player tagged and no attack running, 70, 90 and 110 degrees are noticed while 45 and
// 135 are not, so the limits lie between those values. The Untagged rows stand for a ray that
// meets something other than the player: that starts a chase during an attack, at 10 degrees as
// well as at 90, and does nothing otherwise.
TEST_F(EnemyYard, SightNoticesOnlyAtItsSideAndChasesWhenTheLineBreaksWhileAttacking) {
    struct Case {
        float angle;  // of the player off the sight's forward, degrees
        const char* tag;
        bool attacking;
        bool attacks, chases;
    };
    const Case cases[] = {
        {0, "Player", false, false, false},    {45, "Player", false, false, false},
        {90, "Player", false, true, false},    {70, "CarPlayer", false, true, false},
        {110, "Player", false, true, false},   {135, "Player", false, false, false},
        {180, "Player", false, false, false},  {90, "Player", true, false, false},
        {90, "Untagged", false, false, false}, {90, "Untagged", true, false, true},
        {10, "Untagged", true, false, true},
    };
    MEnemyAI* ai = Enemy();
    sight->gameObject()->SetActive(false);  // only the looks below
    for (const Case& c : cases) {
        // Undoes what the previous case may have left behind: a turned body, a pending AttackDelay
        // or the attack flags.
        ai->transform()->SetRotation(engine::Quaternion::identity());
        ai->CancelInvoke();
        ai->anim->SetBool("Attack", false);
        ai->isAttacking = c.attacking;
        const float rad = c.angle * engine::Mathf::Deg2Rad;
        // Feet 0.5 m below the sight: the look aims 1 m above them, level with the eye.
        player().SetPosition(Vector3{std::sin(rad), 0.0f, std::cos(rad)} * 8.0f + Vector3{0, 0.5f, 0});
        player().gameObject()->SetTag(c.tag);
        Frame();
        // Cleared after the frame and just before the look, so a "Chase" entry can only come from
        // this Look.
        log.Clear();
        sight->Look();
        // A sighting only schedules the attack, so the pending call is what shows it was noticed.
        EXPECT_EQ(ai->IsInvoking("AttackDelay"), c.attacks) << c.angle << " " << c.tag << " " << c.attacking;
        EXPECT_EQ(log.Contains("Chase"), c.chases) << c.angle << " " << c.tag << " " << c.attacking;
    }
}

TEST_F(EnemyYard, FirstShotComesAboutTwoSecondsAfterTheSightingAndHurtsThePlayer) {
    MEnemyAI* ai = Enemy();
    player().SetPosition({6.0f, 0.5f, 0.0f});  // at its side
    const float health = playerHealth().HealthValue();
    Frame();
    sight->Look();
    // The enemy halts at once, but isAttacking stays false until the scheduled delay has passed.
    EXPECT_FALSE(ai->isAttacking);
    EXPECT_TRUE(ai->agent->isStopped());
    const float took = UntilShot(ai, 5.0f);
    EXPECT_GT(took, 2.0f);
    EXPECT_LT(took, 2.1f);
    EXPECT_EQ(ai->anim->GetInteger("AnimState"), 3);
    EXPECT_TRUE(ai->muzzleFlash->activeSelf());
    // UntilShot returns on the frame of the first shot, so exactly one hit and one bullet are
    // accounted for.
    EXPECT_FLOAT_EQ(playerHealth().HealthValue(), health - ai->damage);
    EXPECT_EQ(ai->bulletCount, ai->magazineSize - 1);
}

TEST_F(EnemyYard, AnEmptyMagazineReloadsAndTheNextShotFollowsMoreThanTheDelayAfter) {
    MEnemyAI* ai = Enemy();
    ai->magazineSize = ai->bulletCount = 3;
    ai->reloadTime = 1.5f;
    player().SetPosition({6.0f, 0.5f, 0.0f});
    Frame();
    ai->Attack();
    // Three shots empty the magazine of three, and the reload is already under way when the last
    // wait returns.
    for (int i = 0; i < 3; ++i)
        UntilShot(ai, 5.0f);
    EXPECT_TRUE(ai->isReloading);
    EXPECT_FALSE(ai->muzzleFlash->activeSelf());
    // Timed from the shot that emptied the magazine, as no frame runs in between. The next shot
    // therefore needs the 1.5 s reload plus shootDelay, and the refilled magazine then holds 3 - 1
    // = 2.
    const float gap = UntilShot(ai, 10.0f);
    EXPECT_GT(gap, ai->reloadTime + ai->shootDelay);
    EXPECT_LT(gap, ai->reloadTime + ai->shootDelay + 0.1f);
    EXPECT_EQ(ai->bulletCount, 2);
}

TEST_F(EnemyYard, AnAttackDuringAReloadOrAWatchLeavesTheEnemyAbleToFireAndWalk) {
    MEnemyAI* ai = Enemy();
    // With a single bullet the first shot starts the reload, giving a simple way to interrupt one.
    ai->magazineSize = ai->bulletCount = 1;
    player().SetPosition({6.0f, 0.5f, 0.0f});
    Frame();
    ai->Attack();
    UntilShot(ai, 5.0f);
    ASSERT_TRUE(ai->isReloading);
    ai->ChaseEnemey();
    ai->Attack();  // seen again mid-reload
    EXPECT_FALSE(ai->isReloading);
    // A reload cut short must not leave the gun blocked; a result below the limit means that a
    // shot was fired.
    EXPECT_LT(UntilShot(ai, 5.0f), 5.0f);

    MEnemyAI* watcher = Enemy({20.0f, 0.0f, 0.0f});
    watcher->stopAndWatchOnWaypoint = true;
    // The first waypoint is where the watcher already stands, so SetMe puts it on watch at once,
    // with no walk first.
    watcher->SetMe(Route({{20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 10.0f}}));
    ASSERT_TRUE(watcher->isStandingWatching);
    watcher->Attack();
    EXPECT_FALSE(watcher->isStandingWatching);
}

TEST_F(EnemyYard, PatrolWalksAnOpenRouteBackAndForth) {
    MEnemyAI* ai = Enemy();
    WaypointGroup* route = Route({{0, 0, 0}, {0, 0, 6}, {0, 0, 12}});
    ai->SetMe(route);
    std::vector<int> reached;
    // Samples the waypoint number every half second and records changes only, until five entries
    // or 80 seconds. A number held for less than half a second could be missed.
    for (float t = 0; t < 80.0f && reached.size() < 5; t += 0.5f) {
        Advance(0.5f);
        if (reached.empty() || reached.back() != ai->waypointNumber)
            reached.push_back(ai->waypointNumber);
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_EQ(ai->anim->GetInteger("AnimState"), 1);
}

TEST_F(EnemyYard, ABrokenSightLineSendsItRunningThenBackToItsRouteUnlessSeenAgain) {
    MEnemyAI* ai = Enemy();
    WaypointGroup* route = Route({{0, 0, -10}, {0, 0, -20}});
    ai->SetMe(route);
    player().SetPosition({6.0f, 0.5f, 0.0f});
    Frame();
    ai->Attack();
    Advance(1.1f);
    // The broken line leads to a chase only if an attack is already running, so the test must not
    // go on without it.
    ASSERT_TRUE(ai->isAttacking);
    player().SetPosition({8.0f, 0.5f, 3.0f});
    // The wall covers x from 2.75 to 3.25 and z from -10 to 10. The line from the enemy at the
    // origin to the player at (8, 3) crosses x = 3 at z = 1.125, well inside it.
    Wall({3.0f, 1.0f, 0.0f}, {0.5f, 4.0f, 20.0f});
    Frame();
    sight->Look();
    sight->gameObject()->SetActive(false);  // the rest is the chase and its end, unseen
    EXPECT_FALSE(ai->isAttacking);
    EXPECT_FALSE(ai->agent->isStopped());
    EXPECT_FLOAT_EQ(ai->agent->speed, ai->runSpeed);
    // The chase heads for the place where the player stood when the line broke.
    EXPECT_EQ(ai->agent->destination(), Vector3(8.0f, 0.5f, 3.0f));

    // Just past the ten seconds a chase lasts, after which the enemy walks to the first waypoint
    // again.
    Advance(10.2f);
    EXPECT_EQ(ai->curWayPoint.Get(), route->First());
    EXPECT_FLOAT_EQ(ai->agent->speed, ai->walkSpeed);
    EXPECT_EQ(ai->agent->destination(), route->First()->position());

    // Seen again inside the ten seconds: it keeps fighting and does not go back.
    ai->ChaseEnemey();
    Advance(3.0f);
    ai->Attack();
    // Three seconds of chase plus these ten pass the ten-second mark, so a return left pending by
    // the chase would show up here.
    Advance(10.0f);
    EXPECT_TRUE(ai->isAttacking);
    EXPECT_TRUE(ai->agent->isStopped());
}

TEST_F(EnemyYard, AnEnemyWithoutARouteFightsAndStaysPutAfterItsChase) {
    MEnemyAI* ai = Enemy();
    sight->gameObject()->SetActive(false);
    player().SetPosition({6.0f, 0.5f, 0.0f});
    Frame();
    ai->Attack();
    Advance(1.1f);
    ai->ChaseEnemey();
    // Outlasts the chase. With no route there is no waypoint to return to, so the enemy must end
    // idle, and its position is compared over five more seconds.
    Advance(11.0f);
    EXPECT_EQ(ai->curWayPoint.Get(), nullptr);
    EXPECT_FALSE(ai->isAttacking);
    const Vector3 at = ai->transform()->position();
    Advance(5.0f);
    EXPECT_EQ(ai->transform()->position(), at);
}

// Repeated Dead calls on one enemy stand in for several kills. The first has no mission and is not
// counted; then two enemy kills and one target kill make the total of 3. Completion clears the
// mission type and the count, so the last call adds nothing.
TEST_F(EnemyYard, SquadKillsCountOnlyInASquadMissionAndCompleteOnTheLast) {
    MEnemyAI* ai = Enemy();
    auto& gm = game::MGameManager::Instance();
    ai->Dead();
    EXPECT_EQ(gm.SarvikKilledCount, 0);
    gm.MissionType = "MOfficersDealer";
    gm.TotalSarvikToKill = 3;
    ai->Dead();
    ai->Dead();
    EXPECT_FALSE(gc().missionCompleteDialog->activeSelf());
    auto* target = GameObject::Create("Target")->AddComponent<MTargetEnemeyAI>();
    target->Dead();
    EXPECT_TRUE(gc().missionCompleteDialog->activeSelf());
    EXPECT_EQ(gm.MissionType, "");
    ai->Dead();
    EXPECT_EQ(gm.SarvikKilledCount, 0);
}

TEST_F(EnemyYard, FailureAndRestartDestroyEnemiesButNotTargetsNorAStoryLevelsMen) {
    MEnemyAI* first = Enemy();
    MEnemyAI* second = Enemy({5, 0, 0});
    MEnemyAI* story = Enemy({-5, 0, 0});
    // The flag is set while the object is off, so the enemy is already marked as a story enemy
    // when it is enabled again.
    story->gameObject()->SetActive(false);
    story->storyEnemy = true;
    story->gameObject()->SetActive(true);
    auto* target = GameObject::Create("Target")->AddComponent<MTargetEnemeyAI>();
    // A Ref reads as null once its object is destroyed, so it can be checked after the frame,
    // unlike the plain pointers.
    engine::Ref<MEnemyAI> a = first, b = second;
    game::DeadDialog::OnMissionFailed.Raise();
    Frame();
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.Get(), nullptr);
    game::MPauseDialog::OnMissionRestart.Raise();  // nobody left to destroy
    EXPECT_TRUE(target->isActiveAndEnabled());
    EXPECT_TRUE(story->isActiveAndEnabled()) << "his level can still be won";
}

// The sight stays active here and does its own looking as time advances. Having a route is not
// enough to move the target: it stays without a path while the player is straight ahead, and also
// while he is at its side tagged CarPlayer, which an ordinary enemy would notice.
TEST_F(EnemyYard, ATargetStandsUntilSeenOnceThenRunsItsRouteForGood) {
    auto* go = GameObject::Create("Target");
    auto* target = go->AddComponent<MTargetEnemeyAI>();
    target->agent = go->AddComponent<engine::NavMeshAgent>();
    target->anim = go->AddComponent<kits::Animator>();
    target->standWatch = true;
    auto* eye = GameObject::Create("sight", go->transform());
    eye->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto* fov = eye->AddComponent<TargetFOV>();
    fov->enemyAI = target;
    target->SetMe(Route({{0, 0, 0}, {0, 0, 20}}));
    player().SetPosition({0.0f, 0.5f, 8.0f});  // straight ahead: not noticed
    Advance(3.0f);
    EXPECT_FALSE(target->isPatroling);
    EXPECT_FALSE(target->agent->hasPath());

    player().gameObject()->SetTag("CarPlayer");  // a target notices only a player on foot
    player().SetPosition({8.0f, 0.5f, 0.0f});
    Advance(2.0f);
    EXPECT_FALSE(target->isPatroling);

    player().gameObject()->SetTag("Player");
    // The player has not moved since the last check, so the changed tag alone sets the target
    // running.
    Advance(1.1f);
    EXPECT_TRUE(target->isPatroling);
    EXPECT_FLOAT_EQ(target->agent->speed, target->runSpeed);
    EXPECT_FLOAT_EQ(target->anim->GetFloat("Speed"), target->runSpeed);
    // Half a minute later the target must still be running, with no drop back to a walk or to
    // standing watch.
    Advance(30.0f);
    EXPECT_FLOAT_EQ(target->agent->speed, target->runSpeed);
    EXPECT_TRUE(log.Contains("Spee"));
}

}  // namespace
