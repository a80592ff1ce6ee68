/*
 * Tests the PlayerPrefs key-value store, whose static calls share one state across the process.
 * The first fixture works without opening a path and covers types, defaults, keys and listing. The
 * second gives each test its own directory and covers what reaches the SQLite file: reopening, a
 * killed process, damaged files and paths that can't be used. LogCapture objects are created just
 * before the step under test, so their checks concern what that step logs.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::PlayerPrefs;

// Resetting on both sides keeps one test's keys out of the next, even when a failed assertion ends
// a test early; checks on the size of AllEntries depend on that.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::ResetForTests(); }
    void TearDown() override { PlayerPrefs::ResetForTests(); }
};

// A store in a fresh temporary data directory.
class PlayerPrefsFileTest : public PlayerPrefsTest {
protected:
    void SetUp() override {
        PlayerPrefsTest::SetUp();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the same
        // string then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The store is reset before its directory is deleted underneath it.
        PlayerPrefsTest::TearDown();
        std::error_code ec;
        // The error_code overload reports a failed cleanup through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir_, ec);
    }

    std::string File() const { return dir_ + "/prefs.sqlite"; }

    // Replaces any file already at the path; binary mode keeps the bytes as given.
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that can't be opened reads as an empty string, so comparing with non-empty bytes also
    // fails when the file is absent.
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Level, prefix and fragment must all match on the same line; matches spread over several
    // lines don't count.
    static bool HasErrorStartingWith(const LogCapture& log, const std::string& prefix,
                                     const std::string& fragment) {
        for (const auto& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error && line.text.starts_with(prefix) &&
                line.text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string dir_;
};

TEST_F(PlayerPrefsTest, TypedValuesRoundTripExactly) {
    const std::vector<int> ints{0, 1, -1, INT_MAX, INT_MIN};
    // These are values that a detour through text or a wider type could lose: the sign of zero,
    // the smallest denormal, the largest finite float and both infinities.
    const std::vector<float> floats{0.5f,
                                    -0.0f,
                                    0.1f,
                                    1e-7f,
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};
    // The explicit length 10 counts "nul", the zero byte and "inside"; without it the string would
    // end at the zero byte and hold only "nul".
    const std::vector<std::string> strings{"", "coins", "ünïcødé ✓", std::string("nul\0inside", 10),
                                           std::string(100000, 'x')};
    for (size_t i = 0; i < ints.size(); ++i)
        PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i)
        PlayerPrefs::SetString("string" + std::to_string(i), strings[i]);

    // The defaults 7, 7.0f and "default" aren't among the stored values, so a lost entry can't
    // pass as a correct read.
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        float read = PlayerPrefs::GetFloat("float" + std::to_string(i), 7.0f);
        EXPECT_EQ(read, floats[i]);
        // -0.0f == 0.0f is true, so the equality check alone would miss a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << "float" << i;
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString("string" + std::to_string(i), "default"), strings[i]);
    }
}

TEST_F(PlayerPrefsTest, AnEmptyViewIsAnEmptyKeyOrValueNotAMissingOne) {
    // A default string_view has a null data pointer as well as zero length. SQLite binds a null
    // text pointer as NULL, which would differ from the empty text expected here.
    PlayerPrefs::SetString(std::string_view{}, std::string_view{});
    EXPECT_TRUE(PlayerPrefs::HasKey(""));
    EXPECT_EQ(PlayerPrefs::GetString("", "default"), "");
}

TEST_F(PlayerPrefsTest, NanIsStoredAsNanNotAsZeroOrTheDefault) {
    // SQLite turns a NaN bound as a double into NULL, so NaN needs its own handling to come back
    // as NaN. The check uses isnan because NaN never compares equal, even to itself.
    PlayerPrefs::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("volume", 1.0f)));
    EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlayerPrefsTest, MissingKeysReadTheGivenDefaultOrZeroValues) {
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 1000), 1000);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 1.0f), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Character"), "");
    EXPECT_EQ(PlayerPrefs::GetString("Character", "Hero"), "Hero");
    // The two reads of "coins" above, one with a default of 1000, must not have created the key.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

// Getters don't convert between types: the string "42" isn't read as the int 42, nor the float
// 3.0f as the int 3.
TEST_F(PlayerPrefsTest, ReadingAValueAsAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 0.5f);
    PlayerPrefs::SetString("string", "text");
    PlayerPrefs::SetString("numeric string", "42");
    PlayerPrefs::SetFloat("whole float", 3.0f);

    // A row holds the expected result of all three getters for one key; just the column of the
    // stored type differs from the defaults.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults used below: int -1, float -1.5, string "default".
    const Case cases[] = {
        {"int", 5, -1.5f, "default"},         {"float", -1, 0.5f, "default"},
        {"string", -1, -1.5f, "text"},        {"numeric string", -1, -1.5f, "42"},
        {"whole float", -1, 3.0f, "default"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.5f), c.asFloat) << c.key;
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "default"), c.asString) << c.key;
    }
}

TEST_F(PlayerPrefsTest, SettingAKeyWithAnotherTypeReplacesValueAndType) {
    PlayerPrefs::SetInt("ticks", 2);
    PlayerPrefs::SetFloat("ticks", 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("ticks", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("ticks"), 0.25f);
    PlayerPrefs::SetString("ticks", "two");
    EXPECT_EQ(PlayerPrefs::GetFloat("ticks", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("ticks"), "two");
    // Three writes under one key leave one entry, so a change of type replaces the old entry
    // instead of adding another beside it.
    EXPECT_EQ(PlayerPrefs::AllEntries().size(), 1u);
}

TEST_F(PlayerPrefsTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEverything) {
    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::SetFloat("volume", 1.0f);
    PlayerPrefs::SetString("Character", "Hero");
    EXPECT_TRUE(PlayerPrefs::HasKey("coins"));

    PlayerPrefs::DeleteKey("coins");
    // Deleting an absent key must do no harm; the checks below would show it if other keys went
    // with it.
    PlayerPrefs::DeleteKey("never stored");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
    EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Character"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Character"));
    EXPECT_TRUE(PlayerPrefs::AllEntries().empty());
    // The store must still accept writes after DeleteAll has emptied it.
    PlayerPrefs::SetInt("coins", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
}

TEST_F(PlayerPrefsTest, KeysWithQuotesWildcardsAndSqlTextAreJustKeys) {
    // These keys would break or match too much if they were pasted into SQL text or used as
    // patterns. The last two differ only in their final byte, after a zero byte, so cutting keys
    // at the zero would merge them and leave 13 entries instead of 14.
    const std::vector<std::string> keys{"it's",
                                        "\"quoted\"",
                                        "'; DROP TABLE prefs; --",
                                        "x' OR '1'='1",
                                        "Robert'); DELETE FROM prefs; --",
                                        "%",
                                        "_",
                                        "?1",
                                        "",
                                        " leading and trailing ",
                                        "pet_unlocked_3",
                                        "ключ",
                                        std::string("nul\0key", 7),
                                        std::string("nul\0kez", 7)};
    // The value is built from its key, so a read that lands on the wrong entry shows up.
    for (const auto& key : keys)
        PlayerPrefs::SetString(key, key + " value");
    ASSERT_EQ(PlayerPrefs::AllEntries().size(), keys.size());
    for (const auto& key : keys) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetString(key), key + " value") << key;
    }
    // As a LIKE pattern "%" would match everything; as a plain key it removes one entry, so the
    // two deletes take 14 down to 12.
    PlayerPrefs::DeleteKey("%");
    PlayerPrefs::DeleteKey("x' OR '1'='1");
    EXPECT_EQ(PlayerPrefs::AllEntries().size(), keys.size() - 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("%"));
    EXPECT_TRUE(PlayerPrefs::HasKey("_"));
    // "nul" is only the part of two stored keys before their zero byte, so it must not be found.
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string("nul", 3)));
}

TEST_F(PlayerPrefsTest, AllEntriesAreSortedByKeyWithValuesAsText) {
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetInt("coins", -250);
    PlayerPrefs::SetString("Character", "Hero 2");
    PlayerPrefs::SetFloat("speed", 0.1f);
    PlayerPrefs::SetFloat("scale", 1.0f);
    PlayerPrefs::SetFloat("tiny", 1e-7f);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // Sorting is by byte value, which puts the capital C of "Character" before the lowercase keys.
    // Floats appear in short form: 1.0f as "1", and 0.1f as "0.1" rather than the longer digits of
    // its double value.
    EXPECT_EQ(PlayerPrefs::AllEntries(), (Entries{{"Character", "Hero 2"},
                                                  {"coins", "-250"},
                                                  {"scale", "1"},
                                                  {"speed", "0.1"},
                                                  {"tiny", "1e-07"},
                                                  {"volume", "0.5"}}));
}

TEST_F(PlayerPrefsTest, UsingTheStoreBeforeOpeningItWorksInMemoryAndLogsNothing) {
    PlayerPrefs::Close();
    LogCapture log;
    PlayerPrefs::SetInt("coins", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    PlayerPrefs::Save();
    // An empty path is how callers can tell that the store has no file behind it.
    EXPECT_EQ(PlayerPrefs::StorePath(), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsFileTest, ValuesSurviveCloseAndReopenAndSaveChangesNothing) {
    // Neither "data" nor "openworld" exists yet, so Open has to create both levels.
    std::string nested = dir_ + "/data/openworld";
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_EQ(PlayerPrefs::StorePath(), nested + "/prefs.sqlite");
    PlayerPrefs::SetInt("coins", 1000);
    PlayerPrefs::SetFloat("volume", 0.75f);
    // Too large for an int and kept as a string, this must come back digit for digit, not as a
    // rounded number.
    PlayerPrefs::SetString("DayCollectStamp", "-8585187153000000000");
    PlayerPrefs::SetInt("deleted", 1);
    PlayerPrefs::DeleteKey("deleted");
    PlayerPrefs::Save();
    PlayerPrefs::Close();

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1000);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("DayCollectStamp"), "-8585187153000000000");
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
    EXPECT_TRUE(log.Lines().empty());
}

// The child writes without calling Save or Close and then kills itself. SIGKILL runs no
// destructors or exit handlers, so whatever the parent reads back must have left the process
// during the Set and Delete calls themselves. This covers the death of the process, not a power
// cut.
TEST_F(PlayerPrefsFileTest, EveryWriteSurvivesAKillRightAfterTheLastOne) {
    PlayerPrefs::Close();  // the child must not share a connection with this process
    constexpr int kCount = 60;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child reports through _exit codes, because a gtest failure recorded in it would not
        // reach the parent, and returning from the test would carry on the suite in a second
        // process.
        if (!PlayerPrefs::Open(dir_))
            _exit(3);
        PlayerPrefs::SetInt("doomed", 1);
        for (int i = 0; i < kCount; ++i) {
            auto n = std::to_string(i);
            PlayerPrefs::SetInt("int_" + n, i);
            PlayerPrefs::SetFloat("float_" + n, static_cast<float>(i) + 0.5f);
            PlayerPrefs::SetString("string_" + n, "value " + n);
        }
        PlayerPrefs::DeleteKey("doomed");
        PlayerPrefs::SetString("last", "written just before the kill");
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Death by SIGKILL proves that the child got through all its writes; an exit with 3 would mean
    // that Open failed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    for (int i = 0; i < kCount; ++i) {
        auto n = std::to_string(i);
        // The default -1 tells a lost "int_0" from its stored value 0.
        EXPECT_EQ(PlayerPrefs::GetInt("int_" + n, -1), i);
        EXPECT_EQ(PlayerPrefs::GetFloat("float_" + n), static_cast<float>(i) + 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("string_" + n), "value " + n);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("doomed"));
    EXPECT_EQ(PlayerPrefs::GetString("last"), "written just before the kill");
    EXPECT_TRUE(log.Lines().empty());
}

// A valid store whose pages past the first were overwritten.
std::string DamagedStoreBytes(const std::string& dir) {
    PlayerPrefs::Open(dir);
    // The values alone take 400 * 200 = 80,000 bytes, so the file reaches far beyond its first
    // 4096 bytes.
    for (int i = 0; i < 400; ++i)
        PlayerPrefs::SetString("key_" + std::to_string(i), std::string(200, 'v'));
    // Closed before reading, so the bytes are taken from a file the store no longer has open.
    PlayerPrefs::Close();
    std::string file = dir + "/prefs.sqlite";
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The first 4096 bytes stay intact, so the header still looks valid and the damage lies
    // deeper. The formula gives the same bytes on each run: offset 4096 becomes 0x00 and offset
    // 4097 becomes 0xef.
    for (size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7919) & 0xff);
    return bytes;
}

TEST_F(PlayerPrefsFileTest, ADamagedFileIsReportedMovedAsideUnchangedAndReplacedByAFreshStore) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string garbage;
    for (int i = 0; i < 3000; ++i)
        garbage += static_cast<char>((i * 31 + 7) & 0xff);
    // The length 16 takes in the zero byte that ends SQLite's header string; with 4080 filler
    // bytes the file is 4096 bytes long, and only its first 16 are valid.
    std::string fakeHeader = std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a');

    std::vector<Case> cases{{"garbage bytes", garbage},
                            {"a database header over garbage", fakeHeader},
                            {"short text", "not a db"}};
    // Must be built before the loop, which wipes dir_ on each pass; the bytes are kept in the
    // case.
    cases.push_back({"a real store with damaged pages", DamagedStoreBytes(dir_)});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty directory makes "corrupt-1" the next free name in each case.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteBytes(File(), c.bytes);

        LogCapture log;
        // Open still returns true, since a fresh store on disk has taken the damaged file's place.
        EXPECT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_TRUE(HasErrorStartingWith(log, "PlayerPrefs: ", File()));
        EXPECT_TRUE(log.ContainsFragment("prefs.sqlite.corrupt-1"));
        EXPECT_FALSE(log.ContainsFragment("\n")) << "one log line per report";
        ASSERT_TRUE(fs::exists(File() + ".corrupt-1"));
        // The moved file must match byte for byte, so nothing may write to it before it is set
        // aside.
        EXPECT_EQ(ReadBytes(File() + ".corrupt-1"), c.bytes);

        EXPECT_TRUE(PlayerPrefs::AllEntries().empty());
        PlayerPrefs::SetInt("coins", 42);
        // Reopening shows that the replacement is a real file that keeps its values, and that the
        // damage isn't reported again.
        PlayerPrefs::Close();
        log.Clear();
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42);
        EXPECT_TRUE(log.Lines().empty());
        // Releases the file before the next pass deletes the directory.
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsFileTest, ASecondDamagedFileGoesToTheNextFreeNameAndTheFirstIsKept) {
    WriteBytes(File(), "first bad file");
    // This first Open moves the bad file to "corrupt-1" and leaves a fresh store, which the next
    // write replaces with new damage.
    PlayerPrefs::Open(dir_);
    PlayerPrefs::Close();
    WriteBytes(File(), "second bad file");
    // SQLite finds a write-ahead log by the database's name plus "-wal". Left behind, it would sit
    // beside the fresh store, so it has to move along and becomes "prefs.sqlite.corrupt-2-wal".
    WriteBytes(File() + "-wal", "its journal");

    LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_TRUE(log.ContainsFragment("prefs.sqlite.corrupt-2"));
    EXPECT_EQ(ReadBytes(File() + ".corrupt-1"), "first bad file");
    EXPECT_EQ(ReadBytes(File() + ".corrupt-2"), "second bad file");
    EXPECT_EQ(ReadBytes(File() + ".corrupt-2-wal"), "its journal");
    PlayerPrefs::SetInt("coins", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
}

TEST_F(PlayerPrefsFileTest, AnUnusablePathIsReportedAndTheGameKeepsAWorkingStoreInMemory) {
    struct Case {
        const char* name;
        std::string dataDir;
        std::string reported;
    };
    WriteBytes(dir_ + "/plain-file", "not a directory");
    // A directory takes the database's own name, so here the data directory is fine and the
    // reported path is the database itself.
    fs::create_directories(dir_ + "/dir-as-file/prefs.sqlite");
    const Case cases[] = {
        {"the data directory is a file", dir_ + "/plain-file", dir_ + "/plain-file"},
        {"the data directory is below a file", dir_ + "/plain-file/sub", dir_ + "/plain-file/sub"},
        {"the database is a directory", dir_ + "/dir-as-file", dir_ + "/dir-as-file/prefs.sqlite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Unlike with a damaged file, Open returns false, yet the calls below must keep working in
        // memory.
        EXPECT_FALSE(PlayerPrefs::Open(c.dataDir));
        EXPECT_TRUE(HasErrorStartingWith(log, "PlayerPrefs: ", c.reported));
        EXPECT_TRUE(log.ContainsFragment("kept in memory"));
        EXPECT_EQ(PlayerPrefs::StorePath(), "");
        PlayerPrefs::SetInt("coins", 7);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
    }
    // An unusable path isn't treated as damage: whatever stood there stays in place and no
    // "corrupt-1" appears.
    EXPECT_EQ(ReadBytes(dir_ + "/plain-file"), "not a directory");
    EXPECT_TRUE(fs::is_directory(dir_ + "/dir-as-file/prefs.sqlite"));
    EXPECT_FALSE(fs::exists(dir_ + "/dir-as-file/prefs.sqlite.corrupt-1"));
}

TEST_F(PlayerPrefsFileTest, AFileThePlayerMayNotReadIsReportedAndLeftAlone) {
    WriteBytes(File(), "private bytes");
    // mkdtemp makes the directory for its owner alone. Others need read and search rights here, or
    // the child, once it is another user, would be stopped at the directory instead of at the
    // file.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(File(), fs::perms::none);
    PlayerPrefs::Close();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The group is changed before the user, because a process that has given up root may no longer
    // change its group. Each failed check has its own exit code, and 77 means that the switch
    // itself failed.
    if (pid == 0) {
        // Root reads every file, so the check runs as an ordinary user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(77);
        LogCapture log;
        if (PlayerPrefs::Open(dir_))
            _exit(1);
        if (!log.ContainsFragment("PlayerPrefs: cannot open '" + File() + "'"))
            _exit(2);
        if (!log.ContainsFragment("Permission denied"))
            _exit(3);
        PlayerPrefs::SetInt("coins", 7);
        // Exit code 0 also requires that a value can be set and read back after the failed Open.
        _exit(PlayerPrefs::GetInt("coins") == 7 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // Being unable to switch user says nothing about the store, so the test is skipped rather than
    // failed.
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot switch to an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent needs read permission back to compare the contents when it doesn't run as root.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(File()), "private bytes");
    // The contents aren't a database, but a file that can't be read must not be judged damaged and
    // moved.
    EXPECT_FALSE(fs::exists(File() + ".corrupt-1"));
}

}  // namespace
