#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/engine/Vector3.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/scenarios/PlayerScript.h"

namespace {

namespace fs = std::filesystem;

/// A player who comes back to the story with some levels done: the store on disk holds what an
/// earlier start left (the policy accepted, the first-start screens seen, the story's progress).
class ReturningStoryPlayer : public PlayerScript {
protected:
    ReturningStoryPlayer() {
        dir_ = fs::temp_directory_path() / ("ow-story-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    ~ReturningStoryPlayer() override { fs::remove_all(dir_); }

    /// Boots on a store whose story progress ("TorvelLevels") is `level`.
    void StartAtLevel(int level) {
        engine::PlayerPrefs::Open(dir_.string());
        engine::PlayerPrefs::SetInt("PrivacyPolicy", 1);
        engine::PlayerPrefs::SetInt("FirstTime", 99);
        engine::PlayerPrefs::SetInt("IsTutorialPlayed", 1);
        engine::PlayerPrefs::SetInt("TorvelLevels", level);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        app::RunnerOptions options;
        options.dataDir = dir_.string();
        Boot(options);
    }
    /// The menu into story mode, the call 75 s later, the briefing, the walk to the agent, the file.
    void ToTheFile(const std::string& level) {
        for (const char* line :
             {"wait 12", "tap CharactersButton", "tap SelectBtn", "wait 1", "tap careerButton",
              "tap StoryLevelsButton", "tap Level1", "tap SelectBtnLevels", "wait 1", "wait 76"})
            Run(line);
        ASSERT_EQ(Status("scene"), "OpenWorld");
        ASSERT_TRUE(HasLine(Run("ui"), "button CallButton -> ActivateLevel"));
        Run("tap CallButton");
        ASSERT_EQ(Status("mission"), level + " part=1");
        Run("wait 3.5");
        const Markers meeting = ReadMarkers();
        ASSERT_EQ(meeting.indicatorTarget, "Part1");
        ASSERT_TRUE(Arrived(Walk(meeting.indicatorAt.x, meeting.indicatorAt.z)));
        Run("wait 1.5");
        ASSERT_TRUE(HasLine(Run("ui"), "button StartMissionBtn -> StartLevel"));
    }

    fs::path dir_;
};

TEST_F(ReturningStoryPlayer, TheTraitorWalksThroughTheBriefingAndRunsOnceHeSeesThePlayer) {
    StartAtLevel(3);
    ToTheFile("3");
    const engine::Vector3 walking = ReadMarkers().enemies.at("Traitor");
    Run("wait 10");  // the player stands in the open, 45 m off, while he reads the file
    const engine::Vector3 later = ReadMarkers().enemies.at("Traitor");
    EXPECT_NEAR(engine::Vector3::Distance(walking, later), 0.0f, 0.01f) << "he has no route until part 2";

    Run("tap StartMissionBtn");
    Run("wait 4.5");
    const Markers chase = ReadMarkers();
    EXPECT_EQ(chase.indicatorTarget, "Traitor");
    Run("wait 2");
    const float ran =
        engine::Vector3::Distance(chase.enemies.at("Traitor"), ReadMarkers().enemies.at("Traitor"));
    EXPECT_GT(ran, 3.0f) << "he runs (2 m/s), not walks (1 m/s), once he has seen the player";
    ASSERT_TRUE(Arrived(Walk(70, 55)));
    EXPECT_TRUE(Hunt("Traitor", 20));
    Run("wait 2");
    EXPECT_TRUE(HasLine(Run("prefs"), "TorvelLevels = 4"));
}

// The last level has the most of the story's pieces: guards posted as part 2 starts, a cut-scene
// the house's door starts with a video over the minimap, a countdown, and a place to reach.
TEST_F(ReturningStoryPlayer, TheLastHouseGuardsTheDoorPlaysItsCutSceneAndReachingHerPassesTheStory) {
    StartAtLevel(8);
    ToTheFile("8");
    Run("tap StartMissionBtn");
    Run("wait 0.5");
    const Markers posted = ReadMarkers();
    ASSERT_EQ(posted.enemies.size(), 12u);
    EXPECT_EQ(posted.indicatorTarget, "Guard (1)") << "the one who holds her";
    EXPECT_EQ(Status("countdown"), "") << "the clock waits for the door";

    // The eight outside the north wall, from where the agent stood.
    for (const auto& [name, at] : posted.enemies) {
        if (at.z > -77.0f) {
            EXPECT_TRUE(Hunt(name, 20)) << name;
        }
    }
    ASSERT_NE(Status("health"), "0");
    ASSERT_EQ(ReadMarkers().enemies.size(), 4u) << "the four inside are left";

    // At the door the cut-scene takes the screen and plays the house's video over the minimap.
    ASSERT_TRUE(Arrived(Walk(-84, -76.5f)));
    Run("wait 1");
    std::string screen = Run("ui");
    EXPECT_TRUE(HasLine(screen, "image videoHolder fill=1")) << screen;
    EXPECT_FALSE(HasLine(screen, "image InnerMap fill=1")) << "the video covers the minimap";
    Run("wait 4.5");
    const std::string clock = Status("countdown");
    EXPECT_TRUE(clock >= "00:25" && clock <= "00:30") << clock << ": thirty seconds from the door";
    EXPECT_TRUE(HasLine(Run("ui"), "image InnerMap fill=1")) << "the HUD is back";

    // Her room at the back of the house.
    ASSERT_TRUE(Arrived(Walk(-84, -89)));
    const std::string health = Status("health");
    ASSERT_NE(health, "0");
    Run("wait 2");
    EXPECT_TRUE(HasLine(Run("prefs"), "TorvelLevels = 9"));
    EXPECT_EQ(Status("mission"), "");
    EXPECT_TRUE(HasLine(Run("ui"), "text missionPassedText: MISSION PASSED"));
    EXPECT_TRUE(ReadMarkers().enemies.empty()) << "the guards inside went with the level";
    Run("wait 5");
    EXPECT_EQ(Status("health"), health) << "nobody shoots after the mission is passed";

    // With every level done one more call comes: a level to play again.
    Run("wait 34");
    ASSERT_TRUE(HasLine(Run("ui"), "button CallButton -> ActivateLevel"));
    Run("tap CallButton");
    EXPECT_EQ(Status("mission").size(), std::string("0 part=1").size());
}

/// Every level's runner script, played in turn on one data directory as a player coming back to
/// the game for the next level would. A long run: `make soak` plays it.
TEST_F(ReturningStoryPlayer, TheCampaignsRunnerScriptsPlayEachLevelToMissionPassed) {
    if (!std::getenv("OW_STORY_CAMPAIGN"))
        GTEST_SKIP() << "a soak run: OW_STORY_CAMPAIGN=1";
    const char* source = std::getenv("OW_SOURCE_DIR");
    const fs::path scripts = fs::path(source ? source : ".") / "app/scripts";
    const char* const files[] = {"story-road.txt",
                                 "story-level-1-truck.txt",
                                 "story-level-2-hostage.txt",
                                 "story-level-3-traitor.txt",
                                 "story-level-4-cars.txt",
                                 "story-level-5-suitcase.txt",
                                 "story-level-6-medibox.txt",
                                 "story-level-7-lobby.txt",
                                 "story-level-8-rescue.txt"};
    int level = 0;
    for (const char* name : files) {
        std::ifstream file(scripts / name);
        ASSERT_TRUE(file.good()) << name;
        std::ostringstream out;
        {
            auto options = app::Runner::ParseArguments({"--data-dir", dir_.string()}, out);
            ASSERT_TRUE(options) << out.str();
            app::Runner runner(out);
            ASSERT_TRUE(runner.Boot(*options)) << name;
            runner.Run(file);
        }
        const std::string played = out.str();
        ++level;
        EXPECT_EQ(played.find("\nerror:"), std::string::npos) << name << "\n" << played;
        EXPECT_TRUE(HasLine(played, "TorvelLevels = " + std::to_string(level))) << name << "\n" << played;
        EXPECT_TRUE(HasLine(played, "button CallButton -> ActivateLevel")) << name << ": the next call rings";
    }
}

}  // namespace
