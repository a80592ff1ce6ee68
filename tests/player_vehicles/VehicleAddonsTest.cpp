/*
 * Checks four vehicle add-ons through the objects they show, the log lines they write and the way
 * bodies move. One base fixture registers the content, wires a fuel system under the car screen
 * and can board a fresh car; the ramp and garage fixtures extend it with their own component and
 * panels. The hover tests need no player or car, so they stand on a plain game world with a small
 * slab of ground. Components are wired by hand in the constructors, base first, and the tests then
 * alternate between one action and a stretch of simulated time.
 */
#include <cmath>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/VehicleAddonsContent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/kits/Health.h"
#include "platform/kits/PlayableDirector.h"
#include "platform/kits/TouchInput.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "player_vehicles/FuelSystem.h"
#include "player_vehicles/GarageTrigger.h"
#include "player_vehicles/RampSpawner.h"
#include "player_vehicles/hover.h"
#include "tests/player_vehicles/DriveTestWorld.h"

// The vehicle add-ons on the boarding test world: the car screen's fuel gauge and refill panel,
// the ramp button, the garage's trigger, and the hover body on its own small ground.

namespace {

using namespace engine;
using drivetest::DriveTest;
using game::VKTDriveSource;

class VehicleAddons : public DriveTest {
protected:
    // Registers layers and content before anything else, because the ramp fixture's constructor,
    // which runs after this one, loads its template from the registered resources.
    VehicleAddons() {
        content::RegisterLayers();
        content::RegisterVehicleAddonsContent();
        // The holder hangs under the car screen's object, so gauge and panel can be seen only
        // while that screen is active.
        auto* holder = GameObject::Create("FuelSystem", gc->carController->transform());
        gauge = Hidden("FuelSytem", holder);
        panel = Hidden("FuelPanel", holder);
        fuel = holder->AddComponent<game::FuelSystem>();
        fuel->FuelSytem = gauge;
        fuel->fuelImage = GameObject::Create("fuelImage", gauge->transform())->AddComponent<Image>();
        fuel->FuelPanel = panel;
        auto* toast = GameObject::Create("AdNotAvailableToast");
        toast->SetActive(false);
        ads->AdNotAvailableToast = toast;
    }

    /// A boarded car of the player's kind, its engine running.
    kits::VKT_CarControllerV3* DriveACar(bool fuelled = true) {
        // Each in its own place along the row, clear of the ones before.
        VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player}, {8.0f * cars++, 0.65f, 10});
        // Set before boarding, so that the car screen opens with the fuel option already decided.
        car->m_CarController->useFuelConsumption = fuelled;
        EXPECT_TRUE(Board(car));
        Advance(1.5f);  // the interstitial on seating and the engine's start
        EXPECT_TRUE(car->m_CarController->engineRunning);
        return car->m_CarController;
    }
    static void SetCoins(int coins) { PlayerPrefs::SetInt("coins", coins); }
    static int Coins() { return PlayerPrefs::GetInt("coins"); }

    // Number of cars made by DriveACar so far, used as the place in the row: x is 0, 8, 16 and so
    // on.
    int cars = 0;
    GameObject* gauge = nullptr;
    GameObject* panel = nullptr;
    game::FuelSystem* fuel = nullptr;
};

// --- fuel --------------------------------------------------------------------------------------

