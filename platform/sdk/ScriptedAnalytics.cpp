/*
 * Simulates an analytics and remote-configuration service in-process. Settings and results live in
 * one State behind a single mutex; asynchronous calls post a task to a shared SDK thread, which
 * works on the State under the lock and runs the caller's callback after releasing it. Remote
 * values move in two steps: a successful fetch fills `fetched`, then an activation copies it to
 * `active`, which GetValue consults before the in-app defaults. Events skip that thread: LogEvent
 * stores and writes them on the calling thread. A frame-start hook drains the SDK thread, and a
 * reset returns the State to its defaults.
 */
#include "platform/sdk/ScriptedAnalytics.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/os/DataFile.h"
#include "platform/os/DeviceClock.h"
#include "platform/os/SystemServices.h"
#include "platform/sdk/SdkThread.h"

namespace sdk {

namespace {

struct State {
    std::string directory;
    DependencyStatus dependency = DependencyStatus::Available;
    // Empty means the status is derived from internet reachability at fetch time.
    std::optional<LastFetchStatus> forcedFetch;
    bool fetchCompletes = true;
    // An engaged but empty map still counts as scripted: the server then holds no values and the
    // file is not read.
    std::optional<std::map<std::string, std::string>> scriptedRemote;
    LogLevel logLevel = LogLevel::Info;
    bool collection = true;
    std::vector<LoggedEvent> events;
    std::map<ConsentType, ConsentStatus> consent;
    std::map<std::string, std::string> defaults;
    // Result of the last successful fetch, invisible to GetValue until ActivateAsync copies it
    // into `active`.
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    LastFetchStatus lastFetch = LastFetchStatus::Pending;
    std::string lastFetchTime;
    // Directory of the last reported write failure, so LogEvent warns once rather than for every
    // event.
    std::string writeFailedFor;
};

// Function-local, like the State and the thread below, so that it is built on first use and does
// not depend on the order in which static objects of different source files are initialised.
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
State& S() {
    static State state;
    return state;
}
// Leaked on purpose: the thread outlives every static that a late callback could touch.
SdkThread& Thread() {
    static SdkThread* thread = new SdkThread();
    return *thread;
}

// Every answer that was due reaches its caller before the next frame: runs stay deterministic.
const engine::ResetHook kHooks{[] { ScriptedAnalytics::Reset(); }};
// The bool exists so that its initialiser registers the hook during static initialisation; its
// value carries no information.
const bool kFrameHook = [] {
    engine::Runtime::AddFrameStartHook([] { Thread().WaitIdle(); });
    return true;
}();

// Strips blanks, tabs and line ends at both ends: for "  on\r\n" first is 2 and last is 3, so two
// characters, "on", remain. Text made only of such characters gives an empty string.
std::string Trimmed(std::string_view text) {
    const auto* ws = " \t\r\n";
    auto first = text.find_first_not_of(ws);
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(ws);
    return std::string(text.substr(first, last - first + 1));
}

// Flattens a JSON object to text values: {"a":1,"b":null,"c":"x"} becomes a="1", c="x". Strings
// lose their quotes, while nested objects and arrays stay as compact JSON. A null entry is left
// out, so GetValue falls through to the default for that key. `error` is written only on failure.
std::optional<std::map<std::string, std::string>> ParseRemoteConfig(const std::string& text,
                                                                    std::string& error) {
    try {
        auto json = nlohmann::json::parse(text);
        if (!json.is_object()) {
            error = "the top level is not an object";
            return std::nullopt;
        }
        std::map<std::string, std::string> values;
        for (auto& [key, value] : json.items()) {
            if (!value.is_null())
                values[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
        return values;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// The server's values: the scripted ones, else the data directory's file. Called on the SDK thread.
std::map<std::string, std::string> ServerValues() {
    // The directory is copied out so that the file is read without holding the lock.
    std::string directory;
    {
        std::lock_guard lock(Lock());
        if (S().scriptedRemote)
            return *S().scriptedRemote;
        directory = S().directory;
    }
    auto text = os::DataFile::Read(directory, ScriptedAnalytics::kRemoteConfigFile);
    // A file that cannot be read yields no values without a log line; only one that reads but does
    // not parse is logged.
    if (!text)
        return {};
    std::string error;
    auto values = ParseRemoteConfig(*text, error);
    if (!values) {
        engine::Debug::LogError("remote_config.json ignored: " + error);
        return {};
    }
    return *values;
}

// ordered_json keeps insertion order, so each line reads time, event, params. Starting from
// object() makes an event without parameters write {} instead of null. When two parameters share a
// name the later value wins in the file, while the in-memory event keeps both.
nlohmann::ordered_json EventLine(const LoggedEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = os::DeviceClock::FormatDateTime(os::DeviceClock::LocalNow());
    line["event"] = event.name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : event.parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            params[p.name] = *text;
        } else {
            params[p.name] = std::get<double>(p.value);
        }
    }
    line["params"] = std::move(params);
    return line;
}

}  // namespace

std::string_view Name(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a number outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view Name(ValueSource source) {
    switch (source) {
        case ValueSource::StaticValue:
            return "StaticValue";
        case ValueSource::RemoteValue:
            return "RemoteValue";
        case ValueSource::DefaultValue:
            return "DefaultValue";
    }
    return "Unknown";
}

std::string_view Name(ConsentStatus status) {
    return status == ConsentStatus::Granted ? "Granted" : "Denied";
}

// Empty text, which is what an unknown key gives, reads as 0, but text of blanks only throws.
// from_chars accepts neither leading blanks nor a plus sign, hence the trim.
long long ConfigValue::LongValue() const {
    if (text.empty())
        return 0;
    std::string t = Trimmed(text);
    long long v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Requiring `end` to reach the last character rejects partial reads: "12.5" stops at the point
    // and throws instead of giving 12. A value beyond long long sets `ec` and throws too.
    if (ec != std::errc() || end != t.data() + t.size())
        throw std::invalid_argument("'" + text + "' is not an integer");
    return v;
}

// Accepts the words below in any letter case. A JSON true arrives as "true" and a JSON 1 as "1",
// so both read as true; a JSON 1.0 arrives as "1.0" and throws.
bool ConfigValue::BooleanValue() const {
    if (text.empty())
        return false;
    std::string t = Trimmed(text);
    for (auto& c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The cast to unsigned char above matters because tolower is undefined for negative char
    // values, which non-ASCII bytes can be.
    if (t == "true" || t == "1" || t == "yes" || t == "on")
        return true;
    if (t == "false" || t == "0" || t == "no" || t == "off")
        return false;
    throw std::invalid_argument("'" + text + "' is not a boolean");
}

double ConfigValue::DoubleValue() const {
    if (text.empty())
        return 0.0;
    std::string t = Trimmed(text);
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars also parses "inf" and "nan"; the isfinite test turns those into errors. The
    // decimal separator is a point whatever the locale, so "1,5" throws.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
        throw std::invalid_argument("'" + text + "' is not a number");
    return v;
}

void ScriptedAnalytics::SetDataDirectory(std::string directory) {
    std::lock_guard lock(Lock());
    S().directory = std::move(directory);
}

void ScriptedAnalytics::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(Lock());
    S().dependency = status;
}

void ScriptedAnalytics::SetFetchStatus(LastFetchStatus status) {
    std::lock_guard lock(Lock());
    S().forcedFetch = status;
}

void ScriptedAnalytics::SetFetchCompletes(bool completes) {
    std::lock_guard lock(Lock());
    S().fetchCompletes = completes;
}

void ScriptedAnalytics::SetRemoteValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(Lock());
    S().scriptedRemote = std::move(values);
}

// Uses the same parser as a fetch but touches no State, so it needs no lock and leaves the
// service's values alone.
std::optional<std::map<std::string, std::string>> ScriptedAnalytics::ReadRemoteConfig(const std::string& path,
                                                                                      std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRemoteConfig(text.str(), error);
}

void ScriptedAnalytics::SetLogLevel(LogLevel level) {
    std::lock_guard lock(Lock());
    S().logLevel = level;
}

// The status is read when the task runs, so a SetDependencyStatus made before then still counts.
// The lock is released before `done` because the mutex is not recursive and the callback may call
// other members.
void ScriptedAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    Thread().Post([done = std::move(done)] {
        DependencyStatus status;
        {
            std::lock_guard lock(Lock());
            status = S().dependency;
        }
        if (done)
            done(status);
    });
}

void ScriptedAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(Lock());
    S().collection = enabled;
}

// The event is kept in memory before the file is tried, so a failed write does not lose it from
// Events(). The file is written outside the lock, using the directory copied under it.
void ScriptedAnalytics::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    LoggedEvent event{std::string(name), std::move(parameters)};
    std::string directory;
    {
        std::lock_guard lock(Lock());
        if (!S().collection)
            return;
        S().events.push_back(event);
        directory = S().directory;
    }
    if (directory.empty() || os::DataFile::AppendLine(directory, kEventsFile, EventLine(event).dump()))
        return;
    // Said once per directory: a read-only data directory would repeat it for every event.
    std::lock_guard lock(Lock());
    // The exchange stores the failing directory and returns the previous one: the first failure in
    // "d" warns, the next in "d" is silent, and a failure in another directory warns again.
    if (std::exchange(S().writeFailedFor, directory) != directory)
        engine::Debug::LogWarning("analytics.jsonl could not be written in " + directory);
}

