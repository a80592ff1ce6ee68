/*
 * Checks a simulated device clock: text and tick conversions, the binary form with its kind bits,
 * and the calendar as time passes. UTC time is an epoch plus the engine's real-time clock, and
 * local time adds an offset in minutes, so tests set those two and advance the runtime. Epoch,
 * offset and wall-clock mode are global, which is why the fixture resets the clock on both sides
 * of a test. Local times are held in the same time-point type as UTC ones, with the offset already
 * added.
 */
#include "platform/os/DeviceClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace {

using namespace std::chrono;
using os::DeviceClock;

class DeviceClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Expected times count from the epoch, so the engine's real-time clock has to start afresh
        // as well.
        engine::Runtime::Reset();
        DeviceClock::Reset();
    }
    void TearDown() override { DeviceClock::Reset(); }
};

// Builds a time point from calendar fields without checking them. It serves for UTC and local
// values alike, so the caller has to know which one is meant.
DeviceClock::TimePoint At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

// Rounds the engine's seconds, a double, to the system clock's tick, so that tests can compare
// with UtcNow for equality instead of within a tolerance.
system_clock::duration RealTimeSinceStartup() {
    return round<system_clock::duration>(duration<double>(engine::Time::realtimeSinceStartupAsDouble()));
}