TEST_F(VehicleAddons, TheGaugeAndTheEmptyTankPanelShowOnlyForAVehicleThatBurnsFuel) {
    // Both passes take the same steps, and the flag itself is the expected visibility. The car
    // without the fuel option shows that an empty tank alone opens nothing.
    for (bool fuelled : {true, false}) {
        SCOPED_TRACE(fuelled ? "burns fuel" : "no fuel option");
        kits::VKT_CarControllerV3* car = DriveACar(fuelled);
        EXPECT_EQ(gauge->activeSelf(), fuelled);
        car->fuelTank = 25.0f;
        Frame();
        if (fuelled) {
            // The filler shows the share of the tank's own capacity: 25 in a tank of 100 reads
            // 0.25.
            EXPECT_FLOAT_EQ(fuel->fuelImage->fillAmount(), 25.0f / car->fuelTankCapacity);
        }
        // Little enough to burn off during the Hold, so a fuelled engine stops through its own
        // consumption and not because the test emptied the tank.
        car->fuelTank = 0.3f;
        Hold(1.0f, 0.0f, 1.0f);
        EXPECT_EQ(panel->activeSelf(), fuelled);
        EXPECT_EQ(car->engineRunning, !fuelled) << "the engine dies with the tank";
        // Forces the tank to zero for both cars. Without consumption the level above may never
        // have fallen, and the panel must stay hidden even now.
        car->fuelTank = 0.0f;
        Frame();
        EXPECT_EQ(panel->activeSelf(), fuelled);
        ASSERT_TRUE(Leave());
    }
}

TEST_F(VehicleAddons, TheUnansweredPanelGoesWithTheCarAndAnEmptyTankAsksAgain) {
    kits::VKT_CarControllerV3* car = DriveACar();
    car->fuelTank = 0.0f;
    Frame();
    ASSERT_TRUE(panel->activeSelf());
    ASSERT_TRUE(Leave());
    EXPECT_FALSE(panel->activeSelf());

    // A second car with an untouched tank, boarded while the first still stands empty, shows that
    // the panel follows the car being driven.
    kits::VKT_CarControllerV3* full = DriveACar();
    Advance(0.5f);
    EXPECT_FALSE(panel->activeSelf()) << "not over another car's full tank";
    ASSERT_TRUE(Leave());

    // The first car's tank was left at zero, so boarding it again must bring the question back
    // within a frame.
    ASSERT_TRUE(Board(car->GetComponent<VKTDriveSource>()));
    Frame();
    EXPECT_TRUE(panel->activeSelf()) << "still empty: asked again";
    EXPECT_GT(full->fuelTank, 99.0f);
}

