#include <cstdio>
#include <sstream>
#include <string>

#include "tests/scenarios/PlayerScript.h"

// A player at the runner opens the cheat wheel on the HUD, watches a video for a car and drives
// the car that stands beside him, then buys the tank, and goes on to the gun wheel for a pistol.

namespace {

class CheatWheelScenario : public PlayerScript {
protected:
    CheatWheelScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 11;
        Boot(options);
    }

    static engine::Vector3 At(const std::string& line) { return ListedAt(line); }
    static float Distance(const std::string& line) { return ListedDistance(line); }
};

TEST_F(CheatWheelScenario, ACarForAVideoStandsBesideThePlayerAndDrivesThenTheTankComesAndThenAGun) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 5");
    ASSERT_TRUE(Arrived(Walk(12, -40)));

    Run("tap CheatsBtn");
    const std::string wheel = Run("ui");
    EXPECT_TRUE(HasLine(wheel, "button CheatCarBtn -> watchad")) << wheel;
    EXPECT_FALSE(HasLine(wheel, "button CheatGun2 -> GunIndexSelect")) << "the gun wheel waits";
    std::string paid = Run("tap CheatCarBtn");
    paid += Run("wait 1");
    EXPECT_NE(paid.find("show Rewarded"), std::string::npos) << paid;
    Run("wait 3");
    EXPECT_FALSE(HasLine(Run("ui"), "button CheatCarBtn -> watchad")) << "the wheel closed";
    const std::string car = ListedVehicle("SportsCar");
    ASSERT_FALSE(car.empty()) << Run("vehicles");
    EXPECT_LT(Distance(car), 6.0f) << car;

    // Its door is on its left: it stands square to the world.
    const engine::Vector3 carAt = At(car);
    ASSERT_TRUE(Arrived(Walk(carAt.x - 1.8f, carAt.z))) << car;
    std::string boardedCar = Run("tap ActionBtn");
    boardedCar += Run("wait 3");
    EXPECT_EQ(boardedCar.find("show Interstitial"), std::string::npos)
        << "no advert on boarding: " << boardedCar;
    Run("wait 3");
    ASSERT_EQ(Status("vehicle"), "SportsCar");
    Run("tap CheatsBtn");
    EXPECT_FALSE(HasLine(Run("ui"), "button CheatCarBtn -> watchad")) << "the wheel opens only on foot";
    EXPECT_GT(Drive(1, 0, 3), 3.0f);
    EXPECT_LT(Drive(-1, 0, 2), 1.0f);
    Drive(0, 0, 1);
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("state"), "foot");

    Run("tap CheatsBtn");
    std::string tank = Run("tap CheatTankBtn");
    tank += Run("wait 4");
    EXPECT_TRUE(HasLine(tank, "Tank Spawned")) << tank;
    const std::string parked = ListedVehicle("Tank");
    ASSERT_FALSE(parked.empty()) << Run("vehicles");
    EXPECT_LT(Distance(parked), 10.0f) << parked;

    // Away from the tank, the flyer lands facing as it stood; its door is on its left.
    ASSERT_TRUE(Arrived(Walk(12, -60)));
    Run("tap CheatsBtn");
    Run("tap CheatHeliBtn");
    Run("wait 4");
    std::string flyer = ListedVehicle("AirBalloon");
    if (flyer.empty() || Distance(flyer) > 10.0f)
        flyer = ListedVehicle("Helicopter");
    ASSERT_LT(Distance(flyer), 10.0f) << Run("vehicles");
    const engine::Vector3 door = At(flyer);
    ASSERT_TRUE(Arrived(Walk(door.x - 2.3f, door.z))) << flyer;
    std::string boarded = Run("tap ActionBtn");
    boarded += Run("wait 5");
    EXPECT_EQ(boarded.find("show Interstitial"), std::string::npos) << "no advert on boarding: " << boarded;
    EXPECT_EQ(Status("state"), "flying");
    Run("tap ActionBtn");
    Run("wait 5");
    ASSERT_EQ(Status("state"), "foot");

    Run("tap CheatsBtn");
    Run("tap CheatGunsBtn");
    Run("wait 4");
    const std::string guns = Run("ui");
    EXPECT_TRUE(HasLine(guns, "button CheatGun4 -> GunIndexSelect")) << guns;
    Run("tap CheatGun4");
    Run("wait 1");
    EXPECT_FALSE(HasLine(Run("ui"), "button CheatGun4 -> GunIndexSelect")) << "closed with the choice";
    EXPECT_NE(Run("aim 12 1.5 -60").find("aim: "), std::string::npos);
}

}  // namespace
