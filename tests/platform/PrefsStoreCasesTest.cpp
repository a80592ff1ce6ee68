/*
 * Exercises PlayerPrefs on real files in a temporary directory, covering stores that are
 * read-only, locked, damaged, half-created or left with a stray journal. Each test arranges the
 * files, opens the store through the static PlayerPrefs interface, and compares the log, the
 * values and the files on disk with what it expects. The table-driven test does its opening in a
 * forked child, which can give up root and sends its findings back through a pipe as text.
 * ForeignLock supplies a second process that holds a file lock while the store is in use. Several
 * tests close and reopen the store, so that values come from disk and not from memory.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::PlayerPrefs;
using engine::PrefsStore;

// Reads everything a child wrote to `fd`, then reaps the child.
std::string Collect(int fd, pid_t pid) {
    std::string text;
    char buffer[512];
    // The loop ends when read returns 0, which happens only once every copy of the pipe's write
    // end is closed, so the caller must close its own copy first. Reading to the end before
    // waitpid also matters: a child with more text than the pipe can hold would otherwise block in
    // write while the parent waits for it to exit.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A crash or a non-zero exit makes the text non-empty even if the child wrote nothing, so it
    // can't pass for success. The number is the raw wait status, not the exit code: on Linux, exit
    // code 1 shows as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += "child ended with status " + std::to_string(status);
    return text;
}

// Runs `body` in a child process, as an ordinary user when `unprivileged` (root may write any file),
// and returns what it reported: empty when all went as expected, "skip" when no user switch is possible.
std::string InChild(bool unprivileged, const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    pid_t pid = fork();
    if (pid < 0)
        return "no fork";
    if (pid == 0) {
        close(fds[0]);
        std::string report;
        // The group must change before the user, because a process that has given up root may no
        // longer change its group. When the tests don't run as root, the first comparisons fail
        // and the body runs as the current user.
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            report = "skip";
        } else {
            report = body();
        }
        (void)!write(fds[1], report.data(), report.size());
        // _exit leaves without running the exit handlers and static destructors, or flushing the
        // stdio buffers, that the child copied from the test process. It also keeps the child from
        // going on with the parent's tests.
        _exit(0);
    }
    // Without this close the parent would itself keep the pipe open for writing, and the read loop
    // in Collect would never see its end.
    close(fds[1]);
    return Collect(fds[0], pid);
}

// Another program holding a lock on bytes of a file, as SQLite's own locks are taken (POSIX record
// locks, which belong to a process, so the holder must be one).
class ForeignLock {
public:
    // Forks the holder and then blocks on one byte from it, so by the time the constructor returns
    // the lock is either in place or refused. F_SETLK doesn't wait: if another process already
    // holds a conflicting lock, the answer is 'n' and Held() is false.
    ForeignLock(const std::string& path, off_t start, off_t length) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // The child must drop its copy of the release pipe's write end. If it kept one, its
            // own read below would never end when the parent closes the other copy, and Release
            // would hang in waitpid.
            close(release_[1]);
            int fd = open(path.c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = start;
            lock.l_len = length;
            char answer = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            // Nothing is ever written to this pipe. The read returns when the parent closes its
            // end, and the exit that follows drops the lock, since record locks go away with their
            // process.
            char ignored;
            (void)!read(release_[0], &ignored, 1);
            _exit(0);
        }
        // With the parent's copy closed, a child that dies before answering ends the read below
        // with 0 bytes, which leaves held_ false instead of blocking.
        close(ready[1]);
        close(release_[0]);
        char answer = 'n';
        held_ = read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~ForeignLock() { Release(); }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

    [[nodiscard]] bool Held() const { return held_; }
    // Closing the pipe tells the holder to exit, and waitpid makes sure it has gone, and its lock
    // with it, before the caller continues. Setting pid_ to -1 makes a second call do nothing, so
    // the destructor may follow an explicit Release.
    void Release() {
        if (pid_ <= 0)
            return;
        close(release_[1]);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool held_ = false;
};

// The lock bytes of an SQLite database file (from its documented file format): a write lock over
// the pending byte and the shared range keeps every other connection out.
constexpr off_t kPendingByte = 0x40000000;
// One pending byte, one reserved byte and 510 shared bytes make 512. The range starts at 1 GiB,
// far past the end of these small files, which is fine because a record lock may cover bytes
// beyond the end of a file.
constexpr off_t kLockRange = 512;
// The write lock of a WAL-mode store, in its shared-memory file: held, it refuses every commit.
constexpr off_t kWalWriteLock = 120;

// Gives each test its own root directory. The store lives in a subdirectory that SetUp names but
// doesn't create, so a test can start with no store directory at all.
class PrefsStoreCasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::ResetForTests();
        std::string pattern = (fs::temp_directory_path() / "prefs-cases-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // mkdtemp makes a directory that only its owner can enter. A child that has switched to
        // another user has to pass through it to reach the store.
        fs::permissions(root_, fs::perms::all);
        dir_ = root_ + "/data";
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        std::error_code ec;
        // A case that stops early can leave the directory read-only, so access is restored before
        // the removal. The error_code overloads keep a missing directory from throwing here.
        fs::permissions(dir_, fs::perms::all, ec);
        fs::remove_all(root_, ec);
    }
    std::string File() const { return dir_ + "/prefs.sqlite"; }

    // A saved store holding 4321 coins, as the last run left it.
    void SaveCoins() {
        // Starts from nothing, because a ".corrupt-1" file left by the case before would spoil the
        // next check of whether a store was moved aside.
        fs::remove_all(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        PlayerPrefs::SetInt("coins", 4321);
        PlayerPrefs::Close();
        // The files belong to the user running the tests. Opening them to everyone lets the child
        // work on them after its user switch, until a case narrows the modes again.
        fs::permissions(dir_, fs::perms::all);
        fs::permissions(File(), fs::perms::all);
    }

    std::string root_;
    std::string dir_;
};

// Keeps the first `size` bytes of the file: 0 leaves it empty, and 10 leaves only a piece of
// SQLite's 100-byte header.
void Cut(const std::string& file, off_t size) {
    ASSERT_EQ(truncate(file.c_str(), size), 0);
}

// Opening for both input and output keeps the rest of the file, whereas output alone would empty
// it first. "SQLite format 2" replaces 15 bytes, of which only the last differs from the real
// header text, "SQLite format 3".
void Overwrite(const std::string& file, off_t at, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(PrefsStoreCasesTest, AStoreThatCannotBeUsedAsIsIsReadWhereItCanBeAndReportedOnce) {
    using Prepare = std::function<void(const std::string& file)>;
    struct Case {
        const char* name;
        Prepare prepare;
        fs::perms dirMode;
        fs::perms fileMode;
        bool lockedAtOpen;
        PrefsStore openedAs;
        int coinsSeen;       // what the game reads at open
        const char* logged;  // in the one line the open logs
        bool movedAside;
        int coinsAfter;  // on disk after the game set 5
    };
    const auto rwx = fs::perms::all;
    // These are modes 0755 and, below, 0644: other users may enter and read but not write, which
    // is what the child meets once it has switched user.
    const auto rx = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                    fs::perms::others_read | fs::perms::others_exec;
    const auto r =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    const Prepare none = [](const std::string&) {};
    // Every case starts with 4321 coins on disk. A read-only store still shows 4321 and keeps it,
    // a locked one shows 0 but its file stays untouched, and a damaged one is moved aside so that
    // a new store takes the 5. A read-only directory is enough to stop saving even if the file is
    // writable, because SQLite has to create its journal files beside the database.
    const Case cases[] = {
        {"the file is read-only", none, rwx, r, false, PrefsStore::ReadOnly, 4321, "will not be saved", false,
         4321},
        {"the directory is read-only", none, rx, rwx, false, PrefsStore::ReadOnly, 4321, "will not be saved",
         false, 4321},
        {"file and directory are read-only", none, rx, r, false, PrefsStore::ReadOnly, 4321,
         "will not be saved", false, 4321},
        {"another program holds it locked", none, rwx, rwx, true, PrefsStore::InUse, 0,
         "in use by another program", false, 4321},
        {"the file is empty", [](const std::string& f) { Cut(f, 0); }, rwx, rwx, false, PrefsStore::Saved, 0,
         "the file is empty", true, 5},
        {"the file is cut short in its header", [](const std::string& f) { Cut(f, 10); }, rwx, rwx, false,
         PrefsStore::Saved, 0, "damaged", true, 5},
        {"the file is cut short after its first page", [](const std::string& f) { Cut(f, 4096); }, rwx, rwx,
         false, PrefsStore::Saved, 0, "damaged", true, 5},
        {"the header is wrong", [](const std::string& f) { Overwrite(f, 0, "SQLite format 2"); }, rwx, rwx,
         false, PrefsStore::Saved, 0, "not an SQLite database", true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveCoins();
        c.prepare(File());
        fs::permissions(File(), c.fileMode);
        fs::permissions(dir_, c.dirMode);
        // The holder is started for every case and let go at once where no lock is wanted. Where
        // one is wanted, the assertion stops the test if the lock wasn't obtained, since the open
        // would then prove nothing.
        ForeignLock lock(File(), kPendingByte, kLockRange);
        if (!c.lockedAtOpen)
            lock.Release();
        else
            ASSERT_TRUE(lock.Held());

        // Expectations that fail in a forked child are recorded only in the child's memory, so the
        // body collects its findings in a string, which InChild carries back.
        std::string report = InChild(true, [&]() -> std::string {
            LogCapture log;
            bool opened = PlayerPrefs::Open(dir_);
            std::string fails;
            if (opened != (c.openedAs == PrefsStore::Saved || c.openedAs == PrefsStore::ReadOnly))
                fails += "Open returned " + std::to_string(opened) + "; ";
            if (PlayerPrefs::OpenedAs() != c.openedAs)
                fails += "opened as " + std::to_string(static_cast<int>(PlayerPrefs::OpenedAs())) + "; ";
            if (PlayerPrefs::GetInt("coins") != c.coinsSeen)
                fails += "coins read " + std::to_string(PlayerPrefs::GetInt("coins")) + "; ";
            if (log.Lines().size() != 1 || !log.ContainsFragment(c.logged)) {
                fails += "log:";
                for (const auto& t : log.Texts())
                    fails += " [" + t + "]";
                fails += "; ";
            }
            // The run goes on with what the player does, saved or not.
            PlayerPrefs::SetInt("coins", 5);
            if (PlayerPrefs::GetInt("coins") != 5)
                fails += "the change is not kept for the run; ";
            // A store opened read-only counts the new coins value as one unsaved change. The count
            // is 0 for a saved store, which has written it, and also for one in use by another
            // program.
            size_t unsaved = c.openedAs == PrefsStore::ReadOnly ? 1u : 0u;
            if (PlayerPrefs::UnsavedChanges() != unsaved)
                fails += "unsaved " + std::to_string(PlayerPrefs::UnsavedChanges()) + "; ";
            PlayerPrefs::Close();
            return fails;
        });
        // The child inherited a copy of this lock's release pipe, but InChild has already reaped
        // it, so closing the parent's copy is enough to end the holder.
        lock.Release();
        if (report == "skip")
            GTEST_SKIP() << "cannot switch to an unprivileged user";
        EXPECT_EQ(report, "");

        fs::permissions(dir_, rwx);
        fs::permissions(File(), rwx);
        EXPECT_EQ(fs::exists(File() + ".corrupt-1"), c.movedAside);
        // This process never saw the child's values, so what it reads now can only have come from
        // the file.
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), c.coinsAfter);
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsStoreCasesTest, AWriteRefusedByABusyFileIsKeptAndSavedWithTheNextOne) {
    // The store has to be open before the lock is taken: ForeignLock opens the "-shm" file without
    // creating it, and SQLite makes that file when it uses a WAL-mode database.
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("coins", 1000);

    LogCapture log;
    {
        ForeignLock lock(File() + "-shm", kWalWriteLock, 1);
        ASSERT_TRUE(lock.Held());
        {
            // Both writes wait for the end of this scope, where the commit meets the lock and is
            // refused. The SetString after it is a second refused save, yet the log must still
            // hold one line.
            engine::PrefsTransaction claim;
            PlayerPrefs::SetInt("DayCheck", 1);
            PlayerPrefs::SetInt("coins", 1100);
        }
        PlayerPrefs::SetString("Character", "Hero");
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1100);
        // The three are DayCheck, coins and Character. The earlier coins value of 1000 was saved
        // before the lock and isn't counted.
        EXPECT_EQ(PlayerPrefs::UnsavedChanges(), 3u);
        ASSERT_EQ(log.Lines().size(), 1u) << "one line for the whole busy spell";
        EXPECT_TRUE(log.ContainsFragment("could not save"));
        EXPECT_TRUE(log.ContainsFragment("kept"));
    }
    // The holder is gone by now, so this write succeeds and takes the three kept ones to disk with
    // it, without another log line.
    PlayerPrefs::SetFloat("volume", 0.5f);
    EXPECT_EQ(PlayerPrefs::UnsavedChanges(), 0u);
    EXPECT_EQ(log.Lines().size(), 1u);

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // The comparison depends on order: the keys are expected in byte order, with capitals before
    // small letters, and the values as text.
    EXPECT_EQ(PlayerPrefs::AllEntries(),
              (Entries{{"Character", "Hero"}, {"DayCheck", "1"}, {"coins", "1100"}, {"volume", "0.5"}}));
}

TEST_F(PrefsStoreCasesTest, ARunKilledWhileCreatingTheStoreLeavesNoFileThatLooksDamaged) {
    fs::create_directories(dir_);
    // Each temporary stream closes at the end of its statement, so the bytes are in the file
    // before Open looks at it.
    std::ofstream(File() + ".new") << "half-built";
    std::ofstream(File() + ".new-journal") << "its journal";
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(File() + ".new"));
    EXPECT_FALSE(fs::exists(File() + ".new-journal"));
    // An empty store file would be reported as damaged at the next open, as the table in the first
    // test shows, so the finished file must have content.
    EXPECT_GT(fs::file_size(File()), 0u);
}

TEST_F(PrefsStoreCasesTest, AJournalLeftWithoutItsStoreIsMovedAsideNotReplayedIntoTheNewOne) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("coins", 4321);
    // Kept open, so the journal beside the file is a real one; then the file goes.
    fs::copy_file(File() + "-wal", root_ + "/journal");
    // The store is closed before its file is removed. The saved copy is then put back under the
    // "-wal" name, leaving a journal with no database beside it.
    PlayerPrefs::Close();
    fs::remove(File());
    fs::copy_file(root_ + "/journal", File() + "-wal");

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsFragment("its journal is there"));
    // The ending goes after ".corrupt-1" because SQLite finds a journal by adding "-wal" to the
    // database's full name.
    EXPECT_TRUE(fs::exists(File() + ".corrupt-1-wal"));
    // The journal held coins, so finding the key here would mean it had been replayed into the new
    // store. The second open below repeats the check on what reached the disk.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetInt("DayCheck", 1);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(PlayerPrefs::AllEntries(), (Entries{{"DayCheck", "1"}}));
}

}  // namespace