TEST_F(VehicleAddons, TheCoinRefillTakes500AndFillsTo100WhateverTheTankHolds) {
    // Here left is the number of coins expected afterwards; it equals coins when the refill is
    // refused, so a refusal must cost nothing.
    struct Case {
        const char* name;
        int coins;
        float capacity;
        bool refilled;
        int left;
    };
    const Case cases[] = {
        {"short of the price", 499, 100.0f, false, 499},
        {"exactly the price", 500, 100.0f, true, 0},
        {"plenty", 5000, 100.0f, true, 4500},
        {"a small tank", 800, 60.0f, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kits::VKT_CarControllerV3* car = DriveACar();
        // Changed after boarding. In the small-tank case the refill puts 100 into a capacity of 60
        // while the filler still reads 1.0, so the amount is fixed and not scaled to the tank.
        car->fuelTankCapacity = c.capacity;
        car->fuelTank = 0.0f;
        Advance(0.1f);
        ASSERT_TRUE(panel->activeSelf());
        SetCoins(c.coins);
        // The first case logs the refusal. Without clearing, that line would still be found in the
        // later cases, which expect none.
        log.Clear();
        fuel->RefillWithCoins();
        // Checked before any frame runs: payment, fuel and panel all change inside the call. Only
        // the engine needs the time given below.
        EXPECT_EQ(Coins(), c.left);
        EXPECT_EQ(log.Contains("Not enough coins to refill fuel."), !c.refilled);
        EXPECT_FLOAT_EQ(car->fuelTank, c.refilled ? 100.0f : 0.0f);
        EXPECT_EQ(panel->activeSelf(), !c.refilled);
        Advance(1.2f);
        EXPECT_EQ(car->engineRunning, c.refilled) << "a refill starts the engine";
        if (c.refilled) {
            EXPECT_FLOAT_EQ(fuel->fuelImage->fillAmount(), 1.0f);
        }
        ASSERT_TRUE(Leave());
    }
}

TEST_F(VehicleAddons, TheVideoRefillFillsOnlyWhenTheVideoIsWatchedOrAnInterstitialStandsIn) {
    kits::VKT_CarControllerV3* car = DriveACar();
    car->fuelTank = 0.0f;
    Advance(0.1f);

    // Three situations follow on the same car: a rewarded video is ready, only an interstitial is
    // ready, and neither is.
    max->rewardedReady = true;
    fuel->RefillWithAD();
    Frame();
    EXPECT_EQ(car->fuelTank, 0.0f) << "not before the video is over";
    // Stands for the video having been watched to its end. Until this call the tank must stay at
    // zero, even though the refill was already requested.
    ads->InvokeReward();
    Frame();
    EXPECT_FLOAT_EQ(car->fuelTank, 100.0f);
    EXPECT_FALSE(panel->activeSelf());

    // Dry again, no video: the interstitial stands in and the tank fills at once; then nothing.
    car->fuelTank = 0.0f;
    Advance(2.0f);
    ASSERT_TRUE(panel->activeSelf());
    admob->interstitialReady = true;
    ads->InterstitialTimer = 0.0f;
    fuel->RefillWithAD();
    // No frame is run between the request and this check, so the interstitial path has to fill the
    // tank within the call itself.
    EXPECT_FLOAT_EQ(car->fuelTank, 100.0f);
    car->fuelTank = 0.0f;
    Advance(2.0f);
    // Switches off the interstitials of both ad sources. The request then leaves the tank empty,
    // shows the toast and keeps the panel open for another try.
    admob->interstitialReady = max->interstitialReady = false;
    fuel->RefillWithAD();
    EXPECT_EQ(car->fuelTank, 0.0f);
    EXPECT_TRUE(ads->AdNotAvailableToast->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

// --- ramp --------------------------------------------------------------------------------------

class Ramps : public VehicleAddons {
protected:
    // Puts the ground on the road layer and the character on the player layer to match the mask
    // below. Otherwise the floor itself could count as an obstacle under every ramp.
    Ramps() {
        auto* go = GameObject::Create("RampSpawner");
        spawner = go->AddComponent<game::RampSpawner>();
        spawner->rampPrefab = Resources::Load(content::VehicleAddonsTemplates::kRamp);
        spawner->rampHeightOffset = -0.65f;
        // Sets the bits of the road, the player's vehicle, the player and layer 2, then inverts
        // them, so every other layer blocks a ramp.
        spawner->obstacleLayers = ~((1 << content::Layers::kRoad) | (1 << content::Layers::kPlayerVehicle) |
                                    (1 << content::Layers::kPlayer) | (1 << 2));
        toast = Hidden("CanNotSpawnHereToast", go);
        spawner->CanNotSpawnHereToast = toast;
        // The ground is the road here, as in the city.
        GameObject::Find("Ground")->SetLayer(content::Layers::kRoad);
        character()->gameObject()->SetLayer(content::Layers::kPlayer);
    }
    // Collects the spawned ramps by their clone name and skips those already marked for
    // destruction, so the count is right before the frame ends. The result is a separate list,
    // which lets a caller destroy ramps while walking through it.
    static std::vector<GameObject*> Standing() {
        std::vector<GameObject*> ramps;
        for (GameObject* go : GameObject::All()) {
            if (go->name() == "JumpRamp(Clone)" && !go->IsPendingDestroy())
                ramps.push_back(go);
        }
        return ramps;
    }

    game::RampSpawner* spawner = nullptr;
    GameObject* toast = nullptr;
};

TEST_F(Ramps, TheButtonDoesNothingBeforeAnyVehicleWasEntered) {
    // There is no car to measure from yet, so the call must end without a ramp, a toast or a log
    // line.
    spawner->TrySpawnRamp();
    EXPECT_TRUE(Standing().empty());
    EXPECT_FALSE(toast->activeSelf());
    EXPECT_FALSE(log.Contains("Ramp"));
}

TEST_F(Ramps, WhatStandsWithinTwoMetresOfTheTwelveAheadBlocksTheRamp) {
    struct Case {
        const char* name;
        Vector3 at;  // from the car's nose line: x sideways, z ahead of the car's middle
        Vector3 size;
        int layer;
        bool trigger;
        bool blocks;
    };
    // The reach is 12 m ahead plus a radius of 2 m. A post 1 m wide at x = 2.4 has its near side
    // at 1.9 and blocks; at 2.7 it is at 2.2 and does not. The far wall's near face is at 14.6 -
    // 0.5 = 14.1, just past 14.
    const Case cases[] = {
        {"a wall 12 ahead", {0, 1, 12.5f}, {6, 2, 1}, 0, false, true},
        {"a post just inside the ball's reach",
         {2.4f, 1, 8},
         {1, 2, 1},
         content::Layers::kBuildingHouses,
         false,
         true},
        {"a post just past the side",
         {2.7f, 1, 8},
         {1, 2, 1},
         content::Layers::kBuildingHouses,
         false,
         false},
        {"a wall past the reach", {0, 1, 14.6f}, {6, 2, 1}, 0, false, false},
        {"a zone, not a thing", {0, 1, 8}, {6, 2, 6}, 0, true, false},
        {"a layer it does not check", {0, 1, 8}, {1, 2, 1}, content::Layers::kRoad, false, false},
    };
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player});
    ASSERT_TRUE(Board(car));
    Advance(1.0f);
    // Boarding is what fills this static reference, and the spawner measures from it.
    ASSERT_EQ(game::RampSpawner::car.Get(), car->transform());
    const Vector3 from = car->transform()->position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* thing = GameObject::Create(c.name);
        thing->SetLayer(c.layer);
        // x and z count from the settled car but y is absolute, so things 2 m high stand on the
        // ground whatever the car's own height.
        thing->transform()->SetPosition({from.x + c.at.x, c.at.y, from.z + c.at.z});
        auto* box = thing->AddComponent<BoxCollider>();
        box->SetSize(c.size);
        box->SetIsTrigger(c.trigger);
        log.Clear();
        spawner->TrySpawnRamp();
        EXPECT_EQ(toast->activeSelf(), c.blocks);
        EXPECT_EQ(log.Contains(std::string("Ramp cannot be spawned, obstacle detected: ") + c.name),
                  c.blocks);
        EXPECT_EQ(Standing().size(), c.blocks ? 0u : 1u);
        EXPECT_EQ(log.Contains("Ramp spawned in front of car!"), !c.blocks);
        // The ramp just spawned would itself block the next case, so it goes together with the
        // obstacle, and one frame lets the destruction take effect.
        for (GameObject* ramp : Standing())
            Object::Destroy(ramp);
        Object::Destroy(thing);
        toast->SetActive(false);
        Frame();
    }
}