TEST_F(DeviceClockTest, FormatsAsMonthDayYearWithTwelveHourTimeAndParsesBack) {
    struct Case {
        DeviceClock::TimePoint time;
        const char* text;
    };
    // Hour 0 is written as 12 AM, hour 12 as 12 PM and hour 13 as 1 PM. Month, day and hour have
    // no leading zero, while minutes and seconds have two digits. The 1969 case has a negative
    // count since 1970.
    const Case cases[] = {
        {At(2026, 1, 1), "1/1/2026 12:00:00 AM"},
        {At(2026, 1, 1, 12), "1/1/2026 12:00:00 PM"},
        {At(2026, 1, 1, 0, 0, 1), "1/1/2026 12:00:01 AM"},
        {At(2026, 1, 1, 11, 59, 59), "1/1/2026 11:59:59 AM"},
        {At(2026, 1, 1, 12, 30, 5), "1/1/2026 12:30:05 PM"},
        {At(2026, 7, 4, 13, 5, 9), "7/4/2026 1:05:09 PM"},
        {At(2025, 12, 31, 23, 59, 59), "12/31/2025 11:59:59 PM"},
        {At(2024, 2, 29, 8), "2/29/2024 8:00:00 AM"},
        {At(1969, 12, 31, 23), "12/31/1969 11:00:00 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceClock::FormatDateTime(c.time), c.text);
        EXPECT_EQ(DeviceClock::ParseDateTime(c.text), c.time) << c.text;
    }
}

TEST_F(DeviceClockTest, FormattingDropsFractionsOfASecond) {
    EXPECT_EQ(DeviceClock::FormatDateTime(At(2025, 12, 31, 23, 59, 59) + milliseconds(999)),
              "12/31/2025 11:59:59 PM");
    // This is half a second before 1970, a count of -0.5 s. Cutting towards zero would show
    // midnight of 1/1/1970; rounding down gives the expected 11:59:59 PM.
    EXPECT_EQ(DeviceClock::FormatDateTime(At(1969, 12, 31, 23, 59, 59) + milliseconds(500)),
              "12/31/1969 11:59:59 PM");
}

TEST_F(DeviceClockTest, ParsingRejectsAnythingThatIsNotAValidDateTime) {
    // Covers absent parts, trailing text, impossible dates such as February 29 in a common year,
    // hours outside 1 to 12, and wrong digit counts. Years 1 and 9999 are refused although they
    // are real dates.
    const char* texts[] = {
        "",
        "1/1/2026",
        "1/1/2026 12:00:00",
        "1/1/2026 12:00:00 XM",
        "1/1/2026 12:00:00 AM trailing",
        "13/1/2026 12:00:00 AM",
        "0/1/2026 12:00:00 AM",
        "2/30/2026 12:00:00 AM",
        "2/29/2025 12:00:00 AM",
        "1/1/2026 0:00:00 AM",
        "1/1/2026 13:00:00 PM",
        "1/1/2026 12:60:00 AM",
        "1/1/2026 12:00:60 AM",
        "1/1/2026 12:0:00 AM",
        "1/1/26 12:00:00 AM",
        "01/01/2026 00:00:00",
        "1/1/0001 12:00:00 AM",
        "1/1/9999 12:00:00 AM",
        "-1/1/2026 12:00:00 AM",
    };
    for (const char* text : texts)
        EXPECT_EQ(DeviceClock::ParseDateTime(text), std::nullopt) << text;
}

TEST_F(DeviceClockTest, TicksCountHundredNanosecondsFromYearOne) {
    using TickTime = sys_time<DeviceClock::TickDuration>;
    // Passed as whole days: a count of nanoseconds since 1970 in 64 bits cannot reach year 1.
    EXPECT_EQ(DeviceClock::Ticks(sys_days{year{1} / 1 / 1}), 0);
    EXPECT_EQ(DeviceClock::Ticks(sys_days{year{1970} / 1 / 1}), 621355968000000000);
    EXPECT_EQ(DeviceClock::Ticks(sys_days{year{2025} / 1 / 1}), 638712864000000000);
    EXPECT_EQ(DeviceClock::Ticks(At(2026, 1, 1)), 639028224000000000);
    // 1234567899 ns are 12345678.99 ticks, and the fraction is dropped.
    EXPECT_EQ(DeviceClock::Ticks(At(2026, 1, 1) + nanoseconds(1234567899)), 639028224000000000 + 12345678);
    // One nanosecond before 1970 rounds down to one tick below the 1970 value above; cutting
    // towards zero would give 1970 itself.
    EXPECT_EQ(DeviceClock::Ticks(At(1969, 12, 31, 23, 59, 59) + nanoseconds(999999999)), 621355967999999999);
    // The last tick of year 9999, computed in 100 ns units because nanoseconds would overflow that
    // far out.
    EXPECT_EQ(DeviceClock::Ticks(TickTime{sys_days{year{9999} / 12 / 31}} + hours(24) -
                                 DeviceClock::TickDuration(1)),
              DeviceClock::kMaxTicks);
}

TEST_F(DeviceClockTest, TicksConvertBackWherePossible) {
    // 12345678 ticks are 1234567800 ns; anything finer than a tick is lost on the way through.
    EXPECT_EQ(DeviceClock::FromTicks(639028224000000000 + 12345678),
              At(2026, 1, 1) + nanoseconds(1234567800));
    EXPECT_EQ(DeviceClock::FromTicks(-1), std::nullopt);
    // Valid ticks run from 0 to kMaxTicks, both included in the scale, so one past the end is
    // refused.
    EXPECT_EQ(DeviceClock::FromTicks(DeviceClock::kMaxTicks + 1), std::nullopt);
    EXPECT_EQ(DeviceClock::FromTicks(0), std::nullopt);  // year 1 does not fit a TimePoint
}

TEST_F(DeviceClockTest, LocalBinaryFormHoldsUtcTicksWithTheLocalKindBits) {
    DeviceClock::SetUtcOffsetMinutes(120);
    auto local = At(2026, 1, 1, 2);  // 00:00 UTC
    // The offset is taken off first: 02:00 minus 120 minutes is 00:00 UTC, and those ticks are
    // stored. The local mark sets the top bit, which makes the signed value negative.
    std::int64_t binary = DeviceClock::ToBinaryLocal(local);
    EXPECT_LT(binary, 0);
    EXPECT_EQ(static_cast<std::uint64_t>(binary), 0x8000000000000000ull | 639028224000000000ull);
    EXPECT_EQ(DeviceClock::FromBinary(binary), local);

    // Read on a device in another zone, the same instant shows that zone's local time.
    DeviceClock::SetUtcOffsetMinutes(-300);
    // 00:00 UTC minus 300 minutes is 19:00 on the day before.
    EXPECT_EQ(DeviceClock::FromBinary(binary), At(2025, 12, 31, 19));

    // UTC and unspecified values keep their ticks; values without a valid date are refused.
    EXPECT_EQ(
        DeviceClock::FromBinary(static_cast<std::int64_t>(0x4000000000000000ull | 639028224000000000ull)),
        At(2026, 1, 1));
    EXPECT_EQ(DeviceClock::FromBinary(639028224000000000), At(2026, 1, 1));
    // With the kind bits clear, the remaining 62 bits are all ones, a tick count above kMaxTicks.
    EXPECT_EQ(DeviceClock::FromBinary(static_cast<std::int64_t>(0x3FFFFFFFFFFFFFFFull)), std::nullopt);
}

TEST_F(DeviceClockTest, NowIsTheEpochPlusTheRealClockAndLocalAddsTheOffset) {
    EXPECT_EQ(DeviceClock::Epoch(), At(2026, 1, 1));
    EXPECT_EQ(DeviceClock::UtcNow(), At(2026, 1, 1) + RealTimeSinceStartup());
    EXPECT_EQ(DeviceClock::LocalNow(), DeviceClock::UtcNow());

    DeviceClock::SetEpoch(At(2030, 6, 15, 8));
    DeviceClock::SetUtcOffsetMinutes(-90);
    EXPECT_EQ(DeviceClock::UtcNow(), At(2030, 6, 15, 8) + RealTimeSinceStartup());
    EXPECT_EQ(DeviceClock::LocalNow(), DeviceClock::UtcNow() - minutes(90));

    DeviceClock::Reset();
    EXPECT_EQ(DeviceClock::UtcNow(), At(2026, 1, 1) + RealTimeSinceStartup());
    EXPECT_EQ(DeviceClock::UtcOffsetMinutes(), 0);
}

TEST_F(DeviceClockTest, TheCalendarMovesWithTheRealClockAlsoInTheBackground) {
    EXPECT_EQ(DeviceClock::FormatDateTime(DeviceClock::UtcNow()), "1/1/2026 12:00:00 AM");
    engine::Time::SetTimeScale(0.0f);  // a paused game still sees the calendar move
    // Half and whole seconds are exact in floating point, which allows the equality check on the
    // next line.
    engine::Runtime::Advance(90.0f, 0.5f);
    EXPECT_EQ(DeviceClock::UtcNow(), At(2026, 1, 1, 0, 1, 30));

    DeviceClock::SetUtcOffsetMinutes(330);
    engine::Runtime::SetApplicationPaused(true);
    engine::Runtime::PassRealTime(3600.0f);
    engine::Runtime::SetApplicationPaused(false);
    // 00:01:30 plus the 3600 s passed in the background is 01:01:30 UTC; 330 minutes more make
    // 6:31:30.
    EXPECT_EQ(DeviceClock::FormatDateTime(DeviceClock::LocalNow()), "1/1/2026 6:31:30 AM");
}

TEST_F(DeviceClockTest, WallClockModeStartsFromTheWallClockAndCanBeLeft) {
    DeviceClock::SetEpoch(At(2030, 1, 1));
    auto before = system_clock::now();
    DeviceClock::UseWallClock(true);
    // Readings on both sides of the switch bound the start time. The extra second above covers the
    // time that runs until UtcNow is read.
    auto after = system_clock::now();
    EXPECT_TRUE(DeviceClock::UsesWallClock());
    auto now = DeviceClock::UtcNow();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after + seconds(1));

    DeviceClock::UseWallClock(false);
    // Wall-clock mode does not overwrite the epoch set earlier; leaving the mode brings it back.
    EXPECT_EQ(DeviceClock::Epoch(), At(2030, 1, 1));
}

