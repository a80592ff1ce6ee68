/*
 * Derives "now" by adding the engine's real time since start-up to a base epoch, so changing the
 * base moves the clock. Two bases, a mode flag and the UTC offset share one mutex-guarded state.
 * Each accessor locks it for itself, so methods call one another without holding the lock. The
 * rest converts time points to and from text, ticks and binary dates; of these, only the binary
 * pair reads the shared offset.
 */
#include "platform/os/DeviceClock.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>

#include "platform/engine/Time.h"

namespace os {

namespace {

using namespace std::chrono;

constexpr std::int64_t kTicksPerMinute = 600'000'000;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;
// The low 62 bits of a binary date hold the ticks and bit 63 marks a local time. The ceiling is
// 2^62, one more than those bits can hold, so adding it wraps a negative count into range.
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000ull;
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

// Both bases are kept, so wall-clock mode leaves the SetEpoch value intact for
// UseWallClock(false). The mutex is not recursive: code holding it must not call the public
// accessors.
struct State {
    std::mutex mutex;
    DeviceClock::TimePoint epoch = DeviceClock::DefaultEpoch();
    DeviceClock::TimePoint wallEpoch{};
    bool wallClock = false;
    int utcOffsetMinutes = 0;
};

State& Shared() {
    static State state;
    return state;
}

system_clock::duration SinceStartup() {
    return round<system_clock::duration>(duration<double>(engine::Time::realtimeSinceStartupAsDouble()));
}

// Reads exactly `minDigits` to `maxDigits` decimal digits from the front of `text`.
std::optional<int> TakeNumber(std::string_view& text, size_t minDigits, size_t maxDigits) {
    size_t digits = 0;
    while (digits < text.size() && digits < maxDigits && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    // Too few digits leave `text` as it was. Extra digits stay in front and make the next TakeChar
    // fail: "123/" with a maximum of 2 yields 12 and leaves "3/".
    if (digits < minDigits)
        return std::nullopt;
    int value = 0;
    // Callers ask for at most 4 digits, so the value fits an int and the conversion result needs
    // no check.
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return value;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

DeviceClock::TimePoint DeviceClock::UtcNow() {
    return Epoch() + SinceStartup();
}

DeviceClock::TimePoint DeviceClock::LocalNow() {
    return UtcNow() + minutes(UtcOffsetMinutes());
}

void DeviceClock::SetEpoch(TimePoint utc) {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    s.epoch = utc;
    s.wallClock = false;
}

DeviceClock::TimePoint DeviceClock::Epoch() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.wallClock ? s.wallEpoch : s.epoch;
}

void DeviceClock::SetUtcOffsetMinutes(int minutes) {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    s.utcOffsetMinutes = minutes;
}

int DeviceClock::UtcOffsetMinutes() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.utcOffsetMinutes;
}

// If the wall clock reads 12:00:00 after 5 s of running, the base becomes 11:59:55 and UtcNow()
// adds the 5 s back.
void DeviceClock::UseWallClock(bool on) {
    // Subtract the time already run so that "now" is the wall clock at this call.
    TimePoint base = on ? system_clock::now() - SinceStartup() : TimePoint{};
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    s.wallClock = on;
    if (on)
        s.wallEpoch = base;
}

bool DeviceClock::UsesWallClock() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.wallClock;
}

int DeviceClock::SystemUtcOffsetMinutes(TimePoint utc) {
    const std::time_t t = system_clock::to_time_t(utc);
    std::tm local{};
    if (!::localtime_r(&t, &local))
        return 0;
    // tm_gmtoff counts seconds east of UTC, so -12600 becomes -210 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

void DeviceClock::StartCalendar(std::optional<TimePoint> localStart) {
    if (!localStart) {
        SetUtcOffsetMinutes(SystemUtcOffsetMinutes(system_clock::now()));
        UseWallClock(true);
        return;
    }
    // The zone's offset at that local time: try the offset of the instant read as UTC, then
    // correct once (enough around a daylight-saving change).
    int offset = SystemUtcOffsetMinutes(*localStart);
    // Where a zone drops from +120 to +60 at 01:00 UTC, local 01:30 first yields 60; looking again
    // at 00:30 UTC yields the right 120.
    offset = SystemUtcOffsetMinutes(*localStart - minutes(offset));
    SetUtcOffsetMinutes(offset);
    // Taking off the time already run makes LocalNow() equal `localStart` now: 09:00:00 with
    // offset 60 and 2 s run gives the epoch 07:59:58. SetEpoch also ends wall-clock mode.
    SetEpoch(*localStart - minutes(offset) - SinceStartup());
}

void DeviceClock::Reset() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    s.epoch = DefaultEpoch();
    s.wallEpoch = {};
    s.wallClock = false;
    s.utcOffsetMinutes = 0;
}

std::string DeviceClock::FormatDateTime(TimePoint t) {
    // Floor, unlike truncation, keeps times before 1970 on their own day, with a time of day that
    // is not negative.
    auto day = floor<days>(t);
    year_month_day date{day};
    hh_mm_ss time{floor<seconds>(t - day)};
    int hour = static_cast<int>(time.hours().count());
    int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%u/%u/%04d %d:%02d:%02d %s", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), hour12,
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                  hour < 12 ? "AM" : "PM");
    return buffer;
}

