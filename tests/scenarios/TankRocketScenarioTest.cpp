#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/kits/Health.h"
#include "tests/scenarios/PlayerScript.h"

// The player boards the parked tank, drives it up the street, waits until the target marker shows
// on a passing car and fires: the car is wrecked. Getting out takes the fire buttons and the marker
// off the screen.

namespace {

class TankRocketScenario : public PlayerScript {
protected:
    TankRocketScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 1;
        Boot(options);
    }
    static int DeadTrafficCars() {
        int dead = 0;
        for (auto* h : engine::Object::FindObjectsOfType<kits::Health>(true))
            dead += !h->IsAlive() && h->CompareTag("TrafficCar");
        return dead;
    }
};

TEST_F(TankRocketScenario, TheTanksRocketWrecksTheCarTheMarkerShowsOn) {
    for (const char* line : {"tap AcceptBtn", "wait 11", "tap StartGame", "wait 20"})
        Run(line);
    ASSERT_NE(Walk(31.0f, -14.0f).find("arrived: "), std::string::npos) << script_;
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("vehicle"), "Tank") << script_;
    const std::string seated = Run("ui");
    EXPECT_TRUE(HasLine(seated, "button fireButton -> Fire"));
    EXPECT_TRUE(HasLine(seated, "button fireButton2 -> Fire"));

    // Up the street towards the ring road, and wait there until the marker shows on a passing car.
    Run("drive 0.5 0 3");
    bool marked = false;
    for (int i = 0; i < 60 && !marked; ++i) {
        Run("wait 0.25");
        marked = HasLine(Run("ui"), "image enemyIdicator fill=1");
    }
    ASSERT_TRUE(marked) << script_;
    ASSERT_EQ(DeadTrafficCars(), 0);
    // Looked at as it lands: the traffic takes a wreck's car back and sends it out again soon after.
    std::string shot = Run("tap fireButton");
    for (int i = 0; i < 20 && !HasLine(shot, "TrafficCar"); ++i)
        shot += Run("wait 0.05");
    EXPECT_TRUE(HasLine(shot, "TrafficCar")) << shot;
    EXPECT_EQ(DeadTrafficCars(), 1);
    EXPECT_NE(engine::GameObject::Find("CarWreck(Clone)"), nullptr);

    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("state"), "foot") << script_;
    const std::string afoot = Run("ui");
    EXPECT_FALSE(HasLine(afoot, "image enemyIdicator fill=1")) << "the marker leaves with the tank";
    EXPECT_EQ(afoot.find("button fireButton"), std::string::npos);
}

}  // namespace