TEST_F(Ramps, ARampStandsTenAheadFacingTheCarAndIsGoneTwentySecondsLater) {
    // Turned by 30 degrees so that ahead of the car is not simply along z: ten metres become about
    // 5 in x and 8.66 in z.
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player}, {0, 0.65f, 10}, 30.0f);
    ASSERT_TRUE(Board(car));
    Advance(1.0f);
    const Vector3 from = car->transform()->position();
    const Vector3 ahead = car->transform()->forward();
    spawner->TrySpawnRamp();
    ASSERT_EQ(Standing().size(), 1u);
    Transform* ramp = Standing()[0]->transform();
    // The height offset of -0.65 cancels the height of the car's origin, which brings the ramp
    // down to about ground level.
    EXPECT_LT(Vector3::Distance(ramp->position(), from + ahead * 10.0f + Vector3{0, -0.65f, 0}), 1e-3f);
    EXPECT_NEAR(ramp->eulerAngles().y, 30.0f, 0.5f);

    // The next one would stand on this one.
    spawner->TrySpawnRamp();
    EXPECT_EQ(Standing().size(), 1u);
    EXPECT_TRUE(log.Contains("Ramp cannot be spawned, obstacle detected: RampDeck"));

    // With the next step this reaches 20.1 s after the spawn, so the ramp's end is pinned between
    // 19.5 and 20.1 s.
    Advance(19.5f);
    EXPECT_EQ(Standing().size(), 1u);
    Advance(0.6f);
    EXPECT_TRUE(Standing().empty());
}

