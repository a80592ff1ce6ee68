/*
 * Feeds one scripted menu session to a runner and judges it afterwards from the collected text.
 * Play boots with in-memory preferences, executes the script and returns all the output, and
 * HasLine then looks for whole lines in it. The last checks read static fields of the main menu,
 * which outlive the runner that Play destroys.
 */
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "flow/A_MMainMenu.h"
#include "tests/support/GameTest.h"

namespace {

class MenuToStoryLevel : public GameTest {
protected:
    std::string Play(const std::string& script) {
        std::ostringstream out;
        app::Runner runner(out);
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        EXPECT_TRUE(runner.Boot(options));
        std::istringstream in(script);
        runner.Run(in);
        return out.str();
    }
    // Compares entire lines, so "coins: 500" would not pass for "coins: 5000". Where in the output
    // the line stands is not checked.
    static bool HasLine(const std::string& output, const std::string& line) {
        std::istringstream in(output);
        for (std::string l; std::getline(in, l);) {
            if (l == line)
                return true;
        }
        return false;
    }
};

TEST_F(MenuToStoryLevel, APlayerEarnsTheSecondCharacterWithVideosAndStartsTheFirstStoryLevelAsHer) {
    std::string script = "ads rewarded fill\ntap AcceptBtn\nwait 12\n";
    for (int video = 0; video < 8; ++video)
        script += "tap watchad\nwait 5\n";  // 500 coins each, on top of the first-run 1000
    script +=
        "status\n"
        "tap CloseSettings\n"  // the first start leaves the settings open
        "tap CharactersButton\n"
        "tap NextCharacter\n"
        "tap BuyBtn\n"
        "status\n"
        "tap SelectBtn\n"
        "wait 1\n"
        "tap careerButton\n"
        "tap StoryLevelsButton\n"
        "tap Level1\n"
        "tap SelectBtnLevels\n"
        "wait 2\n"
        "status\n"
        "quit\n";
    // The balance is 1000 + 8 * 500 = 5000 at the first status, and the purchase brings it to
    // exactly 0 by a later one.
    const std::string out = Play(script);
    EXPECT_TRUE(HasLine(out, "coins: 5000")) << out;
    EXPECT_TRUE(HasLine(out, "coins: 0")) << "the purchase took all of it";
    EXPECT_TRUE(HasLine(out, "zero running"));
    EXPECT_TRUE(HasLine(out, "Levels:  0"));
    EXPECT_TRUE(HasLine(out, "scene: OpenWorld"));
    EXPECT_TRUE(HasLine(out, "player: VoriRuze(Clone)"));
    EXPECT_TRUE(HasLine(out, "state: foot"));
    EXPECT_TRUE(game::A_MMainMenu::IsLevelFromMainmenu) << "story mode reaches the open world";
    EXPECT_FALSE(game::A_MMainMenu::IsLevelFromMainmenu_TS);
    EXPECT_EQ(game::A_MMainMenu::LevelNumber, 0);
}

}  // namespace
