#include <cstdio>
#include <sstream>
#include <string>

#include "platform/engine/Vector3.h"
#include "tests/scenarios/PlayerScript.h"

// A player with the vehicle add-ons, through the runner: he crashes a car into the garage, turns
// the question down and then takes the repair, runs the tank dry against the garage's wall and
// buys fuel; jumps the car off a ramp he places; and steers the hover craft.

namespace {

using engine::Vector3;

class VehicleAddonsScenario : public PlayerScript {
protected:
    VehicleAddonsScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 7;
        Boot(options);
        Run("tap AcceptBtn");
        Run("wait 11");
        Run("tap StartGame");
        Run("wait 5");
    }

    /// The `vehicles` line of `name`, empty when it is not listed.
    std::string VehicleLine(const std::string& name) {
        std::istringstream in(Run("vehicles"));
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("vehicle " + name + " ", 0) == 0)
                return l;
        }
        return {};
    }
    static float Field(const std::string& line, const std::string& key) {
        const std::size_t at = line.find(" " + key + "=");
        float v = -1.0f;
        if (at != std::string::npos)
            std::sscanf(line.c_str() + at + key.size() + 2, "%f", &v);
        return v;
    }
    /// Gets into the car the player stands beside and waits out the advert on seating.
    void GetIn() {
        Run("tap ActionBtn");
        Run("wait 8");
        ASSERT_EQ(Status("state"), "car") << out_.str();
    }
};

TEST_F(VehicleAddonsScenario, CrashIntoTheGarageSayNoThenYesForTheRepairThenRunDryAgainstItsWallAndBuyFuel) {
    // A car ordered on the phone in front of the garage, east of the ring road.
    ASSERT_TRUE(Arrived(Walk(84, 10)));
    ASSERT_TRUE(Arrived(Walk(88, 10)));  // facing the garage: the car comes facing the same way
    EXPECT_NE(Run("markers").find("marker Garage kind=garage"), std::string::npos);
    Run("tap MobileBtn");
    Run("tap CarsApp");
    Run("tap CarBtn2");
    Run("tap getCarBtn");
    Run("wait 4");
    Run("tap MobileCloseBtn");
    const std::string car = "PhoneCar3(Clone)";
    ASSERT_FALSE(VehicleLine(car).empty()) << Run("vehicles");
    GetIn();
    EXPECT_EQ(Status("fuel"), "100.0");
    EXPECT_TRUE(HasLine(Run("ui"), "image fuelImage fill=1"));

    // In, hard against the wall: asked, and the car is dented.
    Drive(1, 0, 4);
    std::string ui = Run("ui");
    ASSERT_TRUE(HasLine(ui, "button GarageYesBtn -> Yes")) << ui << Run("vehicles");
    EXPECT_GT(Field(VehicleLine(car), "damage"), 3.0f);

    // No: the question goes and the garage asks nobody for 8 s, not even as he backs out and in.
    Run("tap GarageNoBtn");
    EXPECT_FALSE(HasLine(Run("ui"), "button GarageYesBtn -> Yes"));
    Drive(-1, 0, 3);
    Drive(1, 0, 3);
    EXPECT_FALSE(HasLine(Run("ui"), "button GarageYesBtn -> Yes"));
    Run("wait 3");
    Drive(-1, 0, 3);
    Drive(1, 0, 3);
    ASSERT_TRUE(HasLine(Run("ui"), "button GarageYesBtn -> Yes")) << "asked again" << Run("vehicles");

    // Yes: out beside the car at once, the repair plays and the dents are gone.
    const std::string yes = Run("tap GarageYesBtn");
    EXPECT_TRUE(HasLine(yes, "Garage Trigger")) << yes;
    EXPECT_EQ(Status("state"), "foot");
    EXPECT_NE(Run("ui").find("text GarageCutsceneText: "), std::string::npos);
    Run("wait 8");  // the repair, and the advert that may come as he gets out
    EXPECT_EQ(Run("ui").find("text GarageCutsceneText: "), std::string::npos) << "the cut-scene is over";
    EXPECT_EQ(Field(VehicleLine(car), "damage"), 0.0f) << VehicleLine(car);
    EXPECT_EQ(Field(VehicleLine(car), "health"), 100.0f);

    // Back in; foot down against the back wall until the tank is dry.
    ASSERT_TRUE(HasLine(Run("ui"), "button ActionBtn -> Press")) << "he can get back in";
    GetIn();
    Drive(1, 0, 100);
    EXPECT_EQ(Status("fuel"), "0.0");
    ui = Run("ui");
    EXPECT_TRUE(HasLine(ui, "image fuelImage fill=0")) << ui;
    ASSERT_TRUE(HasLine(ui, "button FuelCoinsBtn -> RefillWithCoins")) << ui;
    EXPECT_TRUE(HasLine(ui, "button FuelVideoBtn -> RefillWithAD"));
    EXPECT_LT(Drive(-1, 0, 2), 0.5f) << "the dead engine takes him nowhere";

    // 500 of the first start's 1000 coins fill the tank; the engine starts and he backs out.
    EXPECT_EQ(Status("coins"), "1000");
    Run("tap FuelCoinsBtn");
    EXPECT_EQ(Status("coins"), "500");
    EXPECT_EQ(Status("fuel"), "100.0");
    EXPECT_FALSE(HasLine(Run("ui"), "button FuelCoinsBtn -> RefillWithCoins"));
    Run("wait 1.5");
    EXPECT_GT(Drive(-1, 0, 2), 2.0f);
}

