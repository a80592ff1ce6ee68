/*
 * Checks what a car driver and a bike rider do once their component is enabled: they leave the
 * vehicle, run away and end up inactive under their pool again. Each sequence test takes an
 * occupant, enables it, then steps the simulated clock to just before and just after each expected
 * change. Two more tests ask for the run-off point alone, with no traffic running. Sounds or the
 * log are cleared right before enabling wherever they are checked, so that nothing from the start
 * of the traffic is counted.
 */
#include <string>

#include "content/OpenWorldTraffic.h"
#include "missions_npc/BikeTrafficDriver.h"
#include "missions_npc/MTrafficDriver.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "player_vehicles/WLNDriveSource.h"
#include "tests/missions_npc/TrafficWorld.h"

using namespace engine;
using game::BikeTrafficDriver;
using game::MTrafficDriver;

namespace {

class Occupants : public TrafficWorld {
protected:
    /// Seats the first idle occupant of `pool` in `vehicle`, as a drive source does when the
    /// vehicle is enabled.
    static GameObject* SeatFrom(Transform* pool, GameObject* vehicle) {
        // The vehicle must have a child of this name, since its children are read straight away.
        Transform* seat = vehicle->transform()->Find("trafficDriverLocation");
        // A car's drive source has seated an occupant already when the car was enabled.
        for (Transform* child : seat->children()) {
            if (child->gameObject()->GetComponent<MTrafficDriver>())
                return child->gameObject();
        }
        // The pool must still hold a child at this point. The pose is set before the occupant is
        // attached and activation comes last, so it wakes already in its place under the seat.
        Transform* occupant = pool->GetChild(0);
        occupant->SetParent(nullptr);
        occupant->SetPositionAndRotation(seat->position(), seat->rotation());
        occupant->SetParent(seat);
        occupant->gameObject()->SetActive(true);
        return occupant->gameObject();
    }
    // Searching backwards from position 0 can match only at the very start, so this counts clips
    // whose names begin with the prefix, not those that merely contain it.
    static int Cries(const std::string& prefix) {
        int n = 0;
        for (const AudioEvent& e : AudioLog::Events())
            n += e.source == "hitAudioSource" && e.kind == AudioEventKind::Play &&
                 e.clip.rfind(prefix, 0) == 0;
        return n;
    }
    // Compares the direct parent only; an occupant nested deeper under the pool would not count.
    static bool Has(GameObject* go, Transform* pool) { return go->transform()->parent() == pool; }
};

// The steps add up to 0.95, 1.05, 2.95, 3.05, 12.95 and 13.05 seconds after enabling. Each pair
// brackets one change, so a delay that is off by more than about 0.05 s fails.
TEST_F(Occupants, AThrownOutDriverScreamsAtOneSecondRunsAtThreeAndIsPooledAtThirteen) {
    UntilTrafficRuns();
    GameObject* car = Driving(content::TrafficTemplateNames::kSedan);
    ASSERT_NE(car, nullptr);
    GameObject* driver = SeatFrom(gc().trafficDriverPool, car);
    auto* occupant = driver->GetComponent<MTrafficDriver>();
    // The cry expected below depends on this flag, so the test stops here if the seated driver has
    // the other value.
    ASSERT_TRUE(occupant->isMaleGender);
    AudioLog::Clear();

    occupant->SetEnabled(true);
    // No time has passed since SetEnabled, so leaving the seat and setting the trigger must both
    // happen inside that call.
    EXPECT_EQ(driver->transform()->parent(), nullptr);
    EXPECT_EQ(driver->GetComponent<kits::Animator>()->lastTrigger(), "Exit");

    Advance(0.95f);
    EXPECT_EQ(Cries("Man"), 0);
    EXPECT_FALSE(occupant->agent->enabled());
    EXPECT_FALSE(occupant->colliders[0]->enabled());

    Advance(0.1f);
    EXPECT_EQ(Cries("Man"), 1);
    EXPECT_TRUE(occupant->agent->enabled());
    for (auto& collider : occupant->colliders)
        EXPECT_TRUE(collider->enabled());

    Advance(1.9f);
    EXPECT_EQ(driver->GetComponent<Rigidbody>(), nullptr);
    // The agent has been on since the first second but gets its path only with the run, at three
    // seconds.
    EXPECT_FALSE(occupant->agent->hasPath());

    Advance(0.1f);
    EXPECT_NE(occupant->rigid.Get(), nullptr);
    EXPECT_TRUE(driver->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_FLOAT_EQ(occupant->agent->speed, 1.0f);
    EXPECT_TRUE(occupant->agent->hasPath());
    EXPECT_EQ(occupant->agent->destination(), occupant->dest);
    // Kept from the start of the run: a smaller value 9.9 s later shows that the driver really
    // covers ground and does not just own a path.
    const float before = occupant->agent->remainingDistance();

    Advance(9.9f);
    EXPECT_TRUE(driver->activeSelf());
    EXPECT_LT(occupant->agent->remainingDistance(), before);

    Advance(0.1f);
    EXPECT_FALSE(driver->activeSelf());
    EXPECT_FALSE(occupant->enabled());
    EXPECT_TRUE(Has(driver, gc().trafficDriverPool));
    // SeatFrom takes pooled occupants as they are, so the return must undo the run: trigger back
    // to Driver, capsule off and body removed.
    EXPECT_EQ(driver->GetComponent<kits::Animator>()->lastTrigger(), "Driver");
    EXPECT_FALSE(driver->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_EQ(driver->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(Cries("Man"), 1);
}

TEST_F(Occupants, AWomanScreamsWithTheWomensCry) {
    UntilTrafficRuns();
    GameObject* driver = SeatFrom(gc().trafficDriverPool, Driving(content::TrafficTemplateNames::kVan));
    auto* occupant = driver->GetComponent<MTrafficDriver>();
    // Set by hand before enabling, so the result does not depend on which driver was seated.
    occupant->isMaleGender = false;
    AudioLog::Clear();
    occupant->SetEnabled(true);
    Advance(1.1f);
    EXPECT_EQ(Cries("Woman"), 1);
    EXPECT_EQ(Cries("Man"), 0);
}

// Left follows from the yaw. At yaw 0 it is -x, so 50 from x = 10 gives -40. At yaw 90 it is +z,
// so z = 80 would become 130, and the nearest edge at 100 is expected instead. Around (5000, 0,
// 5000) nothing walkable is near, which gives the origin.
TEST_F(Occupants, TheRunOffPointIsTheWalkableSpotToTheLeftOrTheWorldOrigin) {
    struct Case {
        const char* where;
        Vector3 at;
        float yaw;
        Vector3 expected;
    };
    // The city's walkable surface spans -100..100 on x and z at height 0, less a person's width and a cell at
    // its edge.
    for (const Case& c : {Case{"facing north mid-city", {10, 0, 10}, 0.0f, {-40, 0, 10}},
                          Case{"facing east near the edge", {90, 0, 80}, 90.0f, {90, 0, 100}},
                          Case{"far off the city", {5000, 0, 5000}, 0.0f, Vector3::zero()}}) {
        SCOPED_TRACE(c.where);
        // The driver stays in its pool and is not enabled here; the query has to work from its
        // position and rotation.
        GameObject* driver = gc().trafficDriverPool->GetChild(0)->gameObject();
        driver->transform()->SetPositionAndRotation(c.at, Quaternion::Euler(0, c.yaw, 0));
        EXPECT_LT(Vector3::Distance(driver->GetComponent<MTrafficDriver>()->RandomNavmeshLocation(50.0f),
                                    c.expected),
                  1.25f);
    }
}

// The rider has no waiting phase like the car driver's: he leaves inside SetEnabled and runs one
// frame later. The steps of 9.9 and 0.15 s then bracket the return at ten seconds.
TEST_F(Occupants, AThrownOffBikeRiderStepsBesideTheBikeRunsFromTheNextFrameAndIsPooledTenSecondsLater) {
    UntilTrafficRuns();
    GameObject* bike = Driving(content::TrafficTemplateNames::kBike);
    ASSERT_NE(bike, nullptr);
    // A traffic bike seats its rider itself when it is placed.
    auto* source = bike->GetComponent<game::WLNDriveSource>();
    ASSERT_NE(source, nullptr);
    GameObject* rider = source->tDriver ? source->tDriver.Get() : SeatFrom(gc().bikeTrafficDriverPool, bike);
    ASSERT_NE(rider, nullptr);
    auto* driver = rider->GetComponent<BikeTrafficDriver>();
    // Read before enabling and compared without a frame in between, so the bike cannot have moved
    // on and exact equality is fair.
    const Vector3 start = bike->transform()->Find("trafficDriverLocation/AbilityStartLocation")->position();
    log.Clear();

    driver->SetEnabled(true);
    EXPECT_TRUE(log.Contains("trafficDriverLocation"));
    EXPECT_EQ(rider->transform()->position(), start);
    EXPECT_EQ(rider->transform()->parent(), nullptr);
    EXPECT_EQ(rider->GetComponent<kits::Animator>()->lastTrigger(), "Exit");
    EXPECT_EQ(driver->rigid.Get(), nullptr);

    Frame();
    EXPECT_NE(driver->rigid.Get(), nullptr);
    EXPECT_TRUE(rider->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(driver->agent->enabled());
    EXPECT_FLOAT_EQ(driver->agent->speed, 5.0f);
    EXPECT_EQ(driver->agent->destination(), driver->dest);

    Advance(9.9f);
    EXPECT_TRUE(rider->activeSelf());
    Advance(0.15f);
    EXPECT_FALSE(rider->activeSelf());
    EXPECT_FALSE(driver->enabled());
    EXPECT_TRUE(Has(rider, gc().bikeTrafficDriverPool));
    EXPECT_EQ(rider->GetComponent<kits::Animator>()->lastTrigger(), "Driver");
}

TEST_F(Occupants, ABikeRiderWithoutABikeOrAStartSpotRunsFromWhereHeStands) {
    struct Case {
        const char* what;
        bool parent;
    };
    for (const Case& c : {Case{"no parent", false}, Case{"parent without AbilityStartLocation", true}}) {
        SCOPED_TRACE(c.what);
        // The first case ends with the rider back in the pool, so there is a rider to take for the
        // second.
        Transform* rider = gc().bikeTrafficDriverPool->GetChild(0);
        rider->SetParent(c.parent ? GameObject::Create("Bench")->transform() : nullptr);
        rider->SetPosition({20, 0, 20});
        rider->gameObject()->SetActive(true);
        rider->GetComponent<BikeTrafficDriver>()->SetEnabled(true);
        EXPECT_EQ(rider->position(), Vector3(20, 0, 20));
        EXPECT_EQ(rider->parent(), nullptr);
        Advance(10.2f);
        EXPECT_FALSE(rider->gameObject()->activeSelf());
        EXPECT_TRUE(Has(rider->gameObject(), gc().bikeTrafficDriverPool));
    }
}

TEST_F(Occupants, TheBikeRidersRunOffSpotIsAlways350ToTheLeft) {
    Transform* rider = gc().bikeTrafficDriverPool->GetChild(0);
    rider->SetPositionAndRotation({0, 0, 0}, Quaternion::Euler(0, 0, 0));
    auto* driver = rider->GetComponent<BikeTrafficDriver>();
    // 350 to the left is x = -350: the walkable edge by x = -100 lies about 250 away.
    EXPECT_LT(Vector3::Distance(driver->RandomNavmeshLocation(350.0f), Vector3(-100, 0, 0)), 1.25f);
    // The argument does not set how far left the point lies, only how far from it a walkable spot
    // may be. The edge is 250 away: inside 350, but outside 50, so this call falls back to the
    // origin.
    EXPECT_EQ(driver->RandomNavmeshLocation(50.0f), Vector3::zero());
}

}  // namespace
