/*
 * Keeps a reminder pending by cancelling what is scheduled and sending a new notification one
 * delay ahead. Start asks for the permission, registers the channel and then schedules only if the
 * stored time is old enough, while going to the background reschedules without that check. The
 * time of the last scheduling lives in the preferences, so the check works across launches;
 * ScheduleNotification writes it and ResetTimer deletes it.
 */
#include "services/SarvikLocalNotification.h"

#include <chrono>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/os/DeviceClock.h"
#include "platform/os/LocalNotifications.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;
using os::DeviceClock;
using os::LocalNotifications;

const SarvikLocalNotification::Texts& SarvikLocalNotification::DefaultNotifications() {
    // Built once, on the first call. Each component copies it into its own notifications member,
    // so changing a component's texts leaves these alone.
    static const Texts texts{{
        {"\U0001F525 Jetpack Emergency!",
         "Your gang's under attack! Grab the jetpack and drop in before it's too late!"},
        {"\U0001F4B8 The Deal\u2019s Going Down",
         "A major deal is live on the streets. Show up or let your enemies get richer!"},
        {"\U0001F697 Car Stunt Mode Activated",
         "Stunt ramps are hot! Take your ride to the skies and earn big in style!"},
        {"\U0001F681 Helicopter Ready for Mission",
         "Your heli\u2019s fueled and loaded. Time to fly across enemy zones like a boss!"},
        {"\U0001F52B Lock, Load, Rule",
         "New guns just dropped. Arm yourself and claim your spot at the top!"},
        {"\U0001F3CD\uFE0F Rage on Two Wheels",
         "Rev it up! Your bike's ready for high-speed missions and rooftop escapes."},
        {"\U0001F9E0 Enemies on Your Turf!",
         "Word is out \u2013 rivals are taking your zones. Bring the heat now!"},
        {"\U0001F381 Daily Reward Unlocked",
         "Your loyalty pays! A fat reward is waiting \u2013 grab it before it\u2019s gone!"},
        {"\U0001F693 Police Heat Rising!",
         "You\u2019ve made too much noise. Cops are closing in fast \u2013 time for a wild getaway!"},
        {"\U0001F6E1\uFE0F Tank\u2019s in the Garage!",
         "It\u2019s time to go heavy. Your tank is ready \u2013 crush enemies and rule the streets!"},
        {"\U0001F43A Forest Beast Turned Friend!",
         "A wild animal now follows your command. Claim your pet and rule the city together!"},
        {"\U0001F43B Pet from the Wild!",
         "The forest just gave you a companion. Tame it, name it, and bring it into battle!"},
    }};
    return texts;
}

SarvikLocalNotification::SarvikLocalNotification() {
    RegisterMethod("ResetTimer", &SarvikLocalNotification::ResetTimer);
}

void SarvikLocalNotification::Start() {
    RequestAndroidPermission();
    // Registered before anything is scheduled, because the notification names its channel by
    // kChannelId.
    CreateAndroidChannel();
    ScheduleNotificationIfNeeded();
}

void SarvikLocalNotification::OnApplicationPause(bool paused) {
    // Each pause moves the reminder: leaving again 5 minutes later makes it due 5 minutes later.
    if (paused)
        ScheduleNotification();
}

// The default test mode gives 10 minutes; with it off, 24 hours give 1440. The cast comes before
// the multiplication, so the product is computed in long long.
long long SarvikLocalNotification::DelayMinutes() const {
    return testMode ? static_cast<long long>(testDelayMinutes)
                    : static_cast<long long>(productionDelayHours) * 60;
}

void SarvikLocalNotification::RequestAndroidPermission() {
    if (!LocalNotifications::HasPermission(LocalNotifications::kPostPermission))
        LocalNotifications::RequestPermission(LocalNotifications::kPostPermission);
}

void SarvikLocalNotification::CreateAndroidChannel() {
    LocalNotifications::RegisterChannel({kChannelId, kChannelName, kChannelDescription, kChannelImportance});
}

void SarvikLocalNotification::ScheduleNotificationIfNeeded() {
    // One fixed, culture-independent format; anything else (an older format included) counts as missing.
    const auto last = DeviceClock::ParseIsoLocal(PlayerPrefs::GetString(kLastScheduledKey));
    if (last) {
        // Fractional minutes: with a delay of 10, a passed time of 9.5 returns and exactly 10
        // schedules.
        const auto passed =
            std::chrono::duration<double, std::ratio<60>>(DeviceClock::LocalNow() - *last).count();
        if (passed < static_cast<double>(DelayMinutes()))
            return;
    }
    ScheduleNotification();
}

void SarvikLocalNotification::CancelAllNotifications() {
    LocalNotifications::CancelAllScheduledNotifications();
}

void SarvikLocalNotification::ScheduleNotification() {
    // Without this, each call would add another reminder beside the old one.
    CancelAllNotifications();
    // The bound 12 has to match the size of Texts, whose indexes run from 0 to 11.
    const auto& [title, text] = notifications[static_cast<std::size_t>(engine::Random::Range(0, 12))];
    const auto now = DeviceClock::LocalNow();
    LocalNotifications::SendNotification(
        {title, text, now + std::chrono::minutes(DelayMinutes()), kChannelId});
    // This is the moment of scheduling, not the moment the notification is due;
    // ScheduleNotificationIfNeeded measures from it.
    PlayerPrefs::SetString(kLastScheduledKey, DeviceClock::FormatIsoLocal(now));
    PlayerPrefs::Save();
    engine::Debug::Log("[Notifications] Scheduled: " + title);
}

// A notification that is already scheduled stays; the next check finds no time and schedules anew.
void SarvikLocalNotification::ResetTimer() {
    PlayerPrefs::DeleteKey(kLastScheduledKey);
    PlayerPrefs::Save();
    engine::Debug::Log("Notification timer reset");
}

}  // namespace game
