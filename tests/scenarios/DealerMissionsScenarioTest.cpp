/*
 * Drives the runner with player commands and reads its text output to check dealer missions from
 * meeting to end. Walking into a dealer starts a briefing, skipping it starts play, and the
 * mission then ends by success or by being given up, with different results for the dealers:
 * hidden after the first, back after the second. The fixture brings each of its tests to the open
 * world first. A separate long test, switched on by an environment variable, plays whole script
 * files on directories of their own.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/scenarios/PlayerScript.h"

// The dealers as a player meets them through the runner: walk into one, watch (or skip) the
// briefing, play the mission against the countdown; give one up and come back for it.

namespace {

class DealerScenario : public PlayerScript {
protected:
    // Preferences in memory make each test a first start, which is why the policy has to be
    // accepted here; the 11 s outlast the loading bar.
    DealerScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 11;
        Boot(options);
        Run("tap AcceptBtn");
        Run("wait 11");
        Run("tap StartGame");
        Run("wait 3");
    }
    /// The `dealers` line of `name`.
    std::string Dealer(const std::string& name) {
        // The space after the name in the prefix stops a name from matching a longer one that
        // begins with it. With no such line the result is empty.
        std::istringstream in(Run("dealers"));
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("dealer " + name + " ", 0) == 0)
                return l;
        }
        return {};
    }
    // A dealer without a line counts as not shown, so the tests that expect a dealer to be hidden
    // also check at some point that it is shown.
    bool Shown(const std::string& name) { return Dealer(name).find(" shown=yes ") != std::string::npos; }
    static bool HasPrefix(const std::string& output, const std::string& prefix) {
        std::istringstream in(output);
        for (std::string l; std::getline(in, l);) {
            if (l.rfind(prefix, 0) == 0)
                return true;
        }
        return false;
    }
};

TEST_F(DealerScenario, TheStuntDealersCheckpointsPassTheMissionAtTheWheelAndTheRewardIsOnlyShown) {
    for (const char* name : {"MOfficersDealer", "CarStollenDealer", "CarStuntsDealer"})
        ASSERT_TRUE(Shown(name)) << name << "\n" << Run("dealers");
    EXPECT_TRUE(HasPrefix(Run("tap skipButton"), "error:")) << "no briefing, no skip button";

    ASSERT_TRUE(Arrived(Walk(90, -90))) << script_;
    Run("wait 2.1");
    EXPECT_EQ(Status("dealer"), "MCarStuntsDealer briefing") << script_;
    EXPECT_EQ(Status("countdown"), "01:29") << "the countdown runs through the briefing";
    EXPECT_TRUE(HasLine(Run("ui"), "text dialogText: Three checkpoints run north along the east road."));
    EXPECT_TRUE(HasPrefix(Run("dealers"), "dealer MOfficersDealer label=MOfficersDealer shown=yes"));
    EXPECT_TRUE(HasPrefix(Run("tap skipButton"), "error:")) << "the skip button comes 2 s in";
    const std::string camera = Run("dealers");
    EXPECT_TRUE(HasPrefix(camera.substr(camera.find("camera ")), "camera objectCamera progress=")) << camera;
    // Together with the 2.1 s above this makes 4.1 s of briefing, enough for the skip button to
    // answer; the stolen car test waits the same time in one step.
    Run("wait 2");
    Run("tap skipButton");
    EXPECT_EQ(Status("dealer"), "MCarStuntsDealer play");
    for (const char* name : {"MOfficersDealer", "CarStollenDealer", "CarStuntsDealer"})
        EXPECT_FALSE(Shown(name)) << name << ": every dealer hides once the briefing ends";

    // The checkpoints lie north along x = 80; on foot one counts for nothing.
    ASSERT_TRUE(Arrived(Walk(80, -78))) << script_;
    // Counts the checkpoint markers still listed. Had walking onto the first one collected it, the
    // count would be 2.
    std::istringstream markers(Run("markers"));
    int points = 0;
    for (std::string l; std::getline(markers, l);)
        points += l.rfind("marker DealerCapturePoint(Clone) kind=checkpoint ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(points, 3) << "walked through on foot, the first checkpoint stays";
    // This puts the player south of the first checkpoint, so that driving forward from here runs
    // through all three.
    ASSERT_TRUE(Arrived(Walk(77, -95))) << script_;
    Run("tap ActionBtn");
    Run("wait 6");
    ASSERT_EQ(Status("state"), "car") << script_;
    Drive(1, 0, 4);
    const std::string ui = Run("ui");
    EXPECT_TRUE(HasLine(ui, "text missionPassedText: MISSION PASSED")) << ui;
    EXPECT_TRUE(HasLine(ui, "text rewardText: $1000")) << ui;
    EXPECT_EQ(Status("countdown"), "");
    EXPECT_EQ(Status("dealer"), "");
    // The dialog shows $1000, but the balance is still the 1000 of the first run; a real payment
    // would make it 2000.
    EXPECT_EQ(Status("coins"), "1000") << "a dealer pays nothing";
    Drive(-1, 0, 2);
    // Longer than the 2 s after which the dealers are back when a mission is given up, so a late
    // return would show here.
    Run("wait 4");
    EXPECT_FALSE(Shown("CarStuntsDealer")) << "after a success the dealers stay hidden";
}

TEST_F(DealerScenario, LeavingTheStolenCarMissionPutsThePlayerOutOfTheCarItTakesAndAReplayBriefsAgain) {
    ASSERT_TRUE(Arrived(Walk(-90, 90))) << script_;
    Run("wait 4.1");
    Run("tap skipButton");
    // The indicator follows the mission's steps: first the car to take, then, once the player sits
    // in it, the place to park it.
    const Markers before = ReadMarkers();
    EXPECT_EQ(before.indicatorTarget, "DealerTargetCar(Clone)") << script_;
    ASSERT_TRUE(Arrived(Walk(-93, 62))) << script_;
    Run("tap ActionBtn");
    Run("wait 6");
    ASSERT_EQ(Status("vehicle"), "DealerTargetCar(Clone)") << script_;
    EXPECT_EQ(ReadMarkers().indicatorTarget, "DealerParkPoint(Clone)") << "taken: the park point shows";

    // Giving the mission up from the pause dialog while at the wheel of the target car.
    Run("tap PauseBtn");
    // Lets the pause dialog come up before its close button is tapped.
    Run("wait 0.5");
    Run("tap PauseCloseBtn");
    Run("wait 2");
    EXPECT_EQ(Status("state"), "foot") << script_;
    EXPECT_EQ(Status("player"), "Vevur(Clone)") << "the player was put out before the car went";
    EXPECT_EQ(Status("countdown"), "") << "the mission's countdown stops with it";
    EXPECT_EQ(Status("dealer"), "");
    EXPECT_EQ(Run("vehicles").find("DealerTargetCar"), std::string::npos) << "the target car is gone";
    EXPECT_EQ(ReadMarkers().indicatorTarget, "") << "no indicator points at a mission given up";
    for (const char* name : {"MOfficersDealer", "CarStollenDealer", "CarStuntsDealer"})
        EXPECT_TRUE(Shown(name)) << name << ": back after the mission was left";

    // Back to the dealer: the same level from its first statement.
    ASSERT_TRUE(Arrived(Walk(-90, 90))) << script_;
    Run("wait 2.1");
    EXPECT_TRUE(HasLine(Run("ui"),
                        "text dialogText: A rival leaves his car just south of here, with two guards on it."))
        << script_;
    // The same reading as on a first visit at this point, so the countdown began anew and did not
    // go on from where the mission was left.
    EXPECT_EQ(Status("countdown"), "01:29");
}

/// The three dealers' runner scripts, each on a fresh data directory, each to its mission passed.
/// A long run: `make soak` plays it.
TEST(DealerScripts, EachDealersScriptPlaysToItsMissionPassed) {
    if (!std::getenv("OW_DEALER_SCRIPTS"))
        GTEST_SKIP() << "a soak run: OW_DEALER_SCRIPTS=1";
    namespace fs = std::filesystem;
    // Without OW_SOURCE_DIR the scripts are looked for under the current directory.
    const char* source = std::getenv("OW_SOURCE_DIR");
    const fs::path scripts = fs::path(source ? source : ".") / "app/scripts";
    for (const char* name : {"dealer-squad.txt", "dealer-stolen-car.txt", "dealer-stunts.txt"}) {
        const fs::path dir = fs::temp_directory_path() / ("ow-dealer-" + std::to_string(::getpid()));
        // The three scripts use the same directory name, so it is emptied before each one;
        // otherwise the progress saved by one would carry into the next.
        fs::remove_all(dir);
        std::ifstream file(scripts / name);
        ASSERT_TRUE(file.good()) << name;
        std::ostringstream out;
        {
            // The inner block ends the runner's life before its output is judged and its data
            // directory is removed.
            auto options = app::Runner::ParseArguments({"--data-dir", dir.string()}, out);
            ASSERT_TRUE(options) << out.str();
            app::Runner runner(out);
            ASSERT_TRUE(runner.Boot(*options)) << name;
            runner.Run(file);
        }
        const std::string played = out.str();
        // The leading newline ties the match to the start of a line, so the word inside other text
        // does not fail the run.
        EXPECT_EQ(played.find("\nerror:"), std::string::npos) << name << "\n" << played;
        EXPECT_NE(played.find("\ntext missionPassedText: MISSION PASSED\n"), std::string::npos)
            << name << "\n"
            << played;
        fs::remove_all(dir);
    }
}

}  // namespace