TEST_F(Ramps, ACarThatTakesTheRampFastLeavesTheGroundAndLandsBeyondIt) {
    // Starts far back to leave room for three seconds of acceleration before the ramp appears in
    // front of the moving car.
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player}, {0, 0.65f, -30});
    ASSERT_TRUE(Board(car));
    Advance(1.0f);
    kits::VKT_InputManager::SetDriving(1.0f, 0.0f);
    Advance(3.0f);
    const float takeoffSpeed = car->m_CarController->forwardSpeed();
    ASSERT_GT(takeoffSpeed, 10.0f);
    spawner->TrySpawnRamp();
    ASSERT_EQ(Standing().size(), 1u);
    // Takes the far edge of the ramp as 4 m beyond its origin; flight and landing are both
    // measured from here.
    const float lipZ = Standing()[0]->transform()->position().z + 4.0f;

    float highest = 0.0f;
    bool flew = false;
    // 240 frames, about four seconds, must cover the climb, the flight and the landing. The
    // throttle stays on throughout.
    for (int i = 0; i < 240; ++i) {
        Frame();
        const Vector3 at = car->transform()->position();
        highest = std::max(highest, at.y);
        bool grounded = false;
        for (auto& wheel : car->m_CarController->allWheelColliders)
            grounded |= wheel->wheelCollider->isGrounded();
        // All three conditions must hold in the same frame: no wheel touching, more than a metre
        // past the lip, and the body above 1.2 m, well over the 0.65 it is spawned at. A short hop
        // on the ramp does not count.
        flew |= !grounded && at.z > lipZ + 1.0f && at.y > 1.2f;
    }
    kits::VKT_InputManager::Release();
    EXPECT_TRUE(flew) << "off the lip with every wheel in the air";
    EXPECT_GT(highest, 1.8f);
    const Vector3 landed = car->transform()->position();
    EXPECT_GT(landed.z, lipZ + 8.0f);
    EXPECT_LT(landed.y, 1.0f) << "back on its wheels";
    // An upward component over 0.9 means a lean of less than about 26 degrees.
    EXPECT_GT(car->transform()->up().y, 0.9f) << "upright";
}

// --- garage ------------------------------------------------------------------------------------

class Garage : public VehicleAddons {
protected:
    // The trigger is centred at z = 30 and 8 m square, so it covers x from -4 to 4 and z from 26
    // to 34. The waiting time at the end belongs to the setup: the tests start with the garage's
    // player reference already filled.
    Garage() {
        character()->gameObject()->SetLayer(content::Layers::kPlayer);
        auto* go = GameObject::Create("GarageTrigger");
        go->SetLayer(content::Layers::kGarage);
        go->transform()->SetPosition({0, 1, 30});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({8, 2, 8});
        box->SetIsTrigger(true);
        garage = go->AddComponent<game::GarageTrigger>();
        question = GameObject::Create("GaragePanel");
        question->SetActive(false);
        cutscene = GameObject::Create("GarageCutscene");
        cutscene->SetActive(false);
        garage->GaragePanel = question;
        garage->Custscene = cutscene;
        Advance(1.6f);  // it finds the player
    }
    /// Drives the boarded car straight on until the question comes up (or `seconds` pass).
    bool DriveIn(float seconds = 6.0f) {
        // Goes in at part throttle, then brakes for a second so the car stops near where it was
        // asked. The answer is read after braking, so the question has to be still open by then.
        kits::VKT_InputManager::SetDriving(0.6f, 0.0f);
        for (float t = 0; t < seconds && !question->activeSelf(); t += 1.0f / 60.0f)
            Frame();
        kits::VKT_InputManager::SetDriving(-1.0f, 0.0f);
        Advance(1.0f);
        kits::VKT_InputManager::Release();
        return question->activeSelf();
    }

    game::GarageTrigger* garage = nullptr;
    GameObject* question = nullptr;
    GameObject* cutscene = nullptr;
};