// Merges: types absent from `consent` keep their earlier status. The result is only recorded;
// LogEvent checks the collection flag, not this map.
void ScriptedAnalytics::SetConsent(const std::map<ConsentType, ConsentStatus>& consent) {
    std::lock_guard lock(Lock());
    for (auto& [type, status] : consent)
        S().consent[type] = status;
}

// Replaces the whole set of defaults instead of merging. GetValue sees the new ones once the task
// has run, so callers that depend on them should wait for `done`.
void ScriptedAnalytics::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                         std::function<void()> done) {
    // `mutable` lets the task move the captured map into the State; in a const lambda the same
    // line would copy it.
    Thread().Post([defaults = std::move(defaults), done = std::move(done)]() mutable {
        {
            std::lock_guard lock(Lock());
            S().defaults = std::move(defaults);
        }
        if (done)
            done();
    });
}

// The cache age is ignored, so each call consults the server values again.
void ScriptedAnalytics::FetchAsync(long long /*cacheAgeSeconds*/, std::function<void(bool)> done) {
    // The game's clock belongs to the main thread: stamp the fetch with the time it was asked for.
    auto requested = os::DeviceClock::LocalNow();
    Thread().Post([done = std::move(done), requested] {
        // Must stay outside the lock below: ServerValues takes the same non-recursive mutex.
        auto values = ServerValues();
        bool completes;
        {
            std::lock_guard lock(Lock());
            State& s = S();
            completes = s.fetchCompletes;
            LastFetchStatus status =
                s.forcedFetch.value_or(os::SystemServices::IsInternetReachable() ? LastFetchStatus::Success
                                                                                 : LastFetchStatus::Failure);
            // An incomplete fetch overrides even a forced status, so it stores nothing.
            if (!completes)
                status = LastFetchStatus::Pending;
            s.lastFetch = status;
            // On failure or pending, the values and time of the previous successful fetch stay in
            // place.
            if (status == LastFetchStatus::Success) {
                s.fetched = std::move(values);
                s.lastFetchTime = os::DeviceClock::FormatDateTime(requested);
            }
        }
        // The argument says that the task completed, not that it succeeded: a failed fetch passes
        // true, and LastFetchStatusOf tells the two apart.
        if (done)
            done(completes);
    });
}

