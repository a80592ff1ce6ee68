#include <string>

#include "tests/scenarios/PlayerScript.h"

// A player at the runner walks up to the helicopter standing at the west edge of the city, presses its
// button, watches the advert, flies it up, fires the machine gun and leaves by the exit button.

namespace {

class RewardedHeliScenario : public PlayerScript {
protected:
    RewardedHeliScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 3;
        Boot(options);
        for (const char* line : {"tap AcceptBtn", "wait 11", "tap StartGame", "wait 5"})
            Run(line);
    }
};

TEST_F(RewardedHeliScenario, WalkUpWatchTheAdvertFlyShootAndLeaveByTheButton) {
    EXPECT_FALSE(HasLine(Run("ui"), "button GetInHeliBtn -> OnEnter")) << "not from the spawn point";
    Walk(-116.0f, -40.0f);
    ASSERT_TRUE(HasLine(Run("ui"), "button GetInHeliBtn -> OnEnter")) << script_;

    // One after the other: the operands of + run in no fixed order.
    std::string advert = Run("tap GetInHeliBtn");
    advert += Run("wait 1");
    EXPECT_NE(advert.find("show Rewarded"), std::string::npos) << advert;
    Run("wait 3");
    ASSERT_EQ(Status("vehicle"), "RewardedHelicopter") << script_;
    const std::string ui = Run("ui");
    EXPECT_TRUE(HasLine(ui, "button GetOutHeliBtn -> OnExit")) << ui;
    EXPECT_TRUE(HasLine(ui, "button HeliFireBtn -> FireMachineGun")) << ui;
    EXPECT_FALSE(HasLine(ui, "button GetInHeliBtn -> OnEnter")) << "the on-foot controls are hidden";

    Run("fly 0 0 1 3");
    EXPECT_GT(std::stof(Status("altitude")), 8.0f) << script_;
    Run("fly 1 0 0 2");
    EXPECT_GT(std::stof(Status("speed")), 10.0f) << script_;
    EXPECT_NE(Run("fire 5").find("rounds: 5"), std::string::npos) << script_;
    EXPECT_LT(std::stof(Status("fuel")), 100.0f) << "flying burns fuel";

    Run("tap GetOutHeliBtn");
    EXPECT_EQ(Status("vehicle"), "") << script_;
    EXPECT_NE(Run("tap GetOutHeliBtn").find("error: "), std::string::npos) << "the exit button is gone";
    const std::string after = Run("ui");
    EXPECT_FALSE(HasLine(after, "button HeliFireBtn -> FireMachineGun")) << after;
    EXPECT_NE(Run("fly 0 0 1 1").find("error: the player is not flying"), std::string::npos);
}

}  // namespace
