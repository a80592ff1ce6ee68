#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/sdk/ScriptedAnalytics.h"
#include "tests/scenarios/PlayerScript.h"

// The training school played from the main menu: free roam, the course screen, a course; the
// player flies or drives after the screen indicator, as he would follow the arrow, and the
// school offers the next course by its call button.

namespace {

class TrainingSchoolScenario : public PlayerScript {
protected:
    TrainingSchoolScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 3;
        Boot(options);
        for (const char* line : {"tap AcceptBtn", "wait 12", "tap CloseSettings", "tap CharactersButton",
                                 "tap SelectBtn", "wait 1", "tap OpenWorldButton"})
            Run(line);
    }

    /// From the mode panel: the course screen, the course, its start button.
    void StartCourse(const std::string& course) {
        Run("tap TrainingLevelsButton");
        ASSERT_FALSE(HasLine(Run("tap " + course), "error: button '" + course + "' is not interactable"));
        Run("tap SelectBtnLevels_TS");
        Run("wait 2");
        ASSERT_EQ(Status("scene"), "OpenWorld") << script_;
    }

    /// Flies after the indicator until the course's checkpoints are gone; false after `steps`.
    bool FlyTheRings(int steps) {
        for (int i = 0; i < steps; ++i) {
            if (Status("checkpoints").empty())
                return true;
            const engine::Vector3 p = Position();
            const engine::Vector3 t = ReadMarkers().indicatorAt;
            const float dx = t.x - p.x, dy = t.y - p.y, dz = t.z - p.z;
            const float most = std::max({std::fabs(dx), std::fabs(dz), 0.001f});
            char line[96];
            // The flyer keeps facing north: ahead is north, the stick's right is east.
            std::snprintf(line, sizeof line, "fly %.2f %.2f %.2f %.1f", dz / most, dx / most,
                          std::clamp(dy / 3.0f, -1.0f, 1.0f),
                          std::clamp(std::hypot(dx, dz) / 12.0f, 0.3f, 1.5f));
            Run(line);
        }
        return false;
    }

    /// The radar's heading of the player (degrees clockwise from north).
    float Heading() {
        float h = 0.0f;
        const std::string radar = Run("minimap");
        const std::size_t at = radar.find("heading=");
        if (at != std::string::npos)
            std::sscanf(radar.c_str() + at, "heading=%f", &h);
        return h;
    }

    /// Steers after the indicator at walking pace until `passed` checkpoints are passed or the
    /// course's checkpoints are gone; false after `steps` half-seconds.
    bool DriveTheGates(int passed, int steps) {
        for (int i = 0; i < steps; ++i) {
            const std::string cps = Status("checkpoints");
            if (cps.empty() || cps.rfind(std::to_string(passed) + "/", 0) == 0)
                return true;
            const engine::Vector3 p = Position();
            const engine::Vector3 t = ReadMarkers().indicatorAt;
            const float bearing = std::atan2(t.x - p.x, t.z - p.z) * 57.29578f;
            const float error = std::remainder(bearing - Heading(), 360.0f);
            const float speed = std::stof(Status("speed"));
            Drive(speed > 6.0f               ? 0.0f
                  : std::fabs(error) < 45.0f ? 0.6f
                                             : 0.3f,
                  std::clamp(error / 25.0f, -1.0f, 1.0f), 0.5f);
        }
        return false;
    }

    /// Waits up to `seconds` for the school's call button, one second at a time.
    bool CallRings(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            if (Run("ui").find("button TrainingCallButton -> ChangeNextMission") != std::string::npos)
                return true;
            Run("wait 1");
        }
        return false;
    }

    static bool Sent(const std::string& event) {
        const auto names = sdk::ScriptedAnalytics::EventNames();
        return std::find(names.begin(), names.end(), event) != names.end();
    }
};

TEST_F(TrainingSchoolScenario, TheJetpackCourseFromTheMenuThenTheCallPreparesTheHelicopter) {
    ASSERT_NO_FATAL_FAILURE(StartCourse("JetpackCourse"));
    EXPECT_EQ(Status("course"), "0 Jetpack active=yes");
    const std::string shown = Run("ui");
    EXPECT_TRUE(HasLine(shown,
                        "text DescriptionText: Jetpack course: get on the jetpack the arrow points at and "
                        "fly through the five rings."))
        << shown;
    EXPECT_EQ(ReadMarkers().indicatorTarget, "Jetpack");
    EXPECT_TRUE(Sent("Tutorial_Jetpack_Started"));
    Run("tap DescriptionCloseBtn");
    EXPECT_FALSE(CallRings(40)) << "no call while the course is prepared";

    Walk(13.0f, 6.5f);
    Run("tap ActionBtn");
    Run("wait 4");
    ASSERT_EQ(Status("vehicle"), "Jetpack") << script_;
    EXPECT_EQ(Status("checkpoints"), "0/5");
    EXPECT_EQ(ReadMarkers().indicatorTarget, "Ring (1)");
    ASSERT_TRUE(FlyTheRings(60)) << script_;
    EXPECT_EQ(Status("course"), "1 Heli active=no");
    EXPECT_TRUE(Sent("Tutorial_Jetpack_Completed"));
    EXPECT_NE(Run("prefs").find("TrainingSchoolLevels = 1"), std::string::npos);
    EXPECT_NE(Run("ui").find("text missionPassedText: MISSION PASSED"), std::string::npos);

    ASSERT_TRUE(CallRings(31)) << "the next course is offered within 30 s";
    Run("tap TrainingCallButton");
    EXPECT_EQ(Status("course"), "1 Heli active=yes");
    EXPECT_EQ(ReadMarkers().indicatorTarget, "Heli");
    EXPECT_TRUE(Sent("Tutorial_Heli_Started"));

    // The skip button leaves for the main menu, where the helicopter course is open now.
    Run("tap OnPressSkipTutorial");
    Run("wait 1");
    EXPECT_EQ(Status("scene"), "MainMenu");
    EXPECT_TRUE(Sent("Tutorial_Skipped"));
    for (const char* line : {"tap CharactersButton", "tap SelectBtn", "wait 1", "tap OpenWorldButton",
                             "tap TrainingLevelsButton"})
        Run(line);
    EXPECT_FALSE(HasLine(Run("ui"), "button HelicopterCourse -> LevelSelection_TS (disabled)"));
}

