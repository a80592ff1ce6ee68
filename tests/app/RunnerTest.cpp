/*
 * Plays scripts against the runner inside the test process and compares the text it prints, with
 * prefs kept in memory so that a run leaves no file behind. One test starts the built executable
 * through a shell instead, to cover the script option and the prefs file on disk. The others check
 * argument parsing, number parsing, the shortening of echoed text, the help list against the
 * README, and the prompt and progress bar.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Runner.h"
#include "tests/support/GameTest.h"

namespace {

class RunnerTest : public GameTest {
protected:
    // Boots a new game for each call, so a script begins at the policy splash whatever an earlier
    // call did. The stream is declared outside the inner block because the runner writes to it and
    // must be gone before it is.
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
    // Needs the whole line to match, so a prompt in front of an answer makes it a different line.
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
    // The first status answers from the menu, the second from the open world, and the third comes
    // after quit and must print nothing.
    std::string out = Play("tap AcceptBtn\nwait 11\nstatus\ntap StartGame\nwait 2\nstatus\nquit\nstatus\n");
    EXPECT_TRUE(HasLine(out, "scene: MainMenu")) << out;
    EXPECT_TRUE(HasLine(out, "scene: OpenWorld")) << out;
    EXPECT_TRUE(HasLine(out, "player: Vevur(Clone)")) << out;
    EXPECT_TRUE(HasLine(out, "state: foot")) << out;
    EXPECT_TRUE(HasLine(out, "coins: 1000")) << out;
    // First and last position being equal means the text occurs once, given that the line was
    // found above.
    EXPECT_EQ(out.find("scene: OpenWorld"), out.rfind("scene: OpenWorld")) << "nothing runs after quit";
}

TEST_F(RunnerTest, QuittingFromTheMenusQuitDialogEndsTheRun) {
    // The only status command follows the tap that ends the game, so any scene line at all would
    // mean the run went on.
    std::string out = Play("tap AcceptBtn\nwait 11\nback\ntap YesButton\nstatus\n");
    EXPECT_TRUE(HasLine(out, "the game quit")) << out;
    EXPECT_EQ(out.find("scene: "), std::string::npos) << "nothing runs after the game quit";
}

// Each bad line is followed by status in a fresh game. The splash scene and a time scale of 1 show
// that the refused command had no effect and that the runner went on to the next line.
TEST_F(RunnerTest, BadCommandsPrintOneErrorLineAndChangeNothing) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"soar", "error: unknown command 'soar'"},
        {"wait", "error: wait takes 1 argument"},
        {"wait -1", "error: wait needs a number of seconds between 0 and 604800, got '-1'"},
        {"wait 2s", "error: wait needs a number of seconds between 0 and 604800, got '2s'"},
        {"tap Nowhere", "error: no active button 'Nowhere'"},
        {"status now", "error: status takes 0 arguments"},
    };
    for (const auto& c : cases) {
        std::string out = Play(std::string(c.line) + "\nstatus\n");
        EXPECT_TRUE(HasLine(out, c.error)) << c.line << "\n" << out;
        EXPECT_TRUE(HasLine(out, "scene: PolicySplash")) << c.line;
        EXPECT_TRUE(HasLine(out, "time_scale: 1")) << c.line;
    }
}

TEST_F(RunnerTest, BadOptionsAreRefused) {
    // Zero is a whole number but still refused as a memory size, 1.5 is refused for its fraction,
    // and an unknown option is refused even with a value.
    const char* bad[][2] = {{"--seed", "x"}, {"--memory-mb", "0"}, {"--memory-mb", "1.5"}, {"--bogus", "1"}};
    for (auto& args : bad) {
        std::ostringstream out;
        EXPECT_FALSE(app::Runner::ParseArguments({args[0], args[1]}, out)) << args[0] << " " << args[1];
        EXPECT_EQ(out.str().rfind("error: ", 0), 0u) << out.str();
    }
    std::ostringstream out;
    auto ok =
        app::Runner::ParseArguments({"--seed", "7", "--memory-mb", "2048", "--data-dir", "/tmp/x"}, out);
    // Stops the test when parsing failed, as the lines below dereference the result.
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok->seed, 7u);
    EXPECT_EQ(*ok->memoryMB, 2048);
}

// The real executable, as a player starts it: a script file, a fresh data directory.
TEST_F(RunnerTest, ExecutablePlaysAScriptAndKeepsPrefsInItsDataDirectory) {
    const char* bin = std::getenv("OW_BINARY_DIR");
    if (!bin)
        GTEST_SKIP() << "OW_BINARY_DIR not set (run through ctest)";
    // The process id keeps test processes running at the same time apart. Removing the directory
    // first clears what an earlier process with the same id may have left, so the prefs start
    // fresh.
    auto dir = std::filesystem::temp_directory_path() / ("ow-runner-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto script = dir / "boot.txt";
    std::ofstream(script) << "tap AcceptBtn\nwait 11\ntap StartGame\nwait 2\nstatus\nprefs\nquit\n";
    std::string cmd = std::string(bin) + "/openworld --data-dir " + (dir / "data").string() + " --script " +
                      script.string() + " --memory-mb 3000";
    // popen captures standard output only; what the game writes to standard error goes to the
    // test's own.
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    // pclose returns the wait status, not the bare exit code. It is zero only when the command
    // exited normally with code 0.
    int rc = ::pclose(pipe);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_TRUE(HasLine(out, "scene: OpenWorld")) << out;
    EXPECT_TRUE(HasLine(out, "player: Vevur(Clone)")) << out;
    EXPECT_TRUE(HasLine(out, "coins = 1000")) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.sqlite"));
    std::filesystem::remove_all(dir);
}

TEST_F(RunnerTest, CommandNumbersArePlainDecimalsAndEchoedTokensAreCut) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The accepted form is an optional minus, digits, and optionally a point with digits after it.
    // Spaces, a plus sign, hexadecimal, exponents, a bare point at either end and words such as
    // inf are refused.
    const Case numbers[] = {
        {"16", true, 16},   {"0", true, 0},    {"-0.5", true, -0.5}, {"2.25", true, 2.25},
        {"0x10", false, 0}, {"1e3", false, 0}, {" 5", false, 0},     {"5 ", false, 0},
        {"+5", false, 0},   {".5", false, 0},  {"5.", false, 0},     {"", false, 0},
        {"-", false, 0},    {"inf", false, 0}, {"nan", false, 0},    {"1,5", false, 0},
    };
    for (const auto& c : numbers) {
        auto v = app::Runner::PlainNumber(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << "'" << c.text << "'";
        if (v && c.ok) {
            // Exact comparison works because 16, 0, -0.5 and 2.25 are all represented exactly in
            // binary.
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
    EXPECT_EQ(app::Runner::Echo("StartGame"), "StartGame");
    // The limit is 80 bytes including the dots: 80 pass unchanged, while 81 become 77 plus three
    // dots, again 80.
    EXPECT_EQ(app::Runner::Echo(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(app::Runner::Echo(std::string(81, 'x')), std::string(77, 'x') + "...");
    std::string accents;
    // Sixty characters make 120 bytes. A cut at 77 would fall inside the 39th character, so the
    // text is cut back to 76 bytes, 38 whole characters, and has 79 with the dots.
    for (int i = 0; i < 60; ++i)
        accents += "\xc3\xa9";  // two bytes each: the cut must not split one
    std::string cut = app::Runner::Echo(accents);
    EXPECT_LE(cut.size(), 80u);
    EXPECT_EQ(cut, accents.substr(0, 76) + "...");

    // A 10 MB token typed as a command is answered with one short line.
    std::string out = Play("tap " + std::string(10 * 1024 * 1024, 'q') + "\nwait 0x10\nstatus\n");
    EXPECT_TRUE(HasLine(out, "error: no active button '" + std::string(77, 'q') + "...'"))
        << out.substr(0, 300);
    EXPECT_TRUE(HasLine(out, "error: wait needs a number of seconds between 0 and 604800, got '0x10'"));
    EXPECT_TRUE(HasLine(out, "scene: PolicySplash")) << "wait 0x10 let no time pass";
}

// Keeps the help output in step with the README: each command in its table must begin exactly one
// line of help. Extra commands in help are not reported.
TEST_F(RunnerTest, HelpListsEveryCommandOfTheReadmeTableOneLineEach) {
    const char* source = std::getenv("OW_SOURCE_DIR");
    if (!source)
        GTEST_SKIP() << "OW_SOURCE_DIR not set (run through ctest)";
    std::ifstream readme(std::string(source) + "/app/README.md");
    std::vector<std::string> documented;
    bool inCommands = false;
    for (std::string line; std::getline(readme, line);) {
        // Any second-level heading switches the section on or off, so tables elsewhere in the
        // README are ignored.
        if (line.rfind("## ", 0) == 0)
            inCommands = line == "## Runner commands";
        // Takes the text after the opening backtick up to a space or the closing one. A row
        // starting "| `tap NAME`" has its first stop at index 6, which gives the three letters
        // "tap".
        if (inCommands && line.rfind("| `", 0) == 0)
            documented.push_back(line.substr(3, line.find_first_of(" `", 3) - 3));
    }
    // Without a minimum, a renamed heading or changed table layout would leave the list empty and
    // the loop below would pass without checking anything.
    ASSERT_GE(documented.size(), 8u);

    std::string out = Play("help\n");
    std::istringstream in(out);
    std::vector<std::string> listed;
    for (std::string line; std::getline(in, line);)
        listed.push_back(line.substr(0, line.find_first_of(" :")));
    for (const auto& command : documented) {
        EXPECT_EQ(std::count(listed.begin(), listed.end(), command), 1) << command << " in help:\n" << out;
    }
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "help"), 1);
}

TEST_F(RunnerTest, APersonAtATerminalGetsAPromptAndLongWaitsDrawAProgressBarThere) {
    std::ostringstream out;
    std::ostringstream bar;
    {
        app::Runner runner(out);
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        ASSERT_TRUE(runner.Boot(options));
        // A delay of zero makes the bar appear at once, so the test need not spend real seconds
        // waiting for it.
        runner.SetProgress(&bar, 0.0);  // at a terminal it starts after a few seconds of wall time
        std::istringstream in("tap AcceptBtn\nwait 30\nstatus\n");
        runner.Run(in, "> ");
    }
    std::string text = out.str();
    std::size_t prompts = 0;
    // Each search resumes two characters on, just past the prompt it has counted.
    for (std::size_t at = text.find("> "); at != std::string::npos; at = text.find("> ", at + 2))
        ++prompts;
    // Three commands are read, and a fourth prompt is printed before the input turns out to be
    // finished.
    EXPECT_EQ(prompts, 4u) << "one prompt per line read, and one at the end:\n" << text;
    // The typed text is not part of the output, so the answer follows the prompt on the same line.
    EXPECT_TRUE(HasLine(text, "> scene: MainMenu")) << text;
    EXPECT_EQ(text.substr(text.size() - 3), "> \n") << "the end of input leaves a new line";
    EXPECT_EQ(text.find("wait ["), std::string::npos) << "the bar stays off the answers";
    std::string drawn = bar.str();
    EXPECT_NE(drawn.find("\rwait [##############################] 30 of 30 s"), std::string::npos) << drawn;
    // The last four bytes return the cursor to the start of the line and erase it, so no finished
    // bar stays on the screen.
    EXPECT_EQ(drawn.substr(drawn.size() - 4), "\r\033[K");

    // Not at a terminal: no prompt, no bar, the same game.
    std::string plain = Play("tap AcceptBtn\nwait 30\nstatus\n");
    EXPECT_EQ(plain.find("> "), std::string::npos);
    EXPECT_TRUE(HasLine(plain, "scene: MainMenu"));
}

}  // namespace
