/*
 * Checks what a fresh install does on its first start and what later starts leave out, by running
 * scripted sessions on one temporary data directory per test. Start builds the argument list,
 * boots a runner, plays the script and returns the printed text; the tests then look for whole
 * lines in it and also read the files the session left in the directory. Consent and remote
 * configuration come in as extra options, and bad values for them must fail before anything boots.
 */
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempDir.h"

namespace {

/// Starts of the runner on one data directory, as a player installs the game and opens it again.
class FirstStartScenario : public GameTest {
protected:
    // Each start gets the same time, so a second one falls within the same day as the first. The
    // extra options are appended after the standard ones.
    std::string Start(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--data-dir", dir_.path(), "--now", "2027-03-01T09:00:00"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out;
        std::ostringstream errors;
        auto options = app::Runner::ParseArguments(args, errors);
        EXPECT_TRUE(options) << errors.str();
        // The expectation above does not stop the function, and without options there is nothing
        // to boot.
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
    // Counts newline characters, so a last line without one is left out.
    static int Lines(const std::string& text) {
        int n = 0;
        for (char c : text)
            n += c == '\n';
        return n;
    }
    // Counts the "fire_time" keys in the saved file, taking one key per notification. Searching on
    // from at + 1 moves past the match just found; a missing key gives 0.
    int Notifications() const {
        const std::string file = dir_.Read("notifications.json");
        int n = 0;
        for (auto at = file.find("\"fire_time\""); at != std::string::npos;
             at = file.find("\"fire_time\"", at + 1))
            ++n;
        return n;
    }

    TempDir dir_;
};

TEST_F(FirstStartScenario, PolicyAcceptLoadingBarMenuThenLaterStartsSkipThePanel) {
    const std::string first = Start("ui\ntap AcceptBtn\nwait 11\nstatus\nprefs\nquit\n");
    EXPECT_TRUE(HasLine(first, "button AcceptBtn")) << first;
    EXPECT_TRUE(HasLine(first, "button PolicyBtn")) << first;
    EXPECT_TRUE(HasLine(first, "[Firebase] Successfully initialized")) << first;
    EXPECT_TRUE(HasLine(first, "[Consent] Consent CanRequestAds")) << first;
    EXPECT_TRUE(HasLine(first, "scene: MainMenu")) << first;
    EXPECT_TRUE(HasLine(first, "PrivacyPolicy = 1")) << first;
    // The text stops within the minutes because the clock moves on during the session, so the
    // exact time is left open.
    EXPECT_NE(first.find("\nLastNotificationScheduled = 2027-03-01T09:0"), std::string::npos) << "local ISO 8601";
    EXPECT_GE(Lines(dir_.Read("analytics.jsonl")), 1) << "the road's events were recorded";
    EXPECT_NE(dir_.Read("analytics.jsonl").find("\"event\":"), std::string::npos);
    EXPECT_EQ(Notifications(), 1);

    const std::string second = Start("ui\nwait 11\nstatus\nquit\n");
    EXPECT_FALSE(HasLine(second, "button AcceptBtn")) << second;
    EXPECT_TRUE(HasLine(second, "scene: MainMenu")) << second;
    // A count of 2 would mean that the second start had scheduled another beside the first.
    EXPECT_EQ(Notifications(), 1) << "within a day the pending one stays";
}

TEST_F(FirstStartScenario, ARequiredConsentFormPausesTheGameUntilThePlayerAnswers) {
    // The form stays unanswered for over 20 s, longer than the loading bar needs, and the menu is
    // waited for only after the answer. The second "consent accept" comes when the form is gone
    // and must give the error line checked last.
    const std::string out = Start(
        "tap AcceptBtn\nwait 1\nstatus\nwait 20\nconsent accept\nwait 11\nstatus\nprefs\nconsent "
        "accept\nquit\n",
        {"--consent", "required"});
    EXPECT_TRUE(HasLine(out, "time_scale: 0")) << out;
    EXPECT_TRUE(HasLine(out, "consent: accepted")) << out;
    EXPECT_TRUE(HasLine(out, "[Consent] Consent Obtained Successfully")) << out;
    EXPECT_TRUE(HasLine(out, "scene: MainMenu")) << out;
    EXPECT_TRUE(HasLine(out, "UMP_isPersonalized = 1")) << out;
    EXPECT_TRUE(HasLine(out, "UMP_isEurArea = 1")) << out;
    EXPECT_TRUE(HasLine(out, "error: no consent form is showing")) << out;
}

TEST_F(FirstStartScenario, TheRemoteConfigurationFileOptionAndBadValuesOfTheNewOptions) {
    dir_.Write("remote.json", R"({"AdsSettings": {"IntervalPanelTimer": 70}})");
    const std::string out =
        Start("tap AcceptBtn\nwait 2\nquit\n", {"--remote-config", dir_.File("remote.json")});
    // The logged text is the object inside AdsSettings, written without spaces, and not the whole
    // file.
    EXPECT_TRUE(HasLine(out, R"([Firebase] {"IntervalPanelTimer":70})")) << out;

    dir_.Write("broken.json", "{");
    // An unknown word, a file that does not exist, and a file whose JSON breaks off after the
    // opening brace. In each pair the first entry is the option that the error message must name.
    const std::vector<std::vector<std::string>> bad{
        {"--consent", "maybe"},
        {"--remote-config", dir_.File("missing.json")},
        {"--remote-config", dir_.File("broken.json")},
    };
    for (const auto& args : bad) {
        std::ostringstream errors;
        EXPECT_FALSE(app::Runner::ParseArguments(args, errors)) << args[1];
        EXPECT_EQ(errors.str().rfind("error: " + args[0], 0), 0u) << errors.str();
        // The same arguments given to the whole program end it with exit code 2.
        EXPECT_EQ(app::Runner::Main(args), 2) << args[1];
    }
}

}  // namespace
