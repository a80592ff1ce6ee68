/*
 * Drives a notification component and a rate prompt through pretended starts, pauses and long
 * absences, then checks what the device has scheduled, what the preferences hold and what was
 * logged. The notification tests work on one loop: start the game, move the device clock, start or
 * pause again, and compare the schedule and the stored time stamp with those from before. That
 * works because a start inside a test replaces only the component, while preferences, schedule and
 * log carry over. The rate prompt tests count frame time instead of calendar time.
 */
#include <chrono>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/os/DeviceClock.h"
#include "platform/os/LocalNotifications.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/RateAppPrompt.h"
#include "services/SarvikLocalNotification.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PlayerPrefs;
using game::SarvikLocalNotification;
using os::DeviceClock;
using os::LocalNotifications;
using namespace std::chrono_literals;

class NotificationTest : public GameTest {
protected:
    /// A start of the game: a fresh scene with the component, and its first frame.
    SarvikLocalNotification* StartGame(bool testMode = true) {
        // The first call in a test has nothing to destroy. Later calls remove the previous
        // component and run a frame before creating the next, so that two of them do not act on
        // the same stored stamp.
        if (component_)
            engine::Object::Destroy(component_->gameObject());
        Frame();
        component_ = engine::GameObject::Create("Notifications")->AddComponent<SarvikLocalNotification>();
        // Set after AddComponent but before the first frame, so code that AddComponent runs at
        // once still sees the default and the frame sees this value.
        component_->testMode = testMode;
        Frame();
        return component_;
    }
    /// Moves the device's calendar on without running frames (the game is not running).
    static void Later(DeviceClock::TimePoint::duration by) {
        DeviceClock::SetEpoch(DeviceClock::Epoch() + by);
    }
    static std::string Stored() { return PlayerPrefs::GetString(SarvikLocalNotification::kLastScheduledKey); }

    SarvikLocalNotification* component_ = nullptr;
};

TEST_F(NotificationTest, AFirstStartSchedulesOneNotificationTenMinutesAheadOnTheGamesChannel) {
    StartGame();
    const auto now = DeviceClock::LocalNow();
    const auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].channelId, "sarvik_channel");
    // The clock is read after the start, so slightly less than the full ten minutes may be left.
    // The two checks accept more than 9 min 59 s and up to 10 min.
    EXPECT_LE(scheduled[0].fireTime - now, 10min);
    EXPECT_GT(scheduled[0].fireTime - now, 9min + 59s);
    // Parsing the stamp and formatting it again must give the same text, which proves that it is
    // in the exact format the clock writes and not just in one it can read.
    EXPECT_EQ(Stored(), DeviceClock::FormatIsoLocal(DeviceClock::ParseIsoLocal(Stored()).value()));
    EXPECT_EQ(Stored().substr(0, 11), "2026-01-01T") << "ISO 8601 local time";
    EXPECT_TRUE(log.Contains("[Notifications] Scheduled: " + scheduled[0].title));

    const os::NotificationChannel channel{"sarvik_channel", "Sarvik Alerts",
                                          "Mission updates, rewards and alerts", 4};
    EXPECT_EQ(LocalNotifications::Channels(), std::vector<os::NotificationChannel>{channel});
    EXPECT_EQ(LocalNotifications::PermissionRequests(), 1);
    StartGame();
    EXPECT_EQ(LocalNotifications::PermissionRequests(), 1) << "asked only while not granted";
}

TEST_F(NotificationTest, AStartWithinTheDelayKeepsThePendingNotification) {
    StartGame();
    const auto pending = LocalNotifications::Scheduled();
    // Five minutes is half of the test-mode delay, so the second start must leave the schedule
    // alone. The comparison covers whole entries, fire time included, and the log, which spans
    // both starts, must still hold one scheduling line.
    Later(5min);
    StartGame();
    EXPECT_EQ(LocalNotifications::Scheduled(), pending);
    EXPECT_EQ(log.Count("[Notifications] Scheduled: " + pending[0].title), 1);
}

TEST_F(NotificationTest, GoingToTheBackgroundReplacesItWithOneDueADelayAfterThePause) {
    StartGame();
    // The first notification is due 10 minutes after the start. Pausing at 3 minutes must replace
    // it with one due at about 13 minutes, counted from the pause.
    Later(3min);
    engine::Runtime::SetApplicationPaused(true);
    const auto paused = DeviceClock::LocalNow();
    const auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "the earlier one was cancelled";
    EXPECT_LE(scheduled[0].fireTime - paused, 10min);
    EXPECT_GT(scheduled[0].fireTime - paused, 9min + 59s);
    engine::Runtime::SetApplicationPaused(false);
    EXPECT_EQ(LocalNotifications::Scheduled(), scheduled) << "coming back schedules nothing";
}

