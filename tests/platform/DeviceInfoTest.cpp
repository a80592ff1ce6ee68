/*
 * Checks how the device's memory size is found: parsed from a meminfo text, replaced by an
 * override, or assumed when the text is of no use. The parser is tested on plain strings, the rest
 * through SystemMemorySizeMB with captured log lines. Override and file path are global, so the
 * fixture resets them before and after each test.
 */
#include "platform/os/DeviceInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "platform/engine/Debug.h"

namespace {

using engine::LogCapture;
using os::DeviceInfo;

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override { DeviceInfo::Reset(); }
    void TearDown() override { DeviceInfo::Reset(); }
};

TEST_F(DeviceInfoTest, MemTotalIsParsedAsWholeMegabytesOrRejected) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<int> megabytes;
    };
    // Kilobytes are divided by 1024 and rounded down: 16318412 gives 15935, and 2047 gives 1. A
    // result of 0, as from 1023, is rejected, while a number too large for an int becomes INT_MAX.
    // The label must match in full at the start of a line, and the unit must be kB.
    const Case cases[] = {
        {"a typical file", "MemTotal:       16318412 kB\nMemFree:         1234567 kB\nMemAvailable: 9 kB\n",
         15935},
        {"MemTotal after other lines", "MemFree: 10 kB\nMemTotal: 4194304 kB\n", 4096},
        {"the remainder is dropped", "MemTotal: 2047 kB\n", 1},
        {"no final newline and a CR", "MemTotal:\t3145728 kB\r", 3072},
        {"too large for an int", "MemTotal: 99999999999999999999999 kB\n", INT_MAX},
        {"missing line", "MemFree: 10 kB\nSwapTotal: 0 kB\n", std::nullopt},
        {"empty text", "", std::nullopt},
        {"a longer label", "MemTotalX: 4194304 kB\n", std::nullopt},
        {"label not at line start", "xMemTotal: 4194304 kB\n", std::nullopt},
        {"garbage number", "MemTotal: lots kB\n", std::nullopt},
        {"negative number", "MemTotal: -4194304 kB\n", std::nullopt},
        {"no unit", "MemTotal: 4194304\n", std::nullopt},
        {"another unit", "MemTotal: 4096 MB\n", std::nullopt},
        {"less than a megabyte", "MemTotal: 1023 kB\n", std::nullopt},
        {"binary garbage", "\x01\x02MemTotal\xff: \x7f", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceInfo::ParseMemTotalMB(c.text), c.megabytes) << c.name;
}

TEST_F(DeviceInfoTest, ReadsTheMachinesMemoryWithoutWarnings) {
    LogCapture log;
    EXPECT_GT(DeviceInfo::SystemMemorySizeMB(), 0);
    // The fallback logs a warning, so an empty log proves the size was really read. The test
    // therefore needs a machine whose meminfo is readable.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DeviceInfoTest, TheOverrideWinsUntilCleared) {
    // Read before the override, to show later that clearing it brings back the machine's own
    // value.
    int real = DeviceInfo::SystemMemorySizeMB();
    DeviceInfo::SetSystemMemoryOverrideMB(3000);
    EXPECT_EQ(DeviceInfo::SystemMemorySizeMB(), 3000);

    LogCapture log;
    DeviceInfo::SetSystemMemoryOverrideMB(0);
    DeviceInfo::SetSystemMemoryOverrideMB(-5);
    // A refused override keeps the previous one; it neither clears it nor falls back to the
    // machine's size.
    EXPECT_EQ(DeviceInfo::SystemMemorySizeMB(), 3000);
    EXPECT_EQ(log.Count("DeviceInfo: memory override must be positive, got 0"), 1);
    EXPECT_EQ(log.Count("DeviceInfo: memory override must be positive, got -5"), 1);

    DeviceInfo::ClearOverride();
    EXPECT_EQ(DeviceInfo::SystemMemorySizeMB(), real);
}

TEST_F(DeviceInfoTest, AnUnreadableOrMalformedMeminfoFallsBackTo4096WithAWarning) {
    std::string garbage = (std::filesystem::temp_directory_path() / "device-info-test-meminfo").string();
    // The unnamed stream closes at the end of this statement, so the content is on disk before it
    // is read. The file opens fine but has no MemTotal line, unlike the first path, which cannot
    // be opened.
    std::ofstream(garbage) << "MemFree: 10 kB\n";
    for (const std::string& path : {std::string("/nonexistent/meminfo"), garbage}) {
        SCOPED_TRACE(path);
        DeviceInfo::SetMeminfoPath(path);
        LogCapture log;
        EXPECT_EQ(DeviceInfo::SystemMemorySizeMB(), 4096);
        // Has to be fatal, because the next lines index the first entry. The second path must warn
        // again, so the first result may not be reused.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text,
                  "DeviceInfo: cannot read the total memory from " + path + "; assuming 4096 MB");
    }
    std::filesystem::remove(garbage);
}

}  // namespace
