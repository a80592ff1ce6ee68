/*
 * Drives real cars into standing figures and checks damage, kill count, police timer, cries and
 * the way a hit driver gets back to his pool. A helper builds the figure with a tag, a capsule and
 * 250 health; each hit then needs a boarded car, a running engine and the throttle held long
 * enough to reach it. The game controller keeps its counters and its timer from case to case, so
 * expectations are differences or take earlier kills into account.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/physics/CapsuleCollider.h"
#include "tests/player_vehicles/DriveTestWorld.h"

namespace drivetest {
namespace {

using content::CarKind;

/// Someone standing in the road, `distance` ahead of a car at `carAt`.
GameObject* Standing(const std::string& tag, const Vector3& carAt, float distance) {
    auto* go = GameObject::Create(tag + " in the road");
    // Kept inactive until tag, collider and health are in place, so no component becomes active on
    // a half-built figure.
    go->SetActive(false);
    go->SetTag(tag);
    go->transform()->SetPosition({carAt.x, 0.0f, carAt.z + distance});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    // Half of the 1.8 height as the centre puts the lower end of the capsule on the ground.
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.4f);
    go->AddComponent<kits::Health>()->health = 250.0f;
    go->SetActive(true);
    return go;
}

TEST_F(DriveTest, ACarHitDealsOneHundredAndStartsThePoliceTimerByTheTagOfWhatItHits) {
    struct Case {
        const char* tag;
        bool policeTimer;
        const char* cry;  // null: no cry
    };
    const Case cases[] = {
        {"Pedestrain", true, "MenDie"},  {"FemalePedestrain", true, "WomenDie"},
        {"TDriverMale", true, "MenDie"}, {"Enemy", false, "MenDie"},
        {"Vehicle", false, nullptr},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const Vector3 at{x += 30, 0.65f, 0};
        VKTDriveSource* car = SpawnCar({.kind = CarKind::Player}, at);
        ASSERT_TRUE(Board(car));
        Advance(1.1f);  // the engine runs
        GameObject* victim = Standing(c.tag, car->transform()->position(), 14.0f);
        const int kills = gc->normalPeopleKilled;
        const int men = Played("MenDie"), women = Played("WomenDie");
        Hold(1.0f, 0.0f, 3.5f);
        EXPECT_GE(car->m_CarController->crashCount, 1) << "it did hit";
        // One hit takes 250 down to 150. Getting 150 and not 50 also shows that one run into the
        // victim is charged once.
        EXPECT_FLOAT_EQ(victim->GetComponent<kits::Health>()->HealthValue(), c.cry ? 150.0f : 250.0f);
        EXPECT_EQ(gc->normalPeopleKilled - kills, c.policeTimer ? 1 : 0);
        // Nothing stops the timer between cases, so once a pedestrian has been killed it is still
        // running for Enemy and Vehicle, which do not start it.
        EXPECT_EQ(gc->isPoliceTimerRunning, c.policeTimer || kills > 0);
        EXPECT_EQ(Played("MenDie") - men, c.cry && std::string(c.cry) == "MenDie" ? 1 : 0);
        EXPECT_EQ(Played("WomenDie") - women, c.cry && std::string(c.cry) == "WomenDie" ? 1 : 0);
        ASSERT_TRUE(Leave());
        Object::Destroy(victim);
    }
}

TEST_F(DriveTest, AHitTrafficDriverGoesBackToHisPoolOnlyThroughHisOwnDisable) {
    VKTDriveSource* car = SpawnCar({.kind = CarKind::Player}, {0, 0.65f, 0});
    ASSERT_TRUE(Board(car));
    Advance(1.1f);
    GameObject* driver = Standing("TDriverMale", car->transform()->position(), 14.0f);
    driver->AddComponent<game::MTrafficDriver>();  // thrown out of his car just now
    Hold(1.0f, 0.0f, 3.5f);
    ASSERT_FLOAT_EQ(driver->GetComponent<kits::Health>()->HealthValue(), 150.0f);
    EXPECT_TRUE(driver->activeSelf());
    EXPECT_NE(driver->transform()->parent(), gc->trafficDriverPool.Get()) << "not pooled while still active";
    EXPECT_EQ(gc->trafficDriverPool->childCount(), 0);
    // The 3.5 s of driving and these 10 s make 13.5 s, just past his own thirteen.
    Advance(10.0f);  // his disable, 13 s after he was thrown out
    EXPECT_FALSE(driver->activeSelf());
    EXPECT_EQ(driver->transform()->parent(), gc->trafficDriverPool.Get());
}

}  // namespace
}  // namespace drivetest
