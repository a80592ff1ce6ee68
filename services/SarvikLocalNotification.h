#pragma once

#include <array>
#include <string>
#include <utility>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Keeps exactly one local notification scheduled, so that a player who leaves is called back
/// after a delay with one of twelve texts: at start (unless one was scheduled less than the delay
/// ago) and whenever the game goes to the background. Main thread only.
class SarvikLocalNotification : public engine::MonoBehaviour {
public:
    static constexpr const char* kLastScheduledKey = "LastNotificationScheduled";
    static constexpr const char* kChannelId = "sarvik_channel";
    static constexpr const char* kChannelName = "Sarvik Alerts";
    static constexpr const char* kChannelDescription = "Mission updates, rewards and alerts";
    static constexpr int kChannelImportance = 4;

    using Texts = std::array<std::pair<std::string, std::string>, 12>;
    /// The twelve (title, text) pairs.
    [[nodiscard]] static const Texts& DefaultNotifications();

    SarvikLocalNotification();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    /// Bound to a button: forgets when the last notification was scheduled.
    void ResetTimer();

    void ScheduleNotification();
    void ScheduleNotificationIfNeeded();
    void CancelAllNotifications();
    void RequestAndroidPermission();
    void CreateAndroidChannel();
    /// The delay in minutes: testDelayMinutes in test mode, else productionDelayHours hours.
    [[nodiscard]] long long DelayMinutes() const;

    bool testMode = true;
    int testDelayMinutes = 10;
    int productionDelayHours = 24;
    Texts notifications = DefaultNotifications();
};

}  // namespace game
