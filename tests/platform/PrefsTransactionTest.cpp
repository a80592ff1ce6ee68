/*
 * Checks that writes made inside a PrefsTransaction reach the disk together or not at all. The
 * scope object does the work: a normal end of the outermost scope commits, while an exception or a
 * killed process drops what was written inside. The kill cases run in a forked child, and the
 * parent then opens the same directory to see what survived. Other tests reopen the store in the
 * same process for the same reason.
 */
#include "platform/prefs/PrefsTransaction.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefsTransaction;

// Resets the static PlayerPrefs state on both sides of each test and provides an empty directory.
// Opening is left to the tests, because in the kill test the child must be the first to open the
// store.
class PrefsTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::ResetForTests();
        std::string pattern = (fs::temp_directory_path() / "prefs-tx-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string dir_;
};

TEST_F(PrefsTransactionTest, AKillBeforeTheOutermostEndLeavesNoneOfItsWritesAfterItAll) {
    enum class KillAt { InsideTheScope, AfterANestedScopeEnded, AfterTheEnd };
    struct Case {
        const char* name;
        KillAt at;
        bool written;
    };
    const Case cases[] = {
        {"killed inside the scope", KillAt::InsideTheScope, false},
        {"killed after a nested scope ended", KillAt::AfterANestedScopeEnded, false},
        {"killed after the scope ended", KillAt::AfterTheEnd, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        PlayerPrefs::Close();  // the child must not share a connection with this process
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child reports by how it dies. Exit code 3 means the store didn't open, 5 a wrong
        // view inside the scope, 6 changes left unsaved after it, and 4 that the kill didn't work.
        // Any of these fails the parent's check for SIGKILL, which prints the status.
        if (pid == 0) {
            if (!PlayerPrefs::Open(dir_))
                _exit(3);
            // Saved on its own before the scope, so it must survive in every case. That shows a
            // missing key later is due to the transaction and not to a store that never worked.
            PlayerPrefs::SetInt("before", 1);
            {
                PrefsTransaction grant;
                PlayerPrefs::SetInt("myotp", 1);
                {
                    // The end of this inner scope must not commit: coins stays pending until the
                    // outer scope ends.
                    PrefsTransaction inner;
                    PlayerPrefs::SetInt("coins", 1000);
                }
                // This is the third pending write after myotp and coins, hence the 3 expected
                // below.
                PlayerPrefs::SetFloat("volume", 1.0f);
                // Reads inside the scope already see its writes.
                if (PlayerPrefs::GetInt("coins") != 1000 || PlayerPrefs::UnsavedChanges() != 3)
                    _exit(5);
                // SIGKILL can't be caught, so no destructor runs and the outer scope never reaches
                // its end.
                if (c.at != KillAt::AfterTheEnd)
                    kill(getpid(), SIGKILL);
            }
            if (PlayerPrefs::UnsavedChanges() != 0)
                _exit(6);
            // The child dies without calling Close, so whatever the parent finds was put on disk
            // by the end of the scope.
            kill(getpid(), SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
        for (const char* key : {"myotp", "coins", "volume"})
            EXPECT_EQ(PlayerPrefs::HasKey(key), c.written) << key;
    }
}

TEST_F(PrefsTransactionTest, LeavingByAnExceptionDropsItsWritesAndKeepsEarlierOnes) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("coins", 5);
    PlayerPrefs::SetString("Character", "Hero");
    try {
        // The throw destroys this object while the stack unwinds, and that is how it learns to
        // drop the three changes: an overwrite, a deletion and a new key.
        PrefsTransaction purchase;
        PlayerPrefs::SetInt("coins", 0);
        PlayerPrefs::DeleteKey("Character");
        PlayerPrefs::SetString("Bought", "Hero 2");
        throw std::runtime_error("purchase failed half-way");
    } catch (const std::runtime_error&) {
    }
    // The values in memory have to go back as well: coins reads 5 and not 0, and the deleted
    // Character is there again.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("Character"), "Hero");
    EXPECT_FALSE(PlayerPrefs::HasKey("Bought"));
    EXPECT_EQ(PlayerPrefs::UnsavedChanges(), 0u);

    // A later commit must not carry the dropped writes to disk either.
    PlayerPrefs::SetInt("DayCheck", 1);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("Character"), "Hero");
    EXPECT_FALSE(PlayerPrefs::HasKey("Bought"));
    EXPECT_EQ(PlayerPrefs::GetInt("DayCheck"), 1);
}

TEST_F(PrefsTransactionTest, DeleteAllInsideAScopeCommitsWithTheWritesAfterIt) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("coins", 5);
    PlayerPrefs::SetInt("DayCheck", 3);
    {
        PrefsTransaction reset;
        // The deletion waits for the commit like any other write and keeps its place before the
        // SetInt. After reopening, DayCheck is gone and coins is 1000; applied the other way
        // round, the store would be empty.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("coins", 1000);
    }
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(PlayerPrefs::AllEntries(), (Entries{{"coins", "1000"}}));
}

}  // namespace