TEST_F(NotificationTest, OutsideTestModeTheDelayIsADay) {
    struct Case {
        DeviceClock::TimePoint::duration later;
        bool schedules;
    };
    // The two cases sit around the limit: after 23 hours the old stamp still holds, while exactly
    // 24 hours already counts as elapsed.
    const Case cases[] = {{23h, false}, {24h, true}};
    for (const auto& c : cases) {
        // Both the stamp and the schedule must go before each case. The second case begins 23
        // hours after the first one's stamp, so with that stamp left in place its first start
        // would schedule nothing and the size check would fail.
        PlayerPrefs::DeleteAll();
        LocalNotifications::Reset();
        StartGame(false);
        const auto first = LocalNotifications::Scheduled();
        ASSERT_EQ(first.size(), 1u);
        EXPECT_GE(first[0].fireTime - DeviceClock::LocalNow(), 23h + 59min);
        const std::string stamp = Stored();
        Later(c.later);
        StartGame(false);
        // A start that schedules writes a new stamp and one that does not leaves the old text, so
        // a changed stamp shows which of the two happened.
        EXPECT_EQ(Stored() != stamp, c.schedules)
            << std::chrono::duration_cast<std::chrono::hours>(c.later).count();
    }
}

TEST_F(NotificationTest, AResetTimerOrAStampInAnotherFormatSchedulesAtTheNextStart) {
    StartGame();
    component_->ResetTimer();
    EXPECT_FALSE(PlayerPrefs::HasKey(SarvikLocalNotification::kLastScheduledKey));
    EXPECT_TRUE(log.Contains("Notification timer reset"));
    // No time has passed since the first start, so only the deleted key can make this one schedule
    // again.
    StartGame();
    EXPECT_TRUE(DeviceClock::ParseIsoLocal(Stored())) << "scheduled at once";

    // Stamps a moment ago, but not in the one format: read as missing.
    for (const char* stamp : {"1/1/2026 12:00:00 AM", "01.01.2026 00:00:00", "garbage"}) {
        PlayerPrefs::SetString(SarvikLocalNotification::kLastScheduledKey, stamp);
        StartGame();
        // Had the start accepted the odd stamp as recent, it would have kept it and the text would
        // still not parse. A stamp that parses therefore shows that a new one was written.
        EXPECT_TRUE(DeviceClock::ParseIsoLocal(Stored())) << stamp;
    }
}

TEST_F(NotificationTest, TheNotificationsFileKeepsThePendingOneAcrossStarts) {
    TempDir dir;
    LocalNotifications::SetDataDirectory(dir.path());
    StartGame();
    const auto pending = LocalNotifications::Scheduled();
    const std::string file = dir.Read("notifications.json");
    EXPECT_NE(file.find("\"fire_time\": \"" + DeviceClock::FormatIsoLocal(pending[0].fireTime) + "\""),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("\"channel\": \"sarvik_channel\""), std::string::npos) << file;

    LocalNotifications::Reset();  // the process ends; the device keeps the file
    // No game start comes between the reset and the check, so the entry found below can only have
    // been read from the file in this directory.
    LocalNotifications::SetDataDirectory(dir.path());
    const auto kept = LocalNotifications::Scheduled();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].title, pending[0].title);
    EXPECT_EQ(kept[0].text, pending[0].text);
    EXPECT_EQ(kept[0].channelId, "sarvik_channel");
    // The file holds the time as formatted text, so both sides are compared in that form. A direct
    // comparison could differ by a fraction of a second.
    EXPECT_EQ(DeviceClock::FormatIsoLocal(kept[0].fireTime), DeviceClock::FormatIsoLocal(pending[0].fireTime))
        << "kept to the second";

    // JSON cut off in the middle must give an empty schedule and a log line, not a failed start.
    dir.Write("notifications.json", "{\"notifications\": [");
    LocalNotifications::Reset();
    LocalNotifications::SetDataDirectory(dir.path());
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(log.ContainsFragment("notifications.json ignored: "));
}

// --- the rate prompt ----------------------------------------------------------------------------

class RatePromptTest : public GameTest {
protected:
    void Start() {
        engine::GameObject::Create("RateAppPrompt")->AddComponent<game::RateAppPrompt>();
        Frame();
    }
};

TEST_F(RatePromptTest, SixtySecondsOfUnpausedPlayMarkThePromptOnceForGood) {
    Start();
    Advance(30.0f);
    engine::Time::SetTimeScale(0.0f);
    // Counted play is 30 s before the pause and 31 s after it, 61 s in all. If the paused minute
    // counted too, the total would be 90 s here and the flag would already be set.
    Advance(60.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("RateAppPrompted"), 0) << "paused time does not count";
    engine::Time::SetTimeScale(1.0f);
    Advance(31.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("RateAppPrompted"), 1);
    EXPECT_EQ(log.Count("Rate App Prompt Shown (if allowed by system)"), 1);

    // This adds another component without destroying the first. Two more minutes are twice the
    // needed time, so the stored flag is what keeps the log count at one.
    Start();  // a later start
    Advance(120.0f);
    EXPECT_EQ(log.Count("Rate App Prompt Shown (if allowed by system)"), 1);
}

}  // namespace
