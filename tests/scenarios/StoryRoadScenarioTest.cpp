#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/engine/Vector3.h"
#include "tests/scenarios/PlayerScript.h"

namespace {

/// The main road of the story: from the menu into story mode, the first call, the walk round the
/// tower to the agent, the file, part 2 and the four gunmen, the mission passed and the next call.
class StoryRoad : public PlayerScript {
protected:
    StoryRoad() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        Boot(options);
    }

    /// The menu's road into story mode's first level.
    void IntoStoryMode() {
        for (const char* line : {"tap AcceptBtn", "wait 12", "tap CloseSettings", "tap CharactersButton",
                                 "tap SelectBtn", "wait 1", "tap careerButton", "tap StoryLevelsButton",
                                 "tap Level1", "tap SelectBtnLevels", "wait 1"})
            Run(line);
        ASSERT_EQ(Status("scene"), "OpenWorld");
    }
    bool CallRings() { return HasLine(Run("ui"), "button CallButton -> ActivateLevel"); }

    /// Aims at the man's chest and holds the trigger until he falls (at most two magazines).
    bool Shoot(const engine::Vector3& at) {
        char aim[80];
        std::snprintf(aim, sizeof aim, "aim %.2f %.2f %.2f", at.x, at.y + 1.2f, at.z);
        Run(aim);
        for (int burst = 0; burst < 6; ++burst) {
            if (Run("fire 4").find(" killed\n") != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(StoryRoad, TheFirstCallLeadsRoundTheTowerToTheAgentAndFourKillsPassTheMission) {
    IntoStoryMode();
    EXPECT_EQ(Status("coins"), "1000");

    // The first call rings 75 s into the scene, for 15 s.
    Run("wait 73");
    EXPECT_FALSE(CallRings());
    Run("wait 3");
    ASSERT_TRUE(CallRings());
    Run("tap CallButton");
    EXPECT_EQ(Status("mission"), "0 part=1");

    // The briefing gives way to an indicator on the meeting point, behind the tower from here.
    Run("wait 3.5");
    const Markers meeting = ReadMarkers();
    ASSERT_EQ(meeting.indicatorTarget, "Part1");
    const std::string walked = Walk(meeting.indicatorAt.x, meeting.indicatorAt.z);
    ASSERT_TRUE(Arrived(walked)) << walked;
    float seconds = 0;
    std::sscanf(walked.c_str() + walked.find(" after ") + 7, "%f", &seconds);
    const engine::Vector3 spawn{12.0f, 0.0f, -30.0f};
    EXPECT_GT(seconds * 2.0f, engine::Vector3::Distance(spawn, meeting.indicatorAt) + 3.0f)
        << "the way goes round the building, not through it";

    // The agent hands over the file; its start button begins part 2 and its cut-scene.
    Run("wait 1.5");
    const std::string file = Run("ui");
    ASSERT_TRUE(HasLine(file, "button StartMissionBtn -> StartLevel"));
    // The file's text types itself out as it opens.
    EXPECT_NE(file.find("text FileText: T"), std::string::npos) << file;
    EXPECT_EQ(file.find("four men are after him."), std::string::npos) << file;
    Run("tap StartMissionBtn");
    EXPECT_EQ(Status("mission"), "0 part=2");
    Run("wait 1");
    EXPECT_TRUE(HasLine(Run("ui"), "text Subtitle: There he is.")) << "the cut-scene's subtitle";
    Run("wait 3.5");
    const Markers fight = ReadMarkers();
    ASSERT_EQ(fight.enemies.size(), 4u);
    EXPECT_EQ(fight.indicatorTarget, "TorvelChar");

    for (const auto& [name, at] : fight.enemies) {
        EXPECT_TRUE(Shoot(at)) << name;
        EXPECT_NE(Run("markers").find("marker " + name + " kind=enemy active=no shown=no "),
                  std::string::npos)
            << name << " leaves the radar as he falls";
    }
    EXPECT_NE(Status("health"), "0") << "the player outlived the fight";
    const int coins = std::stoi(Status("coins"));  // with the cash picked up on the way
    Run("wait 2");                                 // the level completes 1.5 s after the fourth death
    EXPECT_TRUE(HasLine(Run("prefs"), "TorvelLevels = 1"));
    EXPECT_EQ(std::stoi(Status("coins")), coins + 1000);
    EXPECT_EQ(Status("mission"), "") << "no level runs";
    EXPECT_TRUE(ReadMarkers().enemies.empty()) << "the bodies are gone";

    // The next call rings 40 s after the completion.
    Run("wait 37");
    EXPECT_FALSE(CallRings());
    Run("wait 3");
    EXPECT_TRUE(CallRings());
    Run("tap CallButton");
    EXPECT_EQ(Status("mission"), "1 part=1") << "the truck level comes next";
}

TEST_F(StoryRoad, DyingInALevelAndGivingUpStartsThePlayerAgainWithTheLevelStillToWin) {
    IntoStoryMode();
    Run("wait 76");
    Run("tap CallButton");
    Run("wait 3.5");
    const Markers meeting = ReadMarkers();
    ASSERT_TRUE(Arrived(Walk(meeting.indicatorAt.x, meeting.indicatorAt.z)));
    Run("wait 1.5");
    Run("tap StartMissionBtn");
    // Standing among the four gunmen without a shot fired.
    for (int i = 0; i < 60 && Status("health") != "0"; ++i)
        Run("wait 2");
    ASSERT_EQ(Status("health"), "0");
    EXPECT_EQ(Run("walk 0 0"), "error: the player is dead\n");
    Run("wait 3");
    ASSERT_TRUE(HasLine(Run("ui"), "button DeadCloseBtn -> CloseDialog"));
    Run("tap DeadCloseBtn");
    Run("wait 1");
    EXPECT_EQ(Status("health"), "100") << "given up, he starts again";
    EXPECT_EQ(Status("position"), "12.00 0.00 -30.00");
    EXPECT_EQ(Status("mission"), "0 part=2") << "the level stays to be won";
    const Markers fight = ReadMarkers();
    ASSERT_EQ(fight.enemies.size(), 4u) << "its men are still there";

    // Back round the tower to where he fell once the men are back on their rounds, and this time
    // he shoots first.
    Run("wait 40");
    const std::string back = Walk(meeting.indicatorAt.x, meeting.indicatorAt.z);
    ASSERT_TRUE(Arrived(back)) << back;
    for (const auto& [name, at] : ReadMarkers().enemies)
        EXPECT_TRUE(Hunt(name, 30)) << name << hunted_;
    EXPECT_NE(Status("health"), "0");
    Run("wait 2");
    EXPECT_TRUE(HasLine(Run("prefs"), "TorvelLevels = 1"));
}

TEST_F(StoryRoad, TheRunnerScriptOfTheRoadPlaysThrough) {
    const char* dir = std::getenv("OW_SOURCE_DIR");
    std::ifstream file(std::string(dir ? dir : ".") + "/app/scripts/story-road.txt");
    ASSERT_TRUE(file.good());
    std::string out;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#' || line == "quit")
            continue;
        out += Run(line);
    }
    EXPECT_EQ(out.find("error:"), std::string::npos) << out;
    EXPECT_TRUE(HasLine(out, "mission: 0 part=2"));
    EXPECT_TRUE(HasLine(out, "TorvelLevels = 1"));
    EXPECT_TRUE(CallRings()) << "the script ends as the next call rings";
}

}  // namespace
