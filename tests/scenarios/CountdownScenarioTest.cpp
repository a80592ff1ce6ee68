#include <sstream>
#include <string>

#include "app/Runner.h"
#include "tests/support/GameTest.h"

// A timed mission as a player meets it through the runner: the countdown starts as a mission
// starts it, the player pauses and resumes through the pause dialog, lets the time run out and
// tries again from the out-of-time dialog; then picks up cash that the radar shows.

namespace {

class CountdownScenario : public GameTest {
protected:
    CountdownScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 7;
        EXPECT_TRUE(runner_.Boot(options));
    }

    std::string Run(const std::string& line) {
        const std::size_t from = out_.str().size();
        runner_.Execute(line);
        script_ += line + "\n";
        return out_.str().substr(from);
    }
    static bool HasLine(const std::string& output, const std::string& line) {
        std::istringstream in(output);
        for (std::string l; std::getline(in, l);)
            if (l == line)
                return true;
        return false;
    }
    static bool HasPrefix(const std::string& output, const std::string& prefix) {
        std::istringstream in(output);
        for (std::string l; std::getline(in, l);)
            if (l.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    std::ostringstream out_;
    app::Runner runner_{out_};
    std::string script_;
};

TEST_F(CountdownScenario, PauseResumeRunOutAndRetry) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 3");
    ASSERT_TRUE(HasLine(Run("status"), "scene: OpenWorld")) << script_;

    EXPECT_TRUE(HasLine(Run("countdown 0 20"), "countdown: 00:20")) << script_;
    Run("wait 2.5");
    std::string status = Run("status");
    EXPECT_TRUE(HasLine(status, "countdown: 00:18")) << status;

    Run("tap PauseBtn");
    Run("wait 0.5");
    status = Run("status");
    EXPECT_TRUE(HasLine(status, "time_scale: 0")) << status;
    EXPECT_TRUE(HasLine(Run("ui"), "button ResumeBtn -> ResumeGam")) << script_;
    Run("wait 30");
    EXPECT_TRUE(HasLine(Run("status"), "countdown: 00:18")) << "paused, the countdown stands still";

    Run("tap ResumeGam");
    Run("wait 0.5");
    status = Run("status");
    EXPECT_TRUE(HasLine(status, "time_scale: 1")) << status;
    EXPECT_FALSE(HasPrefix(Run("ui"), "button ResumeBtn")) << "the pause dialog is gone";

    Run("wait 20");
    status = Run("status");
    EXPECT_FALSE(HasPrefix(status, "countdown:")) << status;
    EXPECT_TRUE(HasLine(status, "time_scale: 0")) << "the out-of-time dialog stops the game";
    const std::string ui = Run("ui");
    EXPECT_TRUE(HasLine(ui, "button OutOfTimeRestartBtn -> Restart")) << ui;
    EXPECT_TRUE(HasLine(ui, "button PauseBtn -> SetActive (disabled)")) << "the dialog covers the HUD";
    EXPECT_TRUE(HasPrefix(Run("tap PauseBtn"), "error:")) << script_;

    Run("tap OutOfTimeRestartBtn");
    Run("wait 2");
    status = Run("status");
    EXPECT_TRUE(HasLine(status, "scene: OpenWorld")) << status;
    EXPECT_TRUE(HasLine(status, "time_scale: 1")) << status;
    EXPECT_FALSE(HasPrefix(Run("ui"), "button OutOfTime")) << script_;

    // The cash east of the spawn point is on the radar; walking onto it pays 10 to 100 coins.
    EXPECT_TRUE(HasPrefix(Run("minimap"), "icon money x=29.51 y=0.00 target=Money (1)")) << script_;
    Run("walk 24 -30");
    status = Run("status");
    EXPECT_FALSE(HasLine(status, "coins: 1000")) << status;
    EXPECT_FALSE(HasPrefix(Run("markers"), "marker Money (1)")) << "picked up";
}

}  // namespace
