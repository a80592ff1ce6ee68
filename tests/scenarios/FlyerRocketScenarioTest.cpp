#include <string>

#include "tests/scenarios/PlayerScript.h"

// The player takes the parked helicopter up, flies on until the target marker shows on a woman
// walking ahead and fires from the flying controls: she falls. Rockets aimed by the flying camera.

namespace {

class FlyerRocketScenario : public PlayerScript {
protected:
    FlyerRocketScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 1;
        Boot(options);
    }
    std::string PedestrianLine(const std::string& name) {
        std::istringstream in(Run("traffic"));
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("pedestrian " + name + " ", 0) == 0)
                return l;
        }
        return {};
    }
};

TEST_F(FlyerRocketScenario, ARocketFromTheHelicopterBringsDownThePedestrianTheMarkerShowsOn) {
    for (const char* line : {"tap AcceptBtn", "wait 11", "tap StartGame", "wait 5"})
        Run(line);
    EXPECT_NE(Run("tap RocketFireBtn").find("error: no active button 'RocketFireBtn'"), std::string::npos)
        << "no launcher on foot";
    Walk(-22.0f, -30.0f);
    Run("tap ActionBtn");
    Run("wait 4");
    ASSERT_EQ(Status("vehicle"), "Helicopter") << script_;
    Run("fly 0 0 1 0.7");
    EXPECT_FALSE(HasLine(Run("ui"), "image enemyIdicator fill=1")) << "nothing in the sights yet";
    Run("fly 0.5 0 0 1.5");
    Run("wait 2.5");
    ASSERT_TRUE(HasLine(Run("ui"), "image enemyIdicator fill=1")) << script_;
    ASSERT_NE(PedestrianLine("Pedestrian (8)").find("state=walking"), std::string::npos);
    std::string shot = Run("tap RocketFireBtn");
    shot += Run("wait 1");
    EXPECT_TRUE(HasLine(shot, "FemalePedestrain")) << shot;
    EXPECT_NE(PedestrianLine("Pedestrian (8)").find("state=down"), std::string::npos) << script_;
}

}  // namespace
