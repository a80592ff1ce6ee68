/*
 * Checks when a police car busts the player, how that raises the controller's isBusting flag, and
 * how the flag fills and drains the busted bar. The fixture builds the police content around a
 * drive world and activates a controller that spawns no cars; a test boards a vehicle, places
 * police cars with PoliceAt and either asks a car through BustsPlayer or runs frames and reads the
 * flag and the bar. PoliceAt measures from where the player is at that moment, so board first.
 */
#include <vector>

#include "content/PlayerVehicleContent.h"
#include "content/PoliceContent.h"
#include "content/VehicleContent.h"
#include "missions_npc/A_Busted.h"
#include "missions_npc/A_MPoliceController.h"
#include "missions_npc/MPoliceCar.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "tests/player_vehicles/DriveTestWorld.h"

// Busting: the police bust a player who drives slowly near them. The boarding world of the drive
// tests with the game's police content; police cars are placed by hand beside the player and
// tested while they wait to hunt (they bust from the moment they appear).

namespace drivetest {
namespace {

using game::A_MPoliceController;
using game::MPoliceCar;

class Busting : public DriveTest {
protected:
    // Order matters here: bustedObj has to exist before the police are built, because the bar is
    // then read from a component on it, and the controller is activated last, once stars and mask
    // are set.
    Busting() {
        content::RegisterVehicleContent();
        content::RegisterPlayerVehicleContent();
        content::RegisterPoliceContent();
        gc->bustedObj = GameObject::Create("bustedObj");
        gc->bustedObj->SetActive(false);
        content::BuildOpenWorldPolice(*gc, nullptr);
        bar = gc->bustedObj->GetComponent<game::A_Busted>()->bustedBar;
        police = gc->policeController->GetComponent<A_MPoliceController>();
        police->UpdateStars(1);
        police->ignoreMask = 0;  // no cars of its own: the tests place theirs
        gc->policeController->SetActive(true);
    }

    /// A police car `metres` ahead (+z) of the player, counted by the controller.
    MPoliceCar* PoliceAt(float metres) {
        // A negative distance puts the car behind the player.
        const Vector3 at = character()->position() + Vector3(0.0f, 0.65f, metres);
        GameObject* car = Object::Instantiate(police->policeCars[0], at, Quaternion::Euler(0, 90, 0));
        police->activePoliceCars.emplace_back(car);
        return car->GetComponent<MPoliceCar>();
    }
    // Destroys the cars and empties the test's own list; the controller's activePoliceCars is not
    // touched here.
    static void Clear(std::vector<MPoliceCar*>& cars) {
        for (MPoliceCar* car : cars)
            Object::Destroy(car->gameObject());
        cars.clear();
    }

    A_MPoliceController* police;
    engine::Ref<engine::Image> bar;
};

// One row of the table: distance to the police car, speed of the player's vehicle in m/s, and the
// expected verdict.
struct BustCase {
    float metres;
    float speed;
    bool busted;
};

class BustingCases : public Busting, public testing::WithParamInterface<BustCase> {};

TEST_P(BustingCases, NearAndSlowIsBusted) {
    const BustCase c = GetParam();
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player}, {0, 0.65f, -10}, 90.0f);
    ASSERT_TRUE(Board(car));
    MPoliceCar* cop = PoliceAt(c.metres);
    // The speed is set right before the question, with no frame in between, so friction or physics
    // cannot change it.
    car->rigid->SetVelocity({c.speed, 0.0f, 0.0f});
    EXPECT_EQ(cop->BustsPlayer(), c.busted) << c.metres << " m at " << c.speed << " m/s";
}

// Both limits are exclusive: 19.9 m busts and 20 m does not, 29.9 m/s busts and 30 m/s does not.
// Standing still does not help a car 10 m away to miss, nor one 40 m away to bust.
INSTANTIATE_TEST_SUITE_P(Table, BustingCases,
                         testing::Values(BustCase{10.0f, 0.0f, true}, BustCase{10.0f, 29.9f, true},
                                         BustCase{10.0f, 30.0f, false}, BustCase{19.9f, 5.0f, true},
                                         BustCase{20.0f, 5.0f, false}, BustCase{40.0f, 0.0f, false}));

