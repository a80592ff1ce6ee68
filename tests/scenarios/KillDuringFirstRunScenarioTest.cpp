#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// The real executable is started on a fresh data directory, plays the first run up to the day-1
// claim, and is killed at a random moment. Whatever moment that is, a flag is never saved
// without what it stands for. OW_KILL_ROUNDS sets the number of rounds (the soak run uses more).
class KillDuringFirstRunScenarioTest : public GameTest {
protected:
    void SetUp() override {
        const char* bin = std::getenv("OW_BINARY_DIR");
        if (!bin)
            GTEST_SKIP() << "OW_BINARY_DIR not set (run through ctest)";
        binary_ = std::string(bin) + "/openworld";
        std::string pattern = (fs::temp_directory_path() / "ow-kill-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        script_ = root_ + "/claim.txt";
        std::ofstream(script_) << "tap AcceptBtn\nwait 11\ntap Day1Claim\nwait 1\nquit\n";
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        std::error_code ec;
        if (!root_.empty())
            fs::remove_all(root_, ec);
    }

    pid_t Start(const std::string& dataDir) const {
        std::vector<std::string> args{binary_, "--script", script_, "--data-dir", dataDir};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, binary_.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    std::string binary_;
    std::string root_;
    std::string script_;
};

TEST_F(KillDuringFirstRunScenarioTest, AKillAtAnyMomentNeverSavesAFlagWithoutItsCoins) {
    int rounds = 50;
    if (const char* r = std::getenv("OW_KILL_ROUNDS"))
        rounds = std::max(1, std::atoi(r));

    // Whole runs set the range the kills are spread over (the shortest, so most kills land inside).
    std::chrono::steady_clock::duration whole = std::chrono::hours(1);
    for (int run = 0; run < 3; ++run) {
        std::string dataDir = root_ + "/whole" + std::to_string(run);
        auto started = std::chrono::steady_clock::now();
        pid_t pid = Start(dataDir);
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        whole = std::min(whole, std::chrono::steady_clock::now() - started);
        ASSERT_TRUE(PlayerPrefs::Open(dataDir));
        ASSERT_EQ(PlayerPrefs::GetInt("DayCheck"), 1) << "the script must reach the claim";
        ASSERT_EQ(PlayerPrefs::GetInt("coins"), 1100);
        PlayerPrefs::Close();
    }
    int status = 0;
    pid_t pid = -1;

    std::mt19937 random(std::random_device{}());
    auto wholeUs = std::chrono::duration_cast<std::chrono::microseconds>(whole).count();
    // Most of a run is booting, so the range narrows to where the writes happen: the latest kill
    // that left a fresh store and the earliest that found the claim saved, with a margin.
    long latestFresh = 0, earliestClaimed = wholeUs;
    int killed = 0, fresh = 0, granted = 0, claimed = 0;
    for (int round = 0; round < rounds; ++round) {
        std::string dataDir = root_ + "/round";
        fs::remove_all(dataDir);
        long from = latestFresh * 9 / 10;
        long to = std::min(wholeUs, earliestClaimed + earliestClaimed / 10);
        if (from >= to) {
            from = 0;  // the timing moved; widen again
            to = wholeUs;
            latestFresh = 0;
            earliestClaimed = wholeUs;
        }
        long delay = std::uniform_int_distribution<long>(from, to)(random);
        pid = Start(dataDir);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        killed += WIFSIGNALED(status) ? 1 : 0;

        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) + " us");
        log.Clear();
        PlayerPrefs::Open(dataDir);
        EXPECT_FALSE(log.ContainsFragment("damaged")) << "a kill must never damage the store";
        bool flag = PlayerPrefs::GetInt("myotp") == 1;
        int day = PlayerPrefs::GetInt("DayCheck");
        bool hasCoins = PlayerPrefs::HasKey("coins");
        int coins = PlayerPrefs::GetInt("coins");
        if (!flag) {
            EXPECT_FALSE(hasCoins);
            EXPECT_EQ(day, 0);
            ++fresh;
            latestFresh = std::max(latestFresh, delay);
        } else if (day == 0) {
            EXPECT_EQ(coins, 1000);
            EXPECT_FALSE(PlayerPrefs::HasKey("DayCollectStamp"));
            ++granted;
        } else {
            EXPECT_EQ(day, 1);
            EXPECT_EQ(coins, 1100);
            EXPECT_TRUE(PlayerPrefs::HasKey("DayCollectStamp"));
            ++claimed;
            earliestClaimed = std::min(earliestClaimed, delay);
        }
        PlayerPrefs::Close();
        if (HasFailure())
            break;
    }
    std::cout << "kill rounds: " << rounds << ", killed before the end " << killed << ", left fresh " << fresh
              << ", granted " << granted << ", claimed " << claimed << " (whole run " << wholeUs
              << " us, writes between " << latestFresh << " and " << earliestClaimed << " us)\n";
}

}  // namespace