// `changed` compares whole maps: activating {"a":"1"} over an empty map gives true, and repeating
// it without a new fetch gives false.
void ScriptedAnalytics::ActivateAsync(std::function<void(bool)> done) {
    Thread().Post([done = std::move(done)] {
        bool changed;
        {
            std::lock_guard lock(Lock());
            changed = S().active != S().fetched;
            S().active = S().fetched;
        }
        if (done)
            done(changed);
    });
}

LastFetchStatus ScriptedAnalytics::LastFetchStatusOf() {
    std::lock_guard lock(Lock());
    return S().lastFetch;
}

std::string ScriptedAnalytics::LastFetchTime() {
    std::lock_guard lock(Lock());
    return S().lastFetchTime;
}

// A key present in the active values wins even when its text is empty; the source then still says
// RemoteValue.
ConfigValue ScriptedAnalytics::GetValue(std::string_view key) {
    std::lock_guard lock(Lock());
    const std::string k(key);
    if (auto it = S().active.find(k); it != S().active.end())
        return {it->second, ValueSource::RemoteValue};
    if (auto it = S().defaults.find(k); it != S().defaults.end())
        return {it->second, ValueSource::DefaultValue};
    return {"", ValueSource::StaticValue};
}

std::vector<LoggedEvent> ScriptedAnalytics::Events() {
    std::lock_guard lock(Lock());
    return S().events;
}

std::vector<std::string> ScriptedAnalytics::EventNames() {
    std::lock_guard lock(Lock());
    std::vector<std::string> names;
    for (auto& e : S().events)
        names.push_back(e.name);
    return names;
}

std::map<ConsentType, ConsentStatus> ScriptedAnalytics::Consent() {
    std::lock_guard lock(Lock());
    return S().consent;
}

bool ScriptedAnalytics::CollectionEnabled() {
    std::lock_guard lock(Lock());
    return S().collection;
}

LogLevel ScriptedAnalytics::CurrentLogLevel() {
    std::lock_guard lock(Lock());
    return S().logLevel;
}

void ScriptedAnalytics::WaitIdle() {
    Thread().WaitIdle();
}

std::thread::id ScriptedAnalytics::ThreadId() {
    return Thread().id();
}

// The wait comes before the lock because queued tasks take that lock; waiting while holding it
// would deadlock. It also keeps old tasks from writing into the fresh State. The data directory is
// cleared too and must be set again.
void ScriptedAnalytics::Reset() {
    (void)kFrameHook;
    Thread().WaitIdle();
    std::lock_guard lock(Lock());
    S() = State{};
}

}  // namespace sdk