std::optional<DeviceClock::TimePoint> DeviceClock::ParseDateTime(std::string_view text) {
    auto month = TakeNumber(text, 1, 2);
    if (!month || !TakeChar(text, '/'))
        return std::nullopt;
    auto day = TakeNumber(text, 1, 2);
    if (!day || !TakeChar(text, '/'))
        return std::nullopt;
    auto year = TakeNumber(text, 4, 4);
    if (!year || !TakeChar(text, ' '))
        return std::nullopt;
    auto hour = TakeNumber(text, 1, 2);
    if (!hour || !TakeChar(text, ':'))
        return std::nullopt;
    auto minute = TakeNumber(text, 2, 2);
    if (!minute || !TakeChar(text, ':'))
        return std::nullopt;
    auto second = TakeNumber(text, 2, 2);
    if (!second || !TakeChar(text, ' '))
        return std::nullopt;
    bool pm;
    // The whole remainder is compared, so anything after the AM or PM mark is refused.
    if (text == "AM" || text == "am") {
        pm = false;
    } else if (text == "PM" || text == "pm") {
        pm = true;
    } else {
        return std::nullopt;
    }
    if (*hour < 1 || *hour > 12 || *minute > 59 || *second > 59 || *year < 1)
        return std::nullopt;
    year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                        std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok())
        return std::nullopt;

    // 12 AM is hour 0 and 12 PM hour 12, hence the remainder before the PM shift; 1 PM is 1 + 12 =
    // 13. The range is tested in whole seconds because converting to the clock's finer unit first
    // could overflow.
    std::int64_t secondsSinceEpoch =
        static_cast<std::int64_t>(sys_days{date}.time_since_epoch().count()) * 86400 +
        (*hour % 12 + (pm ? 12 : 0)) * 3600 + *minute * 60 + *second;
    constexpr auto kLimit = duration_cast<seconds>(system_clock::duration::max()).count();
    if (secondsSinceEpoch > kLimit || secondsSinceEpoch < -kLimit)
        return std::nullopt;
    return TimePoint{seconds{secondsSinceEpoch}};
}

std::optional<DeviceClock::TimePoint> DeviceClock::ParseIsoLocal(std::string_view text) {
    auto year = TakeNumber(text, 4, 4);
    if (!year || !TakeChar(text, '-'))
        return std::nullopt;
    auto month = TakeNumber(text, 2, 2);
    if (!month || !TakeChar(text, '-'))
        return std::nullopt;
    auto day = TakeNumber(text, 2, 2);
    if (!day || !(TakeChar(text, 'T') || TakeChar(text, ' ')))
        return std::nullopt;
    auto hour = TakeNumber(text, 2, 2);
    if (!hour || !TakeChar(text, ':'))
        return std::nullopt;
    auto minute = TakeNumber(text, 2, 2);
    if (!minute)
        return std::nullopt;
    // Zero stands for seconds left out. Once a second ':' is read two digits must follow, so
    // "09:00:" turns this empty and is refused.
    std::optional<int> second = 0;
    if (TakeChar(text, ':'))
        second = TakeNumber(text, 2, 2);
    if (!second || !text.empty() || *hour > 23 || *minute > 59 || *second > 59 || *year < 1900 ||
        *year > 2200)
        return std::nullopt;
    year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                        std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok())
        return std::nullopt;
    return TimePoint{sys_days{date}} + hours(*hour) + minutes(*minute) + seconds(*second);
}

std::string DeviceClock::FormatIsoLocal(TimePoint t) {
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const year_month_day date{day};
    const std::chrono::hh_mm_ss time{std::chrono::floor<seconds>(t - day)};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buf;
}

std::optional<DeviceClock::TimePoint> DeviceClock::FromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks)
        return std::nullopt;
    // The check above keeps this subtraction from overflowing. A valid date can still lie outside
    // a TimePoint, such as tick 0 in year 1, so the limit is tested before the cast.
    TickDuration sinceUnix{ticks - kUnixEpochTicks};
    constexpr auto kLimit = duration_cast<TickDuration>(system_clock::duration::max()).count();
    if (sinceUnix.count() > kLimit || sinceUnix.count() < -kLimit)
        return std::nullopt;
    return TimePoint{duration_cast<system_clock::duration>(sinceUnix)};
}

std::int64_t DeviceClock::ToBinaryLocal(TimePoint local) {
    std::int64_t utcTicks = Ticks(local) - UtcOffsetMinutes() * kTicksPerMinute;
    // A local time less than the offset after 0001-01-01 gives negative UTC ticks. At offset 60,
    // tick 0 becomes -36,000,000,000 and is stored as 2^62 minus 36,000,000,000, leaving the top
    // bits free for the kind.
    if (utcTicks < 0)
        utcTicks += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | kLocalMask);
}

std::optional<DeviceClock::TimePoint> DeviceClock::FromBinary(std::int64_t binary) {
    auto bits = static_cast<std::uint64_t>(binary);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if ((bits & kLocalMask) != 0) {
        // Local: the low bits are UTC ticks, wrapped into range when the instant fell before 0001-01-01.
        if (ticks > kTicksCeiling - kTicksPerDay)
            ticks -= kTicksCeiling;
        // Valid ticks end far below the last day under 2^62, so the wrap test cannot mistake one
        // for a wrapped value. The current offset is applied, so a changed offset since writing
        // shifts the local result; FromTicks then checks the range.
        ticks += UtcOffsetMinutes() * kTicksPerMinute;
    }
    return FromTicks(ticks);
}

}  // namespace os
