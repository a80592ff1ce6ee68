/*
 * Keeps typed in-app defaults, passes them to the remote configuration service and reads values
 * back with a fallback. Start-up is a chain of asynchronous steps: InitRemoteConfig sets the
 * defaults, FetchDataAsync fetches, FetchComplete activates, and ParseData gives the ad settings
 * to AdsManager before listeners are told. Each step returns through ThreadDispatcher, since the
 * defaults map has no lock. Typed getters share Lookup, which works at any stage of that chain.
 */
#include "services/FirebaseRemote.h"

#include <charconv>
#include <exception>
#include <limits>
#include <map>
#include <stdexcept>
#include <system_error>

#include "platform/sdk/ScriptedAnalytics.h"
#include "services/AdsManager.h"
#include "services/AdsRemoteSettings.h"
#include "services/DebugAds.h"
#include "services/FirebaseInitializer.h"
#include "services/ThreadDispatcher.h"

namespace game {

namespace {

// Gives the shortest text that reads back as the same float, whatever the locale: 0.99f becomes
// "0.99", where std::to_string would give "0.990000".
std::string FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string Text(const std::string& v) {
    return v;
}
std::string Text(int v) {
    return std::to_string(v);
}
// Capitalised form for the log lines; ServiceText writes lower case for the service.
std::string Text(bool v) {
    return v ? "True" : "False";
}
std::string Text(float v) {
    return FloatText(v);
}

std::string ServiceText(const FirebaseRemote::DefaultValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else {
                return Text(v);
            }
        },
        value);
}

std::string SourceName(FetchSource source) {
    return std::string(sdk::Name(static_cast<sdk::ValueSource>(source)));
}

template <class T>
T Convert(const sdk::ConfigValue& value);
template <>
std::string Convert(const sdk::ConfigValue& value) {
    return value.StringValue();
}
template <>
int Convert(const sdk::ConfigValue& value) {
    // Checked while still a long long, because narrowing first would hide the overflow. A value of
    // 3000000000 throws, and Lookup then falls back to the in-app default.
    long long v = value.LongValue();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::out_of_range("'" + value.text + "' does not fit an int");
    return static_cast<int>(v);
}
template <>
bool Convert(const sdk::ConfigValue& value) {
    return value.BooleanValue();
}
template <>
float Convert(const sdk::ConfigValue& value) {
    return static_cast<float>(value.DoubleValue());
}

void LogStep(const char* step, const std::string& key, const std::string& value, FetchSource source) {
    DebugAds::Log(DebugTag::Firebase, std::string(step) + " RemoteValue of key '" + key + "' is '" + value +
                                          "' with source '" + SourceName(source) + "'");
}

// Tries the service, then the defaults map, then the start value, and logs which step answered.
// With 25 registered for "intvalue" and the service not yet started, an int lookup returns 25 with
// source DefaultValue, while a float lookup logs a warning and returns 0.0.
template <class T>
RemoteValue<T> Lookup(const std::string& key) {
    RemoteValue<T> result(T{}, FetchSource::RemoteValue);
    if (FirebaseInitializer::hasInitialized.load()) {
        try {
            sdk::ConfigValue value = sdk::ScriptedAnalytics::GetValue(key);
            result = RemoteValue<T>(Convert<T>(value), static_cast<FetchSource>(value.source));
            LogStep("1st", key, Text(result.Value), result.Source);
            // A converted service answer ends the search whatever its source, so the local map is
            // not consulted even when the service itself answered with a default.
            return result;
        } catch (const std::exception& e) {
            DebugAds::LogError(DebugTag::Firebase, "1st RemoteValue of key '" + key + "' failed!");
            DebugAds::LogException(DebugTag::Firebase, e);
            // Puts back the start value in case the exception came after result had been assigned.
            result = RemoteValue<T>(T{}, FetchSource::RemoteValue);
        }
    }
    if (auto it = FirebaseRemote::defaults.find(key); it != FirebaseRemote::defaults.end()) {
        if (const T* value = std::get_if<T>(&it->second)) {
            RemoteValue<T> found(*value, FetchSource::DefaultValue);
            LogStep("2nd", key, Text(found.Value), found.Source);
            return found;
        }
        // A default registered with another type cannot answer this reader.
        DebugAds::LogWarning(DebugTag::Firebase, "RemoteKey '" + key + "' has a default of another type");
    }
    LogStep("3rd", key, Text(result.Value), result.Source);
    return result;
}

}  // namespace

