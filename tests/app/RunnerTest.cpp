#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/Runner.h"
#include "tests/support/GameTest.h"

namespace {

class RunnerTest : public GameTest {
protected:
    std::string Play(const std::string& script) {
        std::ostringstream out;
        {
            app::Runner runner(out);
            app::RunnerOptions options;
            options.inMemoryPrefs = true;
            EXPECT_TRUE(runner.Boot(options));
            std::istringstream in(script);
            runner.Run(in);
        }
        return out.str();
    }
    static bool HasLine(const std::string& output, const std::string& line) {
        std::istringstream in(output);
        for (std::string l; std::getline(in, l);) {
            if (l == line)
                return true;
        }
        return false;
    }
};

TEST_F(RunnerTest, ScriptGoesFromTheSplashThroughTheMenuIntoTheOpenWorld) {
    std::string out = Play("wait 6\nstatus\ntap StartGame\nwait 2\nstatus\nquit\nstatus\n");
    EXPECT_TRUE(HasLine(out, "scene: MainMenu")) << out;
    EXPECT_TRUE(HasLine(out, "scene: OpenWorld")) << out;
    EXPECT_TRUE(HasLine(out, "player: Vevur(Clone)")) << out;
    EXPECT_TRUE(HasLine(out, "state: foot")) << out;
    EXPECT_TRUE(HasLine(out, "coins: 1000")) << out;
    EXPECT_EQ(out.find("scene: OpenWorld"), out.rfind("scene: OpenWorld")) << "nothing runs after quit";
}

TEST_F(RunnerTest, BadCommandsPrintOneErrorLineAndChangeNothing) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"fly", "error: unknown command 'fly'"},
        {"wait", "error: wait takes 1 argument"},
        {"wait -1", "error: wait needs a number of seconds between 0 and 604800, got '-1'"},
        {"wait 2s", "error: wait needs a number of seconds between 0 and 604800, got '2s'"},
        {"tap Nowhere", "error: no active button 'Nowhere'"},
        {"status now", "error: status takes 0 arguments"},
    };
    for (const auto& c : cases) {
        std::string out = Play(std::string(c.line) + "\nstatus\n");
        EXPECT_TRUE(HasLine(out, c.error)) << c.line << "\n" << out;
        EXPECT_TRUE(HasLine(out, "scene: Splash")) << c.line;
        EXPECT_TRUE(HasLine(out, "time_scale: 1")) << c.line;
    }
}

TEST_F(RunnerTest, BadOptionsAreRefused) {
    const char* bad[][2] = {{"--seed", "x"}, {"--memory-mb", "0"}, {"--memory-mb", "1.5"}, {"--bogus", "1"}};
    for (auto& args : bad) {
        std::ostringstream out;
        EXPECT_FALSE(app::Runner::ParseArguments({args[0], args[1]}, out)) << args[0] << " " << args[1];
        EXPECT_EQ(out.str().rfind("error: ", 0), 0u) << out.str();
    }
    std::ostringstream out;
    auto ok =
        app::Runner::ParseArguments({"--seed", "7", "--memory-mb", "2048", "--data-dir", "/tmp/x"}, out);
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok->seed, 7u);
    EXPECT_EQ(*ok->memoryMB, 2048);
}

// The real executable, as a player starts it: a script file, a fresh data directory.
TEST_F(RunnerTest, ExecutablePlaysAScriptAndKeepsPrefsInItsDataDirectory) {
    const char* bin = std::getenv("OW_BINARY_DIR");
    if (!bin)
        GTEST_SKIP() << "OW_BINARY_DIR not set (run through ctest)";
    auto dir = std::filesystem::temp_directory_path() / ("ow-runner-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto script = dir / "boot.txt";
    std::ofstream(script) << "wait 6\ntap StartGame\nwait 2\nstatus\nprefs\nquit\n";
    std::string cmd = std::string(bin) + "/openworld --data-dir " + (dir / "data").string() + " --script " +
                      script.string() + " --memory-mb 3000";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    int rc = ::pclose(pipe);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_TRUE(HasLine(out, "scene: OpenWorld")) << out;
    EXPECT_TRUE(HasLine(out, "player: Vevur(Clone)")) << out;
    EXPECT_TRUE(HasLine(out, "coins = 1000")) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.sqlite"));
    std::filesystem::remove_all(dir);
}

}  // namespace
