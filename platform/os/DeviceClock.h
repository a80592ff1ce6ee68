#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace os {

/// The device's calendar clock. "Now" is a settable base epoch plus the injected real clock
/// (engine::Time::realtimeSinceStartupAsDouble), so runs are deterministic; the runner's real-time
/// mode bases it on the wall clock instead. Local time is UTC plus a settable offset, returned as a
/// time point whose calendar fields read as the local wall-clock time (a local calendar time).
class DeviceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    /// One tick: 100 ns (dates are counted in 100-ns ticks since 0001-01-01T00:00).
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    /// Ticks from 0001-01-01T00:00 to 1970-01-01T00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    /// Largest tick count of a valid date (9999-12-31T23:59:59.9999999).
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    /// 2026-01-01T00:00:00Z, the base epoch until SetEpoch is called.
    [[nodiscard]] static constexpr TimePoint DefaultEpoch() {
        return std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};
    }

    /// Current UTC time: base epoch + real seconds since start-up. Safe from any thread.
    [[nodiscard]] static TimePoint UtcNow();
    /// Current local time: UtcNow() shifted by the UTC offset.
    [[nodiscard]] static TimePoint LocalNow();
    /// Sets the base epoch (a UTC instant) and leaves wall-clock mode.
    static void SetEpoch(TimePoint utc);
    /// The base epoch in effect (the wall-clock base while UseWallClock(true) is on).
    [[nodiscard]] static TimePoint Epoch();
    /// Local time = UTC + `minutes` (may be negative). Default 0.
    static void SetUtcOffsetMinutes(int minutes);
    [[nodiscard]] static int UtcOffsetMinutes();
    /// On: from this call on, UtcNow() equals the wall clock at the call plus the real time run since;
    /// off: back to the epoch set with SetEpoch (or the default).
    static void UseWallClock(bool on);
    [[nodiscard]] static bool UsesWallClock();
    /// The player's calendar for a real start: the UTC offset of the system's time zone, and "now"
    /// pinned to `localStart` (local calendar fields, as ParseIsoLocal gives) or, without it, the
    /// wall clock; real time run since moves it on either way. Call after the runtime's reset.
    static void StartCalendar(std::optional<TimePoint> localStart);
    /// UTC offset, in minutes, of the system's time zone at the UTC instant `utc`.
    [[nodiscard]] static int SystemUtcOffsetMinutes(TimePoint utc);
    /// Default epoch, offset 0, wall clock off (test fixtures call this).
    static void Reset();

    /// `t` as "M/d/yyyy h:mm:ss tt" ("1/1/2026 12:00:00 AM"); sub-second parts are dropped.
    [[nodiscard]] static std::string FormatDateTime(TimePoint t);
    /// Parses text written by FormatDateTime; empty for anything else, for impossible dates and for
    /// years a TimePoint cannot hold (it covers about 1678 to 2261).
    [[nodiscard]] static std::optional<TimePoint> ParseDateTime(std::string_view text);

    /// Parses a local ISO 8601 date and time, "2027-03-01T09:00:00" (seconds optional, 'T' or
    /// a blank between date and time, years 1900 to 2200); empty for anything else and for
    /// impossible dates.
    [[nodiscard]] static std::optional<TimePoint> ParseIsoLocal(std::string_view text);
    /// `t`'s calendar fields as "2027-03-01T09:00:00", whatever the culture; ParseIsoLocal reads it back.
    [[nodiscard]] static std::string FormatIsoLocal(TimePoint t);

    /// 100-ns ticks since 0001-01-01T00:00 of the calendar fields of `t`
    /// (any precision, e.g. std::chrono::sys_days for dates a TimePoint cannot hold).
    template <class Duration>
    [[nodiscard]] static std::int64_t Ticks(std::chrono::sys_time<Duration> t) {
        return std::chrono::floor<TickDuration>(t).time_since_epoch().count() + kUnixEpochTicks;
    }
    /// The time point of a tick count; empty when outside 0..kMaxTicks or beyond what a TimePoint holds.
    [[nodiscard]] static std::optional<TimePoint> FromTicks(std::int64_t ticks);
    /// A local time as a 64-bit binary date: kind bits 10 (local) in bits 62-63,
    /// the instant as UTC ticks (local minus the UTC offset) in bits 0-61. The result is negative.
    [[nodiscard]] static std::int64_t ToBinaryLocal(TimePoint local);
    /// Reads a binary date back. Local ones convert to local time with the current offset; UTC and
    /// unspecified ones keep their ticks. Empty for values that hold no valid date.
    [[nodiscard]] static std::optional<TimePoint> FromBinary(std::int64_t binary);
};

}  // namespace os
