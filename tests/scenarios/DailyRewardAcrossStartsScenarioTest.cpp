/*
 * Plays the daily reward over several starts of the runner that are linked by one data directory,
 * so a claim made in one start decides what a later one offers. Start plays a whole session at a
 * given time, from parsing its options to the end of its script, and returns the output, which the
 * tests search for whole lines. A separate test checks that a malformed time is refused while the
 * arguments are parsed.
 */
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/Runner.h"
#include "tests/support/GameTest.h"

namespace {

using os::DeviceClock;

/// Starts of the runner on one data directory, each with its own --now, as a player restarts
/// the game on later days.
class DailyRewardAcrossStarts : public GameTest {
protected:
    DailyRewardAcrossStarts() {
        // The process id keeps test processes that run at once apart. The directory is cleared
        // first as well, since a save left under the same id would turn the first start into a
        // later one.
        dir_ = std::filesystem::temp_directory_path() / ("ow-days-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    ~DailyRewardAcrossStarts() override { std::filesystem::remove_all(dir_); }

    std::string Start(const std::string& now, const std::string& script) {
        std::ostringstream out;
        std::ostringstream errors;
        auto options = app::Runner::ParseArguments({"--data-dir", dir_.string(), "--now", now}, errors);
        EXPECT_TRUE(options) << errors.str();
        // EXPECT_TRUE records a failure but does not leave the function, so this return keeps the
        // empty optional from being dereferenced below.
        if (!options)
            return {};
        app::Runner runner(out);
        EXPECT_TRUE(runner.Boot(*options));
        std::istringstream in(script);
        runner.Run(in);
        return out.str();
    }
    static bool HasLine(const std::string& output, const std::string& line) {
        std::istringstream in(output);
        for (std::string l; std::getline(in, l);) {
            if (l == line)
                return true;
        }
        return false;
    }

    std::filesystem::path dir_;
};

// The loading bar takes 10 s (the policy is accepted on the first start only); the dialog shows
// 0.5 s after the menu.
constexpr const char* kFirstStartToMenu = "tap AcceptBtn\nwait 11\n";
constexpr const char* kToMenu = "wait 11\n";

TEST_F(DailyRewardAcrossStarts, OneClaimPerDayOpensTheNextDayOnALaterStart) {
    std::string first =
        Start("2027-03-01T09:00:00", std::string(kFirstStartToMenu) + "tap Day1Claim\nprefs\nquit\n");
    // 1100 is the 1000 coins of the first run plus 100 for day 1; day 2 adds 200 and gives the
    // 1300 checked at the end.
    ASSERT_TRUE(HasLine(first, "coins = 1100")) << first;
    ASSERT_TRUE(HasLine(first, "DayCheck = 1")) << first;

    struct Case {
        const char* now;
        bool opens;
    };
    // The claim was made a few seconds after 09:00 on March 1st.
    const Case cases[] = {{"2027-03-02T08:00:00", false},
                          {"2027-03-02T09:00:00", false},
                          {"2027-03-02T10:00:00", true},
                          {"2027-03-09T18:30:00", true}};
    // These starts only list the buttons and claim nothing, so each is measured against the same
    // day 1 claim. At 09:00 the next day a full 24 hours have not quite passed, at 10:00 they
    // have, and a week's gap still offers day 2.
    for (const auto& c : cases) {
        std::string out = Start(c.now, std::string(kToMenu) + "ui\nquit\n");
        EXPECT_EQ(HasLine(out, "button Day2Claim -> CollectDailyReward"), c.opens) << c.now << "\n" << out;
        EXPECT_FALSE(HasLine(out, "button Day1Claim -> CollectDailyReward")) << c.now;
    }

    // Dated earlier than the last case above, yet more than a day after the claim, which is what
    // counts.
    std::string second = Start("2027-03-02T09:30:00", std::string(kToMenu) + "tap Day2Claim\nprefs\nquit\n");
    EXPECT_TRUE(HasLine(second, "DayCheck = 2")) << second;
    EXPECT_TRUE(HasLine(second, "coins = 1300")) << second;
}

TEST_F(DailyRewardAcrossStarts, ABadStartTimeStopsTheProgramBeforeItBoots) {
    // One date that is not in the calendar, one plain word, and one date without its time.
    for (const char* bad : {"2027-02-30T09:00:00", "yesterday", "2027-03-01"}) {
        std::ostringstream out;
        EXPECT_FALSE(app::Runner::ParseArguments({"--now", bad}, out)) << bad;
        EXPECT_EQ(out.str().rfind("error: --now needs a local date and time", 0), 0u) << out.str();
        EXPECT_EQ(app::Runner::Main({"--now", bad}), 2) << bad;
    }
}

}  // namespace