TEST_F(VehicleAddonsScenario, PlaceARampAheadOfTheMovingCarJumpItAndSeeItGoneTwentySecondsLater) {
    EXPECT_NE(Run("tap RampBtn").find("error: "), std::string::npos) << "on foot there is no ramp button";
    ASSERT_TRUE(Arrived(Walk(16, -26)));
    GetIn();
    ASSERT_EQ(Status("vehicle"), "PlayerCar");
    EXPECT_EQ(Run("ramps"), "");

    // East along the car park's lane, then the ramp goes down ahead of him.
    ASSERT_GT(Drive(1, 0, 2), 8.0f);
    const std::string placed = Run("tap RampBtn");
    ASSERT_TRUE(HasLine(placed, "Ramp spawned in front of car!")) << placed;
    const std::string listed = Run("ramps");
    Vector3 ramp;
    ASSERT_EQ(
        std::sscanf(listed.c_str(), "ramp JumpRamp(Clone) position=%f %f %f", &ramp.x, &ramp.y, &ramp.z), 3)
        << listed;
    EXPECT_NEAR(ramp.x - Position().x, 10.0f, 1.5f) << "10 m ahead of the car";

    // Over it: past its lip he is well off the ground, then back down beyond it.
    const float lip = ramp.x + 4.0f;
    bool flew = false;
    for (int i = 0; i < 12; ++i) {
        Drive(1, 0, 0.1f);
        const Vector3 at = Position();
        flew |= at.x > lip + 1.0f && at.y > 2.0f;
    }
    EXPECT_TRUE(flew) << out_.str().substr(out_.str().size() - 2000);
    Drive(-1, 0, 3);
    EXPECT_LT(Position().y, 1.2f) << "landed";

    Run("wait 17");
    EXPECT_EQ(Run("ramps"), "") << "gone 20 s after it was placed";
}

TEST_F(VehicleAddonsScenario, SteerTheHoverCraftWithTheStick) {
    std::string line = Run("hover");
    float height = 0.0f;
    Vector3 at;
    ASSERT_EQ(std::sscanf(line.c_str(), "hover HoverCraft position=%f %f %f height=%f", &at.x, &at.y, &at.z,
                          &height),
              4)
        << line;
    EXPECT_NEAR(height, 1.1f, 0.2f) << "floating";
    EXPECT_NEAR(at.x, 105.0f, 0.5f);

    line = Run("hover 1 0 3");
    Vector3 moved;
    std::sscanf(line.c_str(), "hover HoverCraft position=%f %f %f", &moved.x, &moved.y, &moved.z);
    EXPECT_GT(moved.z - at.z, 4.0f) << line;
    line = Run("hover 0 1 1.5");
    float heading = 0.0f;
    std::sscanf(line.c_str() + line.find(" heading="), " heading=%f", &heading);
    EXPECT_GT(heading, 20.0f) << line;

    for (const char* bad : {"hover 1 0", "hover 2 0 1", "hover 1 0 -1", "hover a b c", "ramps now"})
        EXPECT_EQ(Run(bad).rfind("error: ", 0), 0u) << bad;
}

}  // namespace
