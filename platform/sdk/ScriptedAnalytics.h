#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>
#include "platform/engine/Debug.h"

namespace sdk {

/// What the dependency check answers.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableMissing = 2,
    UnavailableOther = 3
};
/// Outcome of the last remote-configuration fetch.
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
/// Where a configuration value came from: the SDK's static default, a fetched value, an in-app default.
enum class ValueSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };
enum class LogLevel { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Assert = 5 };
enum class ConsentType { AnalyticsStorage = 0, AdStorage = 1, AdUserData = 2, AdPersonalization = 3 };
enum class ConsentStatus { Granted = 0, Denied = 1 };

[[nodiscard]] std::string_view Name(LastFetchStatus status);
[[nodiscard]] std::string_view Name(ValueSource source);
[[nodiscard]] std::string_view Name(ConsentStatus status);

/// One event parameter: a text or a number.
struct Parameter {
    std::string name;
    std::variant<std::string, double> value;
    bool operator==(const Parameter&) const = default;
};

/// One event as the service received it.
struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;
    bool operator==(const LoggedEvent&) const = default;
};

/// A configuration value as the service holds it: text, read in the asked type. The typed
/// readers throw std::invalid_argument when the text does not read as that type.
struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::StaticValue;

    [[nodiscard]] const std::string& StringValue() const { return text; }
    [[nodiscard]] long long LongValue() const;
    [[nodiscard]] bool BooleanValue() const;
    [[nodiscard]] double DoubleValue() const;
};

/// A fake of the mobile analytics and remote-configuration service. Its asynchronous steps answer
/// on the service's own thread, before the next frame starts; callers move to the main thread
/// themselves. Events are kept in order and, when a data directory is set, appended as one JSON
/// line each to "analytics.jsonl" there. Remote values come from "remote_config.json" in the data
/// directory (a JSON object; non-text values are kept as their JSON text) or from SetRemoteValues;
/// a malformed file is logged and ignored. Every member is safe from any thread.
class ScriptedAnalytics {
public:
    static constexpr const char* kEventsFile = "analytics.jsonl";
    static constexpr const char* kRemoteConfigFile = "remote_config.json";

    // --- script ---
    /// Where the event record is written and the remote configuration read; empty: nowhere.
    static void SetDataDirectory(std::string directory);
    /// What the dependency check answers (default Available).
    static void SetDependencyStatus(DependencyStatus status);
    /// Forces the next fetches' status; by default a fetch succeeds while the device reports the
    /// internet reachable and fails otherwise.
    static void SetFetchStatus(LastFetchStatus status);
    /// Whether a fetch task reports completion (default true).
    static void SetFetchCompletes(bool completes);
    /// The values the server holds, replacing those of the file.
    static void SetRemoteValues(std::map<std::string, std::string> values);
    /// Reads a remote configuration file (a JSON object; non-text values as their JSON text).
    /// Nothing, and `error` set, when it cannot be read or is not such an object.
    [[nodiscard]] static std::optional<std::map<std::string, std::string>> ReadRemoteConfig(
        const std::string& path, std::string& error);

    // --- SDK calls ---
    static void SetLogLevel(LogLevel level);
    /// Checks that the service can run; `done` runs on the service's thread.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    /// Records an event (dropped while collection is off).
    static void LogEvent(std::string_view name, std::vector<Parameter> parameters = {});
    static void SetConsent(const std::map<ConsentType, ConsentStatus>& consent);
    /// Sets the in-app defaults (as text); `done` runs on the service's thread.
    static void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done);
    /// Fetches the server's values; `done(completed)` runs on the service's thread.
    static void FetchAsync(long long cacheAgeSeconds, std::function<void(bool completed)> done);
    /// Makes the fetched values the active ones; `done(changed)` runs on the service's thread.
    static void ActivateAsync(std::function<void(bool changed)> done);
    [[nodiscard]] static LastFetchStatus LastFetchStatusOf();
    /// Local time of the last successful fetch as "M/d/yyyy h:mm:ss tt"; empty before one.
    [[nodiscard]] static std::string LastFetchTime();
    /// The active value of `key`: fetched and activated, else in-app default, else static ("").
    [[nodiscard]] static ConfigValue GetValue(std::string_view key);

    // --- observation ---
    [[nodiscard]] static std::vector<LoggedEvent> Events();
    [[nodiscard]] static std::vector<std::string> EventNames();
    [[nodiscard]] static std::map<ConsentType, ConsentStatus> Consent();
    [[nodiscard]] static bool CollectionEnabled();
    [[nodiscard]] static LogLevel CurrentLogLevel();
    /// Blocks until every answer posted so far has run.
    static void WaitIdle();
    [[nodiscard]] static std::thread::id ThreadId();
    /// Waits for the service's thread, then forgets everything (test fixtures and the runner's boot).
    static void Reset();
};

}  // namespace sdk
