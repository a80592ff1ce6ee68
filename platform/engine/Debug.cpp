/*
 * Sends each log line to the live captures and then to the installed sink, all under one mutex.
 * The level helpers and the exception logger end in Write, which drops the line early when logging
 * is off. A capture registers its own line buffer on construction and removes it on destruction,
 * and its queries work on a copy taken under the same mutex.
 */
#include "platform/engine/Debug.h"

#include "platform/engine/Runtime.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct SinkState {
    std::mutex mutex;
    // May be empty, in which case lines reach the captures only.
    Debug::Sink sink;
    std::vector<std::vector<LogLine>*> captures;
};

SinkState& Shared() {
    static SinkState state;
    return state;
}

}  // namespace

struct LogCapture::State {
    std::vector<LogLine> lines;
};

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

namespace {
// Atomic, so Write can test it before building the line or taking the mutex.
std::atomic<bool> gLogEnabled{true};
const ResetHook kLogReset{[] { gLogEnabled = true; }};
}  // namespace

void Debug::SetLogEnabled(bool enabled) {
    gLogEnabled = enabled;
}

bool Debug::logEnabled() {
    return gLogEnabled;
}

void Debug::Write(LogLevel level, std::string_view text) {
    if (!gLogEnabled)
        return;
    LogLine line{level, std::string(text)};
    auto& s = Shared();
    // The mutex is not recursive and stays held while the sink runs, so a sink must not log or
    // replace the sink itself.
    std::lock_guard lock(s.mutex);
    for (auto* capture : s.captures)
        capture->push_back(line);
    if (s.sink)
        s.sink(line);
}

void Debug::LogCurrentException(std::string_view where, std::string_view who) {
    std::string prefix = "Exception in " + std::string(where) + " of " + std::string(who);
    try {
        // Rethrows the exception being handled just to learn its type; with none in flight this
        // would end the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        LogError(prefix + ": " + e.what());
    } catch (...) {
        LogError(prefix);
    }
}

Debug::Sink Debug::SetSink(Sink sink) {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    std::swap(s.sink, sink);
    return sink;
}

LogCapture::LogCapture() : state_(new State) {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    // The shared list holds a bare pointer into the heap-allocated state, so its address stays
    // fixed until the destructor removes it.
    s.captures.push_back(&state_->lines);
}

LogCapture::~LogCapture() {
    {
        // Unregisters in an inner scope, so no writer can still reach the buffer when it is
        // deleted below.
        auto& s = Shared();
        std::lock_guard lock(s.mutex);
        std::erase(s.captures, &state_->lines);
    }
    delete state_;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(Shared().mutex);
    return state_->lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    // Lines takes and releases the mutex itself, so it must not be held here.
    for (auto& l : Lines())
        out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
    auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
    auto lines = Lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(Shared().mutex);
    state_->lines.clear();
}

}  // namespace engine
