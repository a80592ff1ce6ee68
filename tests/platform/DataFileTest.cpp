/*
 * Checks small-file storage inside a given directory: whole-file replacement, line appending and
 * reading back. Each test works in its own temporary directory and judges calls by their result
 * and by what is on disk afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/DataFile.h"
#include "tests/support/TempDir.h"

namespace {

using os::DataFile;

TEST(DataFileTest, OnlyBareFileNamesAreAccepted) {
    TempDir dir;
    for (const char* name : {"", ".", "..", "../escape.json", "sub/file.json", "/etc/passwd"}) {
        EXPECT_FALSE(DataFile::WriteWhole(dir.path(), name, "x")) << name;
        EXPECT_FALSE(DataFile::AppendLine(dir.path(), name, "x")) << name;
        EXPECT_FALSE(DataFile::Read(dir.path(), name)) << name;
    }
    EXPECT_FALSE(DataFile::WriteWhole("", "file.json", "x")) << "no data directory";
    // "../escape.json" would land beside the temporary directory, so that is where a leaked write
    // would show.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "escape.json"));
}

TEST(DataFileTest, WholeWritesReplaceTheFileAndLeaveNoTemporaryBehind) {
    TempDir dir;
    // Longer than the second content on purpose: overwriting in place without truncation would
    // leave a tail behind.
    ASSERT_TRUE(DataFile::WriteWhole(dir.path(), "notifications.json", "first, longer content"));
    ASSERT_TRUE(DataFile::WriteWhole(dir.path(), "notifications.json", "second"));
    EXPECT_EQ(DataFile::Read(dir.path(), "notifications.json"), "second");
    int files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // Counts every entry, so a leftover temporary under any name would make it two.
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(DataFile::WriteWhole(dir.path() + "/missing-dir", "a.json", "x"));
}

TEST(DataFileTest, AppendedLinesFollowEachOther) {
    TempDir dir;
    // The first append creates the file, and the newline after each line comes from AppendLine,
    // not from the caller.
    ASSERT_TRUE(DataFile::AppendLine(dir.path(), "analytics.jsonl", R"({"event":"a"})"));
    ASSERT_TRUE(DataFile::AppendLine(dir.path(), "analytics.jsonl", R"({"event":"b"})"));
    EXPECT_EQ(DataFile::Read(dir.path(), "analytics.jsonl"), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");
}

}  // namespace
