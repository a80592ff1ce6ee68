#pragma once

#include <optional>
#include <string>

#include "services/AnalyticsManager.h"

namespace game {

/// Preference keys, the internet test and the sample ad units of the monetization layer.
class AdConstants {
public:
    static constexpr const char* kPrivacyPolicyKey = "PrivacyPolicy";
    static constexpr const char* kUseLogsKey = "UseLogs";

    /// The device reports a route to the internet. Safe from any thread.
    [[nodiscard]] static bool InternetAvailable();
    /// Verbose logs are on (preference "UseLogs" = 1). Main thread only.
    [[nodiscard]] static bool UseLogs();
    /// The player accepted the privacy policy (preference "PrivacyPolicy" = 1). Main thread only.
    [[nodiscard]] static bool PolicyAccepted();
    static void AcceptPolicy();
    /// Short toast "Logs Enabled" and "UseLogs" = 1.
    static void EnableLogs();
    /// The AdMob network's published sample unit for `format`; none for AppOpen while the facade's
    /// UseAdmobAppopen is off, and for unknown formats.
    [[nodiscard]] static std::optional<std::string> GetAdmobTestID(AnalyticsManager::AdFormatX format);
};

}  // namespace game
