#pragma once

#include <exception>
#include <string_view>

namespace game {

/// Module tags of the monetization layer's log lines; the tag's name is printed.
enum class DebugTag {
    Admob = 0,
    Applovin = 1,
    Consent = 2,
    Firebase = 3,
    Adjust = 4,
    Appmetrica = 5,
    GameAnalytics = 6,
    CustomEvent = 7,
    InAppPurchasing = 8,
    InAppReview = 9,
    Dispatcher = 10,
    AppCycle = 11,
};

/// The layer's tagged log: every line reads "[Tag] message". Safe from any thread.
class DebugAds {
public:
    [[nodiscard]] static std::string_view TagName(DebugTag tag);
    static void Log(DebugTag tag, std::string_view message);
    static void LogWarning(DebugTag tag, std::string_view message);
    static void LogError(DebugTag tag, std::string_view message);
    /// "[Tag] Exception > Message : <what>, StackTrace : " at error level.
    static void LogException(DebugTag tag, const std::exception& e);
    /// The same for a thrown value that is not a std::exception.
    static void LogUnknownException(DebugTag tag);
};

}  // namespace game
