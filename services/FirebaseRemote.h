#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/engine/Runtime.h"
#include "platform/engine/StaticEvent.h"
#include "services/RemoteValue.h"

namespace game {

/// Remote configuration: in-app defaults, the start-up fetch that hands "AdsSettings" to the
/// facade, and typed lookups tagged with their source. Main thread only.
class FirebaseRemote {
public:
    using DefaultValue = std::variant<std::string, int, bool, float>;

    /// The in-app defaults, handed to the service when remote configuration starts.
    static inline std::unordered_map<std::string, DefaultValue> defaults = [] {
        std::unordered_map<std::string, DefaultValue> map;
        map.reserve(16);
        return map;
    }();
    /// Raised after each successful fetch and activation.
    static inline engine::StaticEvent OnFetchComplete;

    /// Hands the defaults to the service, then fetches.
    static void InitRemoteConfig();
    /// Fetches with a cache age of zero, then runs FetchComplete on the main thread.
    static void FetchDataAsync();
    /// `completed`: whether the fetch task finished. Activates a successful fetch and applies "AdsSettings".
    static void FetchComplete(bool completed);
    /// Reads the text as the remote ad settings and hands them to the facade.
    static void ParseData(std::string_view json);
    /// Sets an in-app default (logged as added or updated).
    static void AddOrUpdateValue(const std::string& key, DefaultValue value);
    static void AddOrUpdateValue(const std::string& key, const char* value) {
        AddOrUpdateValue(key, DefaultValue(std::string(value)));
    }

    /// Lookups: the service's value once it has started, else the in-app default, else the start
    /// value ("", 0, false, 0.0 with source RemoteValue). A default of another type counts as absent.
    [[nodiscard]] static RemoteValue<std::string> GetValueString(const std::string& key);
    [[nodiscard]] static RemoteValue<int> GetValueInteger(const std::string& key);
    [[nodiscard]] static RemoteValue<bool> GetValueBoolean(const std::string& key);
    [[nodiscard]] static RemoteValue<float> GetValueFloat(const std::string& key);

private:
    static inline engine::ResetHook resetStatics{[] { defaults.clear(); }};
};

}  // namespace game
