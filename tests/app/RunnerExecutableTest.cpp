/*
 * Runs the built game as a child process and judges it by its exit code and printed lines. Start
 * forks it with pipes on its standard streams, Finish drains the output and reaps it, and Play
 * joins the two for a script known in advance; a test that must act while the game runs calls
 * Start and Finish itself. The tests share a temporary directory made for each of them, whose
 * files and permissions set up the bad options, the occupied data directory and the read-only one.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// What one finished run left behind. The code stays -1 when the game could not be started or did
// not exit normally, so it never looks like a success.
struct Ran {
    int code = -1;  // exit code; 77 when the unprivileged user could not be taken
    std::string out;
    std::vector<std::string> lines;
};

// Exit code the child uses before the game is loaded, so tests can tell a failed switch of user
// from an answer of the game itself.
constexpr int kNoUser = 77;

// The real executable, started as a player starts it, as an ordinary user when `unprivileged`
// (root may write anywhere), with `input` on standard input when given.
class RunnerExecutableTest : public GameTest {
protected:
    void SetUp() override {
        const char* bin = std::getenv("OW_BINARY_DIR");
        if (!bin)
            GTEST_SKIP() << "OW_BINARY_DIR not set (run through ctest)";
        binary_ = std::string(bin) + "/openworld";
        std::string pattern = (fs::temp_directory_path() / "ow-exe-XXXXXX").string();
        // mkdtemp replaces the X's inside the string it is given, so the pattern holds the real
        // directory name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // mkdtemp gives access to the owner only. The unprivileged child is another user and has
        // to pass through this directory to reach the files under test.
        fs::permissions(root_, fs::perms::all);
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        std::error_code ec;
        // Permissions are opened up before removal, because a directory that cannot be read or
        // written could keep its contents from being deleted. Errors go to the error code instead
        // of throwing during teardown.
        for (auto& entry : fs::recursive_directory_iterator(root_, ec))
            fs::permissions(entry.path(), fs::perms::all, ec);
        fs::remove_all(root_, ec);
    }

    // Starts the game; its output is read from the returned descriptor, its input written to `in`.
    pid_t Start(const std::vector<std::string>& args, bool unprivileged, int& outFd, int& inFd) const {
        int out[2], in[2];
        if (pipe(out) != 0 || pipe(in) != 0)
            return -1;
        // From here the child only rewires its descriptors, perhaps changes user and becomes the
        // game; it leaves by execv or _exit and never returns into the test.
        pid_t pid = fork();
        if (pid == 0) {
            // Both output streams share one pipe, so error lines and ordinary answers arrive in
            // the same text and are counted together.
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            dup2(in[0], STDIN_FILENO);
            close(out[0]);
            close(out[1]);
            close(in[0]);
            close(in[1]);
            // The group is changed first: once the user id is given up, the process may no longer
            // change its group. When the tests do not run as root, nothing is switched and the
            // game runs as the current user.
            if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(kNoUser);
            // These strings own the characters that argv points to, so the vector must be complete
            // before the pointers are taken and must outlive the execv call.
            std::vector<std::string> all{binary_};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& a : all)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary_.c_str(), argv.data());
            // Reached only when execv fails. _exit ends the child without running the test
            // program's exit handlers or flushing its copied buffers.
            _exit(127);
        }
        // The parent must drop its copy of the write end, or reading the output would never reach
        // the end after the game exits.
        close(out[1]);
        close(in[0]);
        outFd = out[0];
        inFd = in[1];
        return pid;
    }

    // Reads to the end of the output before waiting. The other way round, a game with more output
    // than the pipe holds would block on writing while the test blocks on waiting. The descriptor
    // is closed here; the input side stays with the caller.
    static Ran Finish(pid_t pid, int outFd) {
        Ran ran;
        char buffer[4096];
        for (ssize_t n; (n = read(outFd, buffer, sizeof buffer)) > 0;)
            ran.out.append(buffer, static_cast<size_t>(n));
        close(outFd);
        int status = 0;
        waitpid(pid, &status, 0);
        // A game killed by a signal has no exit code and is reported as -1.
        ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(ran.out);
        for (std::string l; std::getline(lines, l);)
            ran.lines.push_back(l);
        return ran;
    }

    // Writes all the input before reading any output, so the input should stay small enough for
    // the pipe to hold. A failed start returns the default result with code -1.
    Ran Play(const std::vector<std::string>& args, const std::string& input = "", bool unprivileged = false) {
        int outFd = -1, inFd = -1;
        pid_t pid = Start(args, unprivileged, outFd, inFd);
        if (pid < 0)
            return {};
        (void)!write(inFd, input.data(), input.size());
        // Closing the input lets the game see its end, so a script without a quit command does not
        // leave it waiting for more.
        close(inFd);
        return Finish(pid, outFd);
    }

    // Compares whole lines, so "coins = 1000" does not match "coins = 10000".
    static bool Has(const Ran& ran, const std::string& line) {
        for (const auto& l : ran.lines) {
            if (l == line)
                return true;
        }
        return false;
    }
    // Counts lines holding the fragment, not occurrences: a line that has it twice adds one.
    static int CountWith(const Ran& ran, const std::string& fragment) {
        int n = 0;
        for (const auto& l : ran.lines)
            n += l.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    std::string binary_;
    std::string root_;
};

TEST_F(RunnerExecutableTest, EachBadOptionIsOneErrorLineAndExitCodeTwoBeforeAnythingIsCreated) {
    const std::string script = root_ + "/play.txt";
    std::ofstream(script) << "quit\n";
    const std::string secret = root_ + "/secret.txt";
    std::ofstream(secret) << "quit\n";
    // Only the owner may read this file, so a child that has switched to another user cannot open
    // it.
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const std::string file = root_ + "/file";
    std::ofstream(file) << "not a directory";
    const std::string locked = root_ + "/locked";  // a directory others may not write
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const std::string data = root_ + "/data";  // where the game would put its data
    const std::string huge(100000, 'x');       // near the longest argument the system passes

    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool unprivileged;
        const char* error;  // the start of the one line
    };
    // Most cases name a usable data directory that does not exist yet, so its absence afterwards
    // shows that the option was refused before any setup. The case with two faults expects the
    // script error, which fixes the order of the checks.
    const Case cases[] = {
        {"a missing script",
         {"--script", root_ + "/none.txt", "--data-dir", data},
         false,
         "error: cannot read script"},
        {"a script that is a directory",
         {"--script", root_, "--data-dir", data},
         false,
         "error: cannot read script"},
        {"an unreadable script", {"--script", secret, "--data-dir", data}, true, "error: cannot read script"},
        {"an empty script name", {"--script", "", "--data-dir", data}, false, "error: --script needs a file"},
        {"an empty data directory",
         {"--script", script, "--data-dir", ""},
         false,
         "error: --data-dir needs a directory"},
        {"a data directory that is a file",
         {"--script", script, "--data-dir", file},
         false,
         "error: cannot use data directory"},
        {"a data directory under a file",
         {"--script", script, "--data-dir", file + "/sub"},
         false,
         "error: cannot use data directory"},
        {"a data directory that cannot be created",
         {"--script", script, "--data-dir", locked + "/data"},
         true,
         "error: cannot create data directory"},
        {"an unwritable data directory",
         {"--script", script, "--data-dir", locked},
         true,
         "error: cannot use data directory"},
        {"a script missing and a bad data directory",
         {"--script", root_ + "/none.txt", "--data-dir", file},
         false,
         "error: cannot read script"},
        {"a hexadecimal seed",
         {"--seed", "0x10", "--data-dir", data},
         false,
         "error: --seed needs a whole number"},
        {"an exponent",
         {"--memory-mb", "1e3", "--data-dir", data},
         false,
         "error: --memory-mb needs a whole number"},
        {"a 100 kB unknown option", {huge, "--data-dir", data}, false, "error: unknown option 'xxx"},
        {"a value missing", {"--data-dir", data, "--seed"}, false, "error: --seed needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ran ran = Play(c.args, "", c.unprivileged);
        if (ran.code == kNoUser) {
            ADD_FAILURE() << "cannot switch to an unprivileged user";
            continue;
        }
        EXPECT_EQ(ran.code, 2) << ran.out;
        // Has to stop the test on failure, because the next checks index the first line.
        ASSERT_EQ(ran.lines.size(), 1u) << ran.out.substr(0, 500);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(ran.lines[0].rfind(c.error, 0), 0u) << ran.lines[0].substr(0, 500);
        EXPECT_LE(ran.lines[0].size(), 200u) << "a bad token is cut";
        EXPECT_FALSE(fs::exists(data));
        EXPECT_FALSE(fs::exists(locked + "/data"));
        EXPECT_FALSE(fs::exists(file + "/sub"));
        // A default-made iterator is the end iterator; equality means the locked directory is
        // still empty.
        EXPECT_EQ(fs::directory_iterator(locked), fs::directory_iterator());
    }
}

// Drives the first game by hand to keep it alive while a second one is started and refused, then
// lets it quit and starts a third on the same directory.
TEST_F(RunnerExecutableTest, ASecondGameOnTheSameDataDirectoryIsRefusedWhileTheFirstRuns) {
    const std::string data = root_ + "/data";
    int outFd = -1, inFd = -1;
    pid_t first = Start({"--data-dir", data}, false, outFd, inFd);
    ASSERT_GT(first, 0);
    // Once the first game answers, it holds the directory.
    const std::string status = "status\n";
    (void)!write(inFd, status.data(), status.size());
    std::string seen;
    char buffer[4096];
    // The answer may arrive in several pieces, so they are gathered until the marker shows up. A
    // read of zero or less means the game ended or failed early, and the test stops instead of
    // looping.
    while (seen.find("scene: ") == std::string::npos) {
        ssize_t n = read(outFd, buffer, sizeof buffer);
        ASSERT_GT(n, 0) << seen;
        seen.append(buffer, static_cast<size_t>(n));
    }

    Ran second = Play({"--data-dir", data}, "prefs\nquit\n");
    EXPECT_EQ(second.code, 2);
    ASSERT_EQ(second.lines.size(), 1u) << second.out;
    EXPECT_EQ(second.lines[0], "error: data directory '" + data + "' is in use by another game");

    const std::string quit = "quit\n";
    (void)!write(inFd, quit.data(), quit.size());
    close(inFd);
    EXPECT_EQ(Finish(first, outFd).code, 0);

    // The third run shows that the refusal ends with the first game. It still has to accept the
    // policy, as neither earlier script did.
    Ran after = Play({"--data-dir", data}, "tap AcceptBtn\nwait 11\nprefs\nquit\n");
    EXPECT_EQ(after.code, 0) << after.out;
    EXPECT_EQ(CountWith(after, "error:"), 0) << after.out;
    EXPECT_TRUE(Has(after, "coins = 1000")) << after.out;
}

// Prepares saved prefs in this process, takes away write access, then plays as another user. The
// same prefs are read again at the end to show that the play changed nothing.
TEST_F(RunnerExecutableTest, AReadOnlyDataDirectoryShowsTheSavedCoinsAndSaysOnceThatNothingIsSaved) {
    const std::string data = root_ + "/data";
    ASSERT_TRUE(PlayerPrefs::Open(data));
    PlayerPrefs::SetInt("myotp", 1);
    PlayerPrefs::SetInt("coins", 4321);
    PlayerPrefs::SetInt("PrivacyPolicy", 1);  // accepted while the directory was writable
    PlayerPrefs::SetFloat("volume", 1.0f);
    // Closed before the game starts, so that this process does not hold the prefs while the child
    // uses them.
    PlayerPrefs::Close();
    fs::permissions(data + "/prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::others_read);
    // Read-only permission on the file alone is not enough: SQLite keeps its journal beside the
    // database, so the directory must refuse new files too.
    fs::permissions(data, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);

    // No tap on AcceptBtn is needed, since the stored PrivacyPolicy value stands for an earlier
    // acceptance.
    Ran ran = Play({"--data-dir", data}, "wait 11\nui\ntap watchad\nwait 40\nprefs\nquit\n", true);
    if (ran.code == kNoUser)
        GTEST_SKIP() << "cannot switch to an unprivileged user";
    EXPECT_EQ(ran.code, 0) << ran.out;
    EXPECT_TRUE(Has(ran, "text coin: 4321$")) << ran.out;
    EXPECT_EQ(CountWith(ran, "will not be saved"), 1) << ran.out;
    EXPECT_EQ(CountWith(ran, "error:"), 0) << ran.out;

    // Reads the stored value directly, because the game's own output could show a number it holds
    // only in memory.
    ASSERT_TRUE(PlayerPrefs::Open(data));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4321) << "nothing was written";
}

}  // namespace