TEST_F(Garage, OnlyTheVehicleThePlayerDrivesIsAsked) {
    EXPECT_EQ(garage->player.Get(), character()->gameObject()) << "the character, not a car's health";
    // This car is placed inside the trigger with nobody in it, and the walk below ends inside as
    // well. Neither a car alone nor the player alone may open the question.
    SpawnCar({.kind = content::CarKind::Player}, {-3, 0.65f, 30});
    Advance(1.0f);
    EXPECT_FALSE(question->activeSelf()) << "a parked car in the garage";
    ASSERT_TRUE(WalkTo(1.5f, 30.0f));
    EXPECT_FALSE(question->activeSelf()) << "the player on foot";

    // Starts 11 m short of the trigger's front at z = 26, so the car enters only once it is
    // driven.
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player}, {1.5f, 0.65f, 15});
    ASSERT_TRUE(Board(car));
    Advance(1.0f);
    ASSERT_TRUE(DriveIn());
    EXPECT_EQ(garage->TriggerCar.Get(), car->gameObject());
}

TEST_F(Garage, NoClosesTheQuestionAndTheGarageSleepsEightSeconds) {
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player}, {0, 0.65f, 20});
    ASSERT_TRUE(Board(car));
    Advance(1.0f);
    ASSERT_TRUE(DriveIn());
    garage->No();
    EXPECT_FALSE(question->activeSelf());
    EXPECT_FALSE(garage->gameObject()->activeSelf());
    // The car has not moved. 7.5 s and then 0.7 s more bracket the eight-second sleep.
    Advance(7.5f);
    EXPECT_FALSE(question->activeSelf());
    Advance(0.7f);
    EXPECT_TRUE(garage->gameObject()->activeSelf());
    EXPECT_TRUE(question->activeSelf()) << "still inside when it wakes: asked again";
    EXPECT_TRUE(gc->isPlayerInCar) << "no makes nobody get out";
}

TEST_F(Garage, YesPutsTheDriverOutAtOnceAndShowsTheCutscene) {
    VKTDriveSource* car = SpawnCar({.kind = content::CarKind::Player}, {0, 0.65f, 20});
    ASSERT_TRUE(Board(car));
    Advance(1.0f);
    ASSERT_TRUE(DriveIn());
    // Cleared so that the garage's line can only come from the answer given next.
    log.Clear();
    garage->Yes();
    EXPECT_FALSE(drive->IsActive()) << "out in the same call, no exit animation";
    EXPECT_FALSE(gc->isPlayerInCar);
    EXPECT_FALSE(question->activeSelf());
    EXPECT_TRUE(cutscene->activeSelf());
    EXPECT_TRUE(log.Contains("Garage Trigger"));
    Advance(3.0f);
    EXPECT_TRUE(gc->ActionBtn->activeSelf()) << "he can get back in";
}

// --- hover -------------------------------------------------------------------------------------

class Hover : public GameTest {
protected:
    // The slab is 1 m thick and centred at -0.5, so its top is at y = 0 and heights can be read
    // directly as world y. It reaches 30 m from the origin each way.
    Hover() {
        auto* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    }
    // Keeps the craft switched off until the lift factor and all four anchors are set, so it does
    // not wake with empty anchors.
    game::hover* Craft(float mult, const Vector3& at, const Quaternion& turn = Quaternion::identity()) {
        auto* go = GameObject::Create("HoverCraft");
        go->SetActive(false);
        go->transform()->SetPositionAndRotation(at, turn);
        go->AddComponent<BoxCollider>()->SetSize({2, 0.4f, 3});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(100);
        body->SetDrag(1.5f);
        body->SetAngularDrag(3);
        auto* craft = go->AddComponent<game::hover>();
        craft->mult = mult;
        // Front left, front right, back left, back right. Each anchor sits 0.1 below the body's
        // origin, so a level craft rides 0.1 higher than its anchor height.
        const Vector3 corners[] = {
            {-0.9f, -0.1f, 1.4f}, {0.9f, -0.1f, 1.4f}, {-0.9f, -0.1f, -1.4f}, {0.9f, -0.1f, -1.4f}};
        for (std::size_t i = 0; i < 4; ++i) {
            auto* anchor = GameObject::Create("Anchor", go->transform());
            anchor->transform()->SetLocalPosition(corners[i]);
            craft->anchors[i] = anchor->transform();
        }
        go->SetActive(true);
        return craft;
    }
    // Reads the front left anchor alone, which speaks for the whole craft only once it is level.
    static float AnchorHeight(game::hover* craft) { return craft->anchors[0]->position().y; }
};