// Copies the defaults as text. One added or changed after this copy stays in the local map and is
// not sent to the service.
void FirebaseRemote::InitRemoteConfig() {
    DebugAds::Log(DebugTag::Firebase, "Enabling firebase RemoteConfig");
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : defaults)
        texts[key] = ServiceText(value);
    // The fetch is started from the completion callback, so the defaults are in place before
    // remote data arrives.
    sdk::ScriptedAnalytics::SetDefaultsAsync(std::move(texts),
                                             [] { ThreadDispatcher::Enqueue(&FetchDataAsync); });
}

void FirebaseRemote::FetchDataAsync() {
    DebugAds::Log(DebugTag::Firebase, "RemoteConfig Fetching remote data...");
    sdk::ScriptedAnalytics::FetchAsync(
        0, [](bool completed) { ThreadDispatcher::Enqueue([completed] { FetchComplete(completed); }); });
}

void FirebaseRemote::FetchComplete(bool completed) {
    if (!completed) {
        DebugAds::LogError(DebugTag::Firebase, "RemoteConfig Retrieval hasn't finished.");
        return;
    }
    // A task can complete and still have failed, so the status is tested separately. Either early
    // return leaves the current ad settings alone and raises no event.
    const auto status = sdk::ScriptedAnalytics::LastFetchStatusOf();
    if (status != sdk::LastFetchStatus::Success) {
        DebugAds::LogError(DebugTag::Firebase,
                           "RemoteConfig FetchComplete was unsuccessful info.LastFetchStatus : " +
                               std::string(sdk::Name(status)));
        return;
    }
    // The changed flag is ignored: the settings are applied again even if activation brought
    // nothing new.
    sdk::ScriptedAnalytics::ActivateAsync([](bool /*changed*/) {
        ThreadDispatcher::Enqueue([] {
            DebugAds::Log(DebugTag::Firebase, "RemoteConfig data loaded and ready for use. Last fetch time " +
                                                  sdk::ScriptedAnalytics::LastFetchTime() + ".");
            const std::string text =
                sdk::ScriptedAnalytics::GetValue(AdsRemoteSettings::RemoteKey).StringValue();
            // Runs before OnFetchComplete is raised, so listeners find the new ad settings already
            // handed over.
            ParseData(text);
            DebugAds::Log(DebugTag::Firebase, text);
            if (OnFetchComplete.count() > 0)
                OnFetchComplete.Raise();
        });
    });
}

void FirebaseRemote::ParseData(std::string_view json) {
    // Without a facade the text is dropped; nothing here keeps it for an AdsManager created later.
    if (AdsManager::Instance)
        AdsManager::Instance->ApplyRemoteSettings(json);
}

void FirebaseRemote::AddOrUpdateValue(const std::string& key, DefaultValue value) {
    if (auto it = defaults.find(key); it != defaults.end()) {
        DebugAds::LogWarning(DebugTag::Firebase, "RemoteKey Updated : " + key);
        // Replaces the type along with the value: a key changed from 25 to "25" stops answering
        // GetValueInteger from the defaults and starts answering GetValueString.
        it->second = std::move(value);
        return;
    }
    DebugAds::Log(DebugTag::Firebase, "RemoteKey Added : " + key);
    defaults.emplace(key, std::move(value));
}

RemoteValue<std::string> FirebaseRemote::GetValueString(const std::string& key) {
    return Lookup<std::string>(key);
}
RemoteValue<int> FirebaseRemote::GetValueInteger(const std::string& key) {
    return Lookup<int>(key);
}
RemoteValue<bool> FirebaseRemote::GetValueBoolean(const std::string& key) {
    return Lookup<bool>(key);
}
RemoteValue<float> FirebaseRemote::GetValueFloat(const std::string& key) {
    return Lookup<float>(key);
}

}  // namespace game
