/*
 * Checks a lock that gives one holder at a time the use of a directory, across processes and
 * within one. Each test gets a new temporary directory, and forked children stand in for other
 * processes, reporting through their exit status. A lock ends by Release or with its process.
 */
#include "platform/os/DirectoryLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using os::DirectoryLock;

class DirectoryLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dirlock-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer, and
        // pattern holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir_;
};

// Whether another process could take the directory now.
bool FreeForAnotherProcess(const std::string& dir) {
    pid_t pid = fork();
    if (pid == 0) {
        DirectoryLock other;
        std::string error;
        // _exit skips destructors and the test framework's exit work, which belong to the parent.
        // If the child did get the lock, it ends with the child, so asking does not keep the
        // directory taken.
        _exit(other.Acquire(dir, error) == DirectoryLock::Result::Held ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that dies from a signal counts as "not free".
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(DirectoryLockTest, OneHolderAtATimeAcrossProcessesAndWithinOne) {
    std::string error;
    DirectoryLock first;
    ASSERT_EQ(first.Acquire(dir_, error), DirectoryLock::Result::Held) << error;
    EXPECT_FALSE(FreeForAnotherProcess(dir_));
    DirectoryLock second;
    EXPECT_EQ(second.Acquire(dir_, error), DirectoryLock::Result::InUse);
    EXPECT_FALSE(second.Held());

    DirectoryLock moved = std::move(first);
    // Moving hands the lock over: the old object no longer holds it, yet the directory stays
    // taken.
    EXPECT_FALSE(first.Held());
    EXPECT_FALSE(FreeForAnotherProcess(dir_));
    moved.Release();
    EXPECT_TRUE(FreeForAnotherProcess(dir_));
    EXPECT_EQ(second.Acquire(dir_, error), DirectoryLock::Result::Held);
    // A directory iterator equal to the default one is at its end, so the directory is empty even
    // while locked.
    EXPECT_EQ(fs::directory_iterator(dir_), fs::directory_iterator()) << "nothing is created";
}

TEST_F(DirectoryLockTest, ALockDiesWithItsProcess) {
    pid_t pid = fork();
    if (pid == 0) {
        DirectoryLock held;
        std::string error;
        held.Acquire(dir_, error);
        _exit(0);  // no destructor runs
    }
    // Waits until the child is gone; before that, it might still hold the lock.
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(FreeForAnotherProcess(dir_));
}

TEST_F(DirectoryLockTest, APathThatIsNotADirectoryFailsWithAReason) {
    std::string file = dir_ + "/file";
    FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    // A regular file, a path that does not exist and an empty path must yield Failed, distinct
    // from InUse, with the error text filled in.
    for (const std::string& path : {file, dir_ + "/missing", std::string()}) {
        DirectoryLock lock;
        std::string error;
        EXPECT_EQ(lock.Acquire(path, error), DirectoryLock::Result::Failed) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

}  // namespace
