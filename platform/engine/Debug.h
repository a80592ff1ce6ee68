#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One log line as the game wrote it.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// The game's one log sink. Lines go to the installed sink (the runner prints them,
/// tests capture them). Safe to call from any thread: lines are delivered under a lock,
/// in the order they were written.
class Debug {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Logs the exception being handled as an error "Exception in WHERE of WHO: WHAT".
    /// Call only inside a catch block.
    static void LogCurrentException(std::string_view where, std::string_view who);

    /// Switches the whole application's logger on or off (on after every engine reset); while off,
    /// lines are dropped before they reach the sink or a capture.
    static void SetLogEnabled(bool enabled);
    [[nodiscard]] static bool logEnabled();

    /// Replaces the sink; an empty sink discards lines. Returns the previous one.
    static Sink SetSink(Sink sink);
};

/// Collects every line written while it lives (tests assert on exact texts).
/// Lines still reach the sink that was installed before.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogLine> Lines() const;
    [[nodiscard]] std::vector<std::string> Texts() const;
    /// True when some line equals `text` exactly.
    [[nodiscard]] bool Contains(std::string_view text) const;
    /// True when some line contains `fragment`.
    [[nodiscard]] bool ContainsFragment(std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view text) const;
    void Clear();

private:
    struct State;
    State* state_;
};

}  // namespace engine