TEST_F(TrainingSchoolScenario, TheCarKeepsItsGateAcrossGettingOutAndAWinAtTheWheelLeavesItInTheWorld) {
    // Every course opened from the course screen; the buttons open when the menu comes again.
    Run("tap TrainingLevelsButton");
    Run("tap UnlockAllLevelsButton");
    Run("wait 1");
    Run("tap CoursesBackButton");
    ASSERT_NO_FATAL_FAILURE(StartCourse("JetpackCourse"));
    Run("tap OnPressSkipTutorial");
    Run("wait 1");
    for (const char* line : {"tap CharactersButton", "tap SelectBtn", "wait 1", "tap OpenWorldButton"})
        Run(line);
    ASSERT_NO_FATAL_FAILURE(StartCourse("CarCourse"));
    EXPECT_EQ(Status("course"), "3 Car active=yes");
    Run("tap DescriptionCloseBtn");
    Walk(0.0f, 12.5f);
    Run("tap ActionBtn");
    Run("wait 4");
    ASSERT_EQ(Status("vehicle"), "TrainingCar") << script_;
    ASSERT_TRUE(DriveTheGates(2, 60)) << script_;
    EXPECT_EQ(Status("checkpoints"), "2/5");

    // Out and back in: the third gate is still the one to drive through.
    Drive(-1.0f, 0.0f, 2.0f);
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("state"), "foot") << script_;
    EXPECT_EQ(Status("checkpoints"), "2/5");
    const engine::Vector3 out = Position();
    Walk(out.x, out.z);
    Run("tap ActionBtn");
    Run("wait 4");
    ASSERT_EQ(Status("vehicle"), "TrainingCar") << script_;
    EXPECT_EQ(Status("checkpoints"), "2/5");
    EXPECT_EQ(ReadMarkers().indicatorTarget, "CarGatePosition (3)");

    ASSERT_TRUE(DriveTheGates(5, 120)) << script_;
    EXPECT_EQ(Status("course"), "4 Bike active=no");
    EXPECT_NE(Run("prefs").find("TrainingSchoolLevels = 4"), std::string::npos)
        << "the unlock's 4 is kept: course 3 was below it";

    // Out and back in after the last gate: no gate is left, and the arrow points at none.
    Drive(-1.0f, 0.0f, 2.0f);
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("state"), "foot") << script_;
    const engine::Vector3 done = Position();
    Walk(done.x, done.z);
    Run("tap ActionBtn");
    Run("wait 4");
    ASSERT_EQ(Status("vehicle"), "TrainingCar") << script_;
    EXPECT_EQ(Status("checkpoints"), "");
    EXPECT_EQ(ReadMarkers().indicatorTarget.rfind("CarGatePosition", 0), std::string::npos) << Run("markers");

    // The call answered at the wheel prepares the bike course; the car stays round the player.
    Drive(-1.0f, 0.0f, 2.0f);
    ASSERT_TRUE(CallRings(31));
    Run("tap TrainingCallButton");
    EXPECT_EQ(Status("course"), "4 Bike active=yes");
    EXPECT_EQ(Status("vehicle"), "TrainingCar");
    EXPECT_GT(Drive(1.0f, 0.0f, 2.0f), 2.0f) << "still driving";
}

/// The five courses' runner scripts, played in turn on one data directory from a first start, as
/// a player coming back for the next course would. A long run: `make soak` plays it.
TEST(TrainingSchoolScripts, TheFiveCoursesScriptsPlayInTurnEachToItsMissionPassed) {
    if (!std::getenv("OW_TRAINING_SCRIPTS"))
        GTEST_SKIP() << "a soak run: OW_TRAINING_SCRIPTS=1";
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("ow-training-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const char* source = std::getenv("OW_SOURCE_DIR");
    const fs::path scripts = fs::path(source ? source : ".") / "app/scripts";
    const char* const files[] = {"training-jetpack.txt", "training-heli.txt", "training-skate.txt",
                                 "training-car.txt", "training-bike.txt"};
    const char* const next[] = {"course: 1 Heli active=yes", "course: 2 Skateboard active=yes",
                                "course: 3 Car active=yes", "course: 4 Bike active=yes", "course: done"};
    for (int i = 0; i < 5; ++i) {
        std::ifstream file(scripts / files[i]);
        ASSERT_TRUE(file.good()) << files[i];
        std::ostringstream out;
        {
            auto options = app::Runner::ParseArguments({"--data-dir", dir.string()}, out);
            ASSERT_TRUE(options) << out.str();
            app::Runner runner(out);
            ASSERT_TRUE(runner.Boot(*options)) << files[i];
            runner.Run(file);
        }
        const std::string played = out.str();
        EXPECT_EQ(played.find("\nerror:"), std::string::npos) << files[i] << "\n" << played;
        EXPECT_NE(played.find("\nTrainingSchoolLevels = " + std::to_string(i + 1) + "\n"), std::string::npos)
            << files[i] << "\n"
            << played;
        EXPECT_NE(played.find(std::string("\n") + next[i] + "\n"), std::string::npos) << files[i];
    }
    fs::remove_all(dir);
}

}  // namespace
