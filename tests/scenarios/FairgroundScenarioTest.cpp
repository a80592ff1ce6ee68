#include <cstdio>
#include <sstream>
#include <string>

#include "tests/scenarios/PlayerScript.h"

// A player at the runner walks to the ferris wheel and rides it with the slider, takes the phone to
// the train and the roller coaster, then calls the flying horse, flies it and gets down.

namespace {

class FairgroundScenario : public PlayerScript {
protected:
    FairgroundScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 5;
        Boot(options);
        for (const char* line : {"tap AcceptBtn", "wait 11", "tap StartGame", "wait 5"})
            Run(line);
    }
    /// The `rides` line that starts with `prefix`.
    std::string Ride(const std::string& prefix) {
        std::istringstream in(Run("rides"));
        for (std::string l; std::getline(in, l);) {
            if (l.rfind(prefix, 0) == 0)
                return l;
        }
        return {};
    }
    /// Presses a start button and watches its video to the end.
    void Watch(const std::string& button) {
        Run("tap " + button);
        Run("wait 4");
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(FairgroundScenario, WheelTrainCoasterAndHorseAsAPlayerTakesThem) {
    EXPECT_TRUE(Has(Ride("ride Train"), "state=idle engine=off speed=0.00")) << script_;
    EXPECT_TRUE(Has(Run("tap TrainStopButton"), "error: ")) << "no ride to stop";

    // The ferris wheel, on foot: to the edge of the city north of the garage, then out to it.
    Walk(100.0f, 24.0f);
    Walk(116.0f, 24.0f);
    ASSERT_TRUE(HasLine(Run("ui"), "button FerresWheelStartButton -> WatchRV_for_Ride")) << script_;
    Watch("FerresWheelStartButton");
    ASSERT_EQ(Status("ride"), "ferriswheel") << script_;
    EXPECT_TRUE(Has(Run("walk 0 0"), "error: the player is on a ride"));
    EXPECT_TRUE(HasLine(Run("slide WheelSlider 2.7"), "slider WheelSlider value=2.7"));
    const std::string spinning = Run("rides");
    EXPECT_TRUE(HasLine(spinning, "emoji WheelEmoji2")) << spinning;
    EXPECT_TRUE(Has(Ride("ride FerresWheel"), "state=riding speed=2.70")) << script_;
    Run("wait 5");
    float riderY = 0.0f;
    std::sscanf(Ride("ride FerresWheel").c_str(), "ride FerresWheel state=riding speed=%*f rider=%*f %f",
                &riderY);
    EXPECT_GT(riderY, 10.0f) << "up the wheel";
    Run("tap FerresWheelStopButton");
    Run("wait 1");
    EXPECT_EQ(Status("ride"), "");
    EXPECT_TRUE(Has(Ride("ride FerresWheel"), "state=idle speed=1.00")) << script_;
    EXPECT_TRUE(HasLine(Run("ui"), "button FerresWheelStartButton -> WatchRV_for_Ride"));

    // The train, by the phone.
    Run("tap MobileBtn");
    Run("tap TrainBtn");
    Run("wait 1");
    engine::Vector3 at = Position();
    EXPECT_NEAR(at.x, 112.0f, 1.0f);
    EXPECT_NEAR(at.z, 99.0f, 1.0f);
    Watch("TrainStartButton");
    ASSERT_EQ(Status("ride"), "train") << script_;
    Run("wait 10");
    const std::string running = Ride("ride Train");
    EXPECT_TRUE(Has(running, "state=riding engine=on speed=8.00")) << running;
    EXPECT_TRUE(HasLine(Run("rides"), "emoji TrainEmoji1")) << "the strip moved on";
    Run("tap TrainStopButton");
    Run("wait 8");
    EXPECT_TRUE(Has(Ride("ride Train"), "state=idle engine=off speed=0.00")) << script_;

    // The roller coaster ends by itself.
    Run("tap MobileBtn");
    Run("tap RollerCoasterBtn");
    Run("wait 1");
    Watch("RollerCoasterStartButton");
    ASSERT_EQ(Status("ride"), "rollercoaster") << script_;
    Run("wait 45");
    EXPECT_EQ(Status("ride"), "") << script_;
    EXPECT_TRUE(HasLine(Run("ui"), "button RollerCoasterStartButton -> WatchRV_for_Ride"));

    // The flying horse, called to the player.
    EXPECT_TRUE(Has(Run("fly 0 0 1 1"), "error: the player is not flying"));
    Run("tap MobileBtn");
    Run("tap PegasusBtn");
    Run("wait 4");
    const std::string standing = Ride("horse Pegasus");
    float distance = 99.0f;
    std::sscanf(standing.substr(standing.find("distance=")).c_str(), "distance=%f", &distance);
    EXPECT_LT(distance, 5.0f) << standing;
    ASSERT_TRUE(HasLine(Run("ui"), "button MountBtn -> TryRidePegasus")) << script_;
    Watch("MountBtn");
    ASSERT_EQ(Status("ride"), "pegasus") << script_;
    float altitude = 0.0f;
    std::sscanf(Run("fly 0 0 1 3").c_str(), "altitude: %f", &altitude);
    EXPECT_GT(altitude, 10.0f) << script_;
    EXPECT_TRUE(Has(Ride("horse Pegasus"), "state=flying"));
    Run("fly 1 0.5 0 3");
    std::sscanf(Run("fly 0 0 -1 6").c_str(), "altitude: %f", &altitude);
    EXPECT_LT(altitude, 0.5f) << script_;
    ASSERT_TRUE(HasLine(Run("ui"), "button DismountBtn -> DismountPegasus")) << script_;
    Run("tap DismountBtn");
    Run("wait 1");
    EXPECT_EQ(Status("ride"), "");
    const std::string down = Ride("horse Pegasus");
    std::sscanf(down.substr(down.find("distance=")).c_str(), "distance=%f", &distance);
    EXPECT_LT(distance, 4.0f) << down;
    const engine::Vector3 onFoot = Position();
    EXPECT_TRUE(Has(Walk(onFoot.x - 4.0f, onFoot.z), "arrived: ")) << "on his own feet again\n" << script_;
}

}  // namespace