TEST_F(Busting, OneNearCarBustsWhicheverCarUpdatesLast) {
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player}, {0, 0.65f, -10}, 90.0f);
    ASSERT_TRUE(Board(car));
    std::vector<MPoliceCar*> cars;
    // The far car at 35 m does not bust by itself. Creating the pair in both orders shows that its
    // "no" cannot wipe out the near car's "yes".
    for (bool nearFirst : {true, false}) {
        if (nearFirst) {
            cars.push_back(PoliceAt(8.0f));
            cars.push_back(PoliceAt(-35.0f));
        } else {
            cars.push_back(PoliceAt(-35.0f));
            cars.push_back(PoliceAt(8.0f));
        }
        Frame();
        EXPECT_TRUE(gc->isBusting) << (nearFirst ? "near car first" : "far car first");
        EXPECT_TRUE(gc->bustedObj->activeSelf());
        Clear(cars);
        // Two frames, so that the destruction is done and the flag is worked out again without the
        // cars.
        Frame();
        Frame();
        EXPECT_FALSE(gc->isBusting) << "no car near: cleared";
    }
}

TEST_F(Busting, TheTestReadsTheVehicleHeDrivesNowNotTheOneHeSatInBefore) {
    VKTDriveSource* first = SpawnCar({.kind = content::CarKind::Player}, {0, 0.65f, -10}, 90.0f);
    ASSERT_TRUE(Board(first));
    MPoliceCar* cop = PoliceAt(12.0f);
    ASSERT_TRUE(Leave());
    VKTDriveSource* second = SpawnCar({.kind = content::CarKind::Player}, {-8, 0.65f, -4}, 90.0f);
    ASSERT_TRUE(Board(second));
    // The player has moved to another vehicle, so the police car is set 12 m from him again;
    // distance then allows a bust and speed alone decides.
    cop->transform()->SetPosition(character()->position() + Vector3(0.0f, 0.65f, 12.0f));
    // The first car stands still, so a body remembered from it would give a bust; 40 m/s in the
    // second must not.
    second->rigid->SetVelocity({40.0f, 0.0f, 0.0f});
    EXPECT_FALSE(cop->BustsPlayer()) << "fast in the car he drives, though the first one stands";
    second->rigid->SetVelocity({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(cop->BustsPlayer());
    EXPECT_EQ(cop->playerRigidbody.Get(), second->rigid.Get());
}

TEST_F(Busting, GettingOutClearsTheFlagAndTheBarDrainsAndHides) {
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player}, {0, 0.65f, -10}, 90.0f);
    ASSERT_TRUE(Board(car));
    PoliceAt(10.0f);
    Advance(0.3f);
    ASSERT_TRUE(gc->isBusting);
    ASSERT_TRUE(gc->bustedObj->activeSelf());
    const float bustedSpeed = gc->bustedObj->GetComponent<game::A_Busted>()->bustedSpeed;
    // The bar gains bustedSpeed per second, so 0.3 s give 0.3 times that value.
    EXPECT_NEAR(bar->fillAmount(), 0.3f * bustedSpeed, 0.02f);
    Advance(6.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f) << "full, and no further";

    ASSERT_TRUE(Leave());
    Frame();
    EXPECT_FALSE(gc->isBusting) << "on foot nobody busts him";
    // Read only now, because the bar may already have lost something while he was getting out.
    const float left = bar->fillAmount();
    ASSERT_GT(left, 0.5f);
    // Draining runs at the filling rate, so the bar needs left / bustedSpeed seconds. This stops
    // 0.3 s short of empty; the 0.6 s below go 0.3 s past it.
    Advance(left / bustedSpeed - 0.3f);
    EXPECT_TRUE(gc->bustedObj->activeSelf());
    EXPECT_GT(bar->fillAmount(), 0.0f);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f) << "empty, not below";
    EXPECT_FALSE(gc->bustedObj->activeSelf()) << "an empty bar hides";
}

TEST_F(Busting, TheEndOfTheWantedLevelClearsTheFlag) {
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player}, {0, 0.65f, -10}, 90.0f);
    ASSERT_TRUE(Board(car));
    PoliceAt(10.0f);
    Frame();
    ASSERT_TRUE(gc->isBusting);
    // No frame follows: switching the controller off has to clear the flag at once.
    gc->policeController->SetActive(false);
    EXPECT_FALSE(gc->isBusting);
}

}  // namespace
}  // namespace drivetest
