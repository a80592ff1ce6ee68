#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/DeviceClock.h"

namespace os {

/// A notification channel as the game registers it.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool operator==(const NotificationChannel&) const = default;
};

/// A scheduled local notification; the fire time is local time.
struct ScheduledNotification {
    std::string title;
    std::string text;
    DeviceClock::TimePoint fireTime{};
    std::string channelId;
    bool operator==(const ScheduledNotification&) const = default;
};

/// A stand-in for the OS's local-notification service and its runtime permission. The scheduled
/// notifications are kept, and, when a data directory is set, written whole to "notifications.json"
/// there (title, text, fire time as local ISO 8601, channel) after every change and read back when
/// the directory is set, so they outlive the run as on a device. Nothing is shown. Main thread only.
class LocalNotifications {
public:
    static constexpr const char* kFile = "notifications.json";
    static constexpr const char* kPostPermission = "android.permission.POST_NOTIFICATIONS";

    /// Loads the notifications kept there (a malformed file is logged and ignored) and writes there from now
    /// on.
    static void SetDataDirectory(std::string directory);

    [[nodiscard]] static bool HasPermission(std::string_view permission);
    /// Asks the player; the answer (SetPermissionAnswer, default granted) applies at once.
    static void RequestPermission(std::string_view permission);
    static void SetPermissionAnswer(bool grants);
    [[nodiscard]] static int PermissionRequests();

    /// Registers or replaces the channel with that id.
    static void RegisterChannel(const NotificationChannel& channel);
    [[nodiscard]] static std::vector<NotificationChannel> Channels();
    /// Schedules a notification; returns its id.
    static int SendNotification(const ScheduledNotification& notification);
    static void CancelAllScheduledNotifications();
    /// Every notification still scheduled, in the order sent.
    [[nodiscard]] static std::vector<ScheduledNotification> Scheduled();

    /// Forgets everything, the data directory included (test fixtures and the runner's boot).
    static void Reset();
};

}  // namespace os
