/*
 * Plays the main menu's daily reward by loading the menu, pressing the real claim button and
 * moving the device clock between starts. What carries over from one start to the next is in
 * PlayerPrefs: DayCheck, the day to open next, and DayCollectStamp, the time of the last claim.
 * The clock has to be moved before the menu loads, because the open day is settled as the menu
 * starts.
 */
#include <chrono>
#include <string>

#include "flow/DailyRewardScript.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/os/DeviceClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UIQuery.h"
#include "tests/flow/OpenWorldFixture.h"

using namespace engine;
using game::DailyRewardScript;
using os::DeviceClock;
using std::chrono::hours;

namespace {

/// The main menu's daily reward, started the way a player starts the game.
class DailyReward : public ContentTest {
protected:
    // With local time two and a half hours away from UTC, a stamp that mixed up the two would not
    // match.
    DailyReward() { DeviceClock::SetUtcOffsetMinutes(150); }

    /// Starts the menu (first frame included) and lets the 0.5 s dialog delay pass.
    void StartMenu() {
        Load("MainMenu");
        Advance(0.6f);
    }
    /// Leaves the game for `h` hours and starts it again.
    void RestartAfter(hours h) {
        DeviceClock::SetEpoch(DeviceClock::Epoch() + h);
        StartMenu();
    }
    // Looked up afresh on each call, since loading the menu again replaces the object. The menu
    // must be loaded before this is used.
    static DailyRewardScript& script() { return *Object::FindObjectOfType<DailyRewardScript>(); }
    static bool DialogShown() { return script().MainDailyRewardHolder->gameObject()->activeSelf(); }
    /// The day whose claim button is shown, -1 when none.
    static int OpenDay() {
        int open = -1;
        // Goes on after a hit instead of stopping, so that a second open day is noticed.
        for (int i = 0; i < static_cast<int>(script().DRewardOBj.size()); ++i) {
            if (script().DRewardOBj[static_cast<std::size_t>(i)].Holder->gameObject()->activeSelf()) {
                EXPECT_EQ(open, -1) << "one day at a time";
                open = i;
            }
        }
        return open;
    }
    static void Claim() {
        Button* claim = UIQuery::FindButton("CollectDailyReward");
        ASSERT_NE(claim, nullptr);
        claim->Press();
    }
    static Color ImageColour(int day) { return script().rewards[static_cast<std::size_t>(day)]->color(); }
};

TEST_F(DailyReward, FirstLaunchOpensDayZeroHalfASecondAfterTheMenuStarts) {
    Load("MainMenu");
    // 0.45 s and then 0.55 s in total lie on either side of the 0.5 s delay. The day is already
    // open while the dialog is still hidden.
    Advance(0.45f);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(OpenDay(), 0);
    EXPECT_EQ(script().DRewardOBj[0].BgHolder->color(), script().ToCollectSprite);
    Advance(0.1f);
    EXPECT_TRUE(DialogShown());
}

TEST_F(DailyReward, AClaimPaysStoresTheLocalStampAndClosesTheDialog) {
    StartMenu();
    // Read after the menu has started, because the first launch grants coins of its own.
    const int before = PlayerPrefs::GetInt("coins");
    Claim();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), before + script().DRewardOBj[0].CoinValue);
    EXPECT_EQ(UIQuery::Find<Text>("coin")->text(), std::to_string(PlayerPrefs::GetInt("coins")) + "$");
    EXPECT_EQ(PlayerPrefs::GetInt("DayCheck"), 1);
    EXPECT_EQ(OpenDay(), -1);
    EXPECT_EQ(script().DRewardOBj[0].BgHolder->color(), script().CollectedSprite);
    EXPECT_EQ(ImageColour(0), DailyRewardScript::kGrey);

    // Kind bits 10 (local) over the claim instant as UTC ticks: a negative decimal number.
    const std::string stamp = PlayerPrefs::GetString("DayCollectStamp");
    const std::int64_t binary = std::stoll(stamp);
    EXPECT_LT(binary, 0);
    // The cast to unsigned matters: shifting the negative number itself would bring in copies of
    // the sign bit and give -2, not 2.
    EXPECT_EQ(static_cast<std::uint64_t>(binary) >> 62, 2u);
    // The mask keeps the low 62 bits. The clock must still read the same as at the claim, so this
    // comes before more time is let pass.
    EXPECT_EQ(binary & ((std::int64_t{1} << 62) - 1), DeviceClock::Ticks(DeviceClock::UtcNow()));
    EXPECT_EQ(stamp, std::to_string(DeviceClock::ToBinaryLocal(DeviceClock::LocalNow())));

    EXPECT_TRUE(DialogShown());
    Advance(0.6f);
    EXPECT_FALSE(DialogShown());
}

struct GapCase {
    int hoursAway;
    int openDay;  // -1: nothing opens
};

class DayBoundary : public DailyReward, public testing::WithParamInterface<GapCase> {};

TEST_P(DayBoundary, TheNextDayOpensOnlyMoreThanADayAfterTheLastClaim) {
    StartMenu();
    Claim();
    RestartAfter(hours(GetParam().hoursAway));
    EXPECT_EQ(OpenDay(), GetParam().openDay);
    EXPECT_EQ(DialogShown(), GetParam().openDay >= 0);
    EXPECT_EQ(ImageColour(0), DailyRewardScript::kGrey) << "claimed days stay grey";
}

// After 23 hours nothing opens and after 25 hours day 1 does. A whole week away also opens day 1,
// so missed days are neither skipped nor punished with a restart.
INSTANTIATE_TEST_SUITE_P(Gaps, DayBoundary,
                         testing::Values(GapCase{23, -1}, GapCase{25, 1}, GapCase{24 * 7, 1}));

TEST_F(DailyReward, TheCycleWrapsToDayZeroAfterTheSeventhClaim) {
    StartMenu();
    for (int day = 0; day < 7; ++day) {
        ASSERT_EQ(OpenDay(), day);
        Claim();
        RestartAfter(hours(25));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("DayCheck"), 0);
    EXPECT_EQ(OpenDay(), 0);
    // Day 0 can be claimed again and so loses its grey, while days 1 to 6 keep theirs from the
    // finished cycle.
    EXPECT_EQ(ImageColour(0), Color::white());
    for (int day = 1; day < 7; ++day)
        EXPECT_EQ(ImageColour(day), DailyRewardScript::kGrey) << day;
}

TEST_F(DailyReward, AnUnreadableStampOpensTheNextDayInsteadOfLockingTheLadder) {
    PlayerPrefs::SetInt("DayCheck", 2);
    PlayerPrefs::SetString("DayCollectStamp", "yesterday");
    StartMenu();
    EXPECT_EQ(OpenDay(), 2);
    EXPECT_TRUE(DialogShown());
    EXPECT_FALSE(DailyRewardScript::ReadStamp(""));
    // Leading digits are not enough; the whole text has to be a number.
    EXPECT_FALSE(DailyRewardScript::ReadStamp("12abc"));
}

}  // namespace