TEST_F(DeviceClockTest, IsoLocalTimesParseAndEverythingElseIsRefused) {
    // Seconds are optional, and a space may replace the T. A zone suffix is refused, since the
    // text stands for local time.
    EXPECT_EQ(DeviceClock::ParseIsoLocal("2027-03-01T09:00:00"), At(2027, 3, 1, 9));
    EXPECT_EQ(DeviceClock::ParseIsoLocal("2027-03-01T09:05"), At(2027, 3, 1, 9, 5));
    EXPECT_EQ(DeviceClock::ParseIsoLocal("2028-02-29 23:59:59"), At(2028, 2, 29, 23, 59, 59));
    for (const char* bad : {"", "2027-03-01", "2027-3-01T09:00", "2027-02-29T09:00", "2027-03-01T24:00",
                            "2027-03-01T09:60", "2027-03-01T09:00:00Z", "2027-03-01T09:00:00+01:00",
                            "0001-01-01T00:00", "9999-12-31T23:59", "tomorrow", "2027-03-01T09:00:0"})
        EXPECT_FALSE(DeviceClock::ParseIsoLocal(bad)) << bad;
}

TEST_F(DeviceClockTest, APinnedCalendarStartsAtThatLocalTimeAndRunsOnWithTheRealClock) {
    engine::Runtime::Advance(5.0f);  // started late: the pin still holds at the call
    DeviceClock::StartCalendar(At(2027, 3, 1, 9));
    EXPECT_EQ(floor<seconds>(DeviceClock::LocalNow()), At(2027, 3, 1, 9));
    // Pinning fixes the local time, but the offset still comes from the system's zone, so UTC
    // follows from both.
    EXPECT_EQ(DeviceClock::UtcOffsetMinutes(), DeviceClock::SystemUtcOffsetMinutes(DeviceClock::UtcNow()));
    // 90000 s is 25 hours, so 09:00 on March 1 becomes 10:00 on March 2.
    engine::Runtime::Advance(90000.0f, 10.0f);
    EXPECT_EQ(floor<seconds>(DeviceClock::LocalNow()), At(2027, 3, 2, 10));
}

TEST_F(DeviceClockTest, AnUnpinnedCalendarReadsTheSystemsLocalTime) {
    DeviceClock::StartCalendar(std::nullopt);
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ASSERT_TRUE(::localtime_r(&t, &local));
    // The C struct counts years from 1900 and months from 0, hence the two corrections.
    const auto wall = At(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min, local.tm_sec);
    // The two clocks are read at different moments and wall has whole seconds only, so they are
    // compared with slack.
    EXPECT_LT(abs(DeviceClock::LocalNow() - wall), minutes(1));
}

}  // namespace