TEST_F(Hover, ItSettlesWhereItsFourLiftsCarryItsWeightAndRightsItself) {
    struct Case {
        float mult;
        Quaternion start;
    };
    // Expected heights are 10 / 9.81 = 1.02 for 2.5 and 20 / 9.81 = 2.04 for 5. The second craft
    // also starts tilted, so it has to level out first. The mass of 100 does not enter the
    // formula.
    for (const Case& c : {Case{2.5f, Quaternion::identity()}, Case{5.0f, Quaternion::Euler(20, 0, 10)}}) {
        SCOPED_TRACE(c.mult);
        game::hover* craft = Craft(c.mult, {0, 1.5f, 0}, c.start);
        Advance(12.0f);
        // Four lifts of mult / h against gravity: h = 4 mult / g.
        EXPECT_NEAR(AnchorHeight(craft), 4.0f * c.mult / 9.81f, 0.05f);
        EXPECT_GT(craft->transform()->up().y, 0.999f) << "level";
        EXPECT_LT(craft->hb->velocity().magnitude(), 0.05f);
        Object::Destroy(craft->gameObject());
        Frame();
    }
}

TEST_F(Hover, TheStickThrustsItAlongItsNoseAndTurnsIt) {
    game::hover* craft = Craft(2.5f, {0, 1.0f, -10});
    // Lets the craft come to rest at its hover height first, so that the movement measured
    // afterwards comes from the stick.
    Advance(6.0f);
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 1.0f);
    Advance(2.0f);
    kits::TouchInput::ReleaseAll();
    EXPECT_GT(craft->transform()->position().z, -8.0f);
    // Thrust along the nose must not push it sideways; five centimetres are allowed over the whole
    // run.
    EXPECT_NEAR(craft->transform()->position().x, 0.0f, 0.05f);
    kits::TouchInput::SetAxis(kits::TouchInput::kHorizontal, 1.0f);
    Advance(1.0f);
    kits::TouchInput::ReleaseAll();
    Advance(2.0f);
    const float heading = craft->transform()->eulerAngles().y;
    // The heading is read as an angle from 0 to 360, so a turn to the left would show as more than
    // 180.
    EXPECT_GT(heading, 20.0f);
    EXPECT_LT(heading, 180.0f) << "turned right";
}

TEST_F(Hover, OverNothingItFallsAndOnTheGroundItIsNotFlung) {
    game::hover* over = Craft(2.5f, {0, 0.3f, 100});  // past the ground's edge
    // An anchor at 0.1 - 0.1 = 0 is the hard case: mult / h has no finite value at zero height,
    // which is why the velocity is checked for being finite.
    game::hover* down = Craft(2.5f, {0, 0.1f, 0});    // anchors touching the ground
    Advance(1.0f);
    // With a drag of 1.5 a free fall covers about 3 m in the first second, so -2 is passed only if
    // nothing holds the craft up.
    EXPECT_LT(over->transform()->position().y, -2.0f);
    const Vector3 v = down->hb->velocity();
    EXPECT_TRUE(std::isfinite(v.y));
    EXPECT_LT(down->transform()->position().y, 5.0f) << "lifted, not shot up";
    Advance(8.0f);
    // Starting from the ground must end at the same 1.02 m as starting from above.
    EXPECT_NEAR(AnchorHeight(down), 4.0f * 2.5f / 9.81f, 0.05f);
}

}  // namespace
