/*
 * Taps through the ways on from the mode panel and compares what the runner prints for `ui`,
 * `status` and `prefs` with what the player should see. The fixture has already gone through the
 * menu, so a test's first tap lands on the panel. The story way runs the opening cut-scene and
 * then the game; the how-to-play way runs timed hints, or skips them, and ends in the same scene.
 * The waits add up from tap to tap, so changing one moves the checks after it.
 */
#include <string>

#include "flow/A_MMainMenu.h"
#include "tests/scenarios/PlayerScript.h"

namespace {

/// A first start through the menu to the mode panel, where the player picks how to go on.
class FromTheModePanel : public PlayerScript {
protected:
    FromTheModePanel() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        Boot(options);
        for (const char* line : {"tap AcceptBtn", "wait 12", "tap CloseSettings", "tap CharactersButton",
                                 "tap SelectBtn", "wait 1"})
            Run(line);
    }
    bool Shows(const std::string& line) { return HasLine(Run("ui"), line); }
    /// A tappable button of that name on screen.
    bool Offers(const std::string& name) {
        // The added newline lets a button on the first line match too, and the blank or newline
        // after the name keeps a longer name with the same start from matching.
        const std::string ui = "\n" + Run("ui");
        return ui.find("\nbutton " + name + " ") != std::string::npos ||
               ui.find("\nbutton " + name + "\n") != std::string::npos;
    }
    /// The `text NAME: ...` line of `ui`, without the name; empty when the label is not shown.
    std::string Label(const std::string& name) {
        const std::string ui = Run("ui");
        const std::string key = "text " + name + ": ";
        const std::size_t at = ui.find(key);
        if (at == std::string::npos)
            return {};
        const std::size_t from = at + key.size();
        // On a last line without a newline find gives npos, and the huge count that results makes
        // substr stop at the end of the text.
        return ui.substr(from, ui.find('\n', from) - from);
    }
    // The pause button stands for the whole HUD. The tutorial shows it as well, so this alone does
    // not tell the two scenes apart.
    bool InTheGame() { return Offers("PauseBtn"); }
};

TEST_F(FromTheModePanel, StoryModesNextFliesTheHeroInOnceAndTheSkipButtonCutsItShort) {
    Run("tap careerButton");
    Run("tap NextBtn");
    ASSERT_EQ(Status("scene"), "OpenWorld");
    EXPECT_TRUE(Offers("SkipBtn"));
    EXPECT_FALSE(InTheGame()) << "the HUD waits behind the cut-scene";
    Run("wait 0.6");
    // After 0.6 s the label must hold at least the 11 characters of the prefix below, but fewer
    // than the 23 of the full sentence.
    const std::string typed = Label("Subtitle");
    EXPECT_EQ(typed.rfind("This city n", 0), 0u) << typed;
    EXPECT_LT(typed.size(), std::string("This city never sleeps.").size()) << "typed a character at a time";
    Run("wait 7");
    EXPECT_EQ(Label("flyingMsg"), "Flying into the city...");
    EXPECT_EQ(Label("Subtitle"), "...not for long.") << "the rooftop's second line";
    // The waits now total 0.6 + 7 + 5.4 = 13.0 s, just past the 11 + 1.6 = 12.6 s at which the
    // landing shot ends, so the next checks fall inside the fade.
    Run("wait 5.4");  // the flyer lands at 11 s and the landing shot holds 1.6 s
    EXPECT_FALSE(InTheGame());
    EXPECT_TRUE(Shows("image BlackPanel fill=1")) << "the landing fades to black";
    Run("wait 0.8");
    EXPECT_TRUE(InTheGame());
    EXPECT_FALSE(Offers("SkipBtn"));
    EXPECT_EQ(Status("position"), "12.00 0.00 -30.00") << "where the flyer came down";
    EXPECT_TRUE(HasLine(Run("prefs"), "IsGameStarted = 0"));

    // A restart is no new start: straight into the game.
    Run("tap PauseBtn");
    Run("tap PauseRestartBtn");
    EXPECT_FALSE(Offers("SkipBtn"));
    Run("wait 1.1");
    EXPECT_TRUE(InTheGame());

    // Back through the menu, the opening plays again, and this time the player skips it.
    Run("tap PauseBtn");
    Run("tap PauseHomeBtn");
    Run("wait 1");
    Run("tap CharactersButton");
    Run("tap SelectBtn");
    Run("wait 1");
    Run("tap OpenWorldButton");
    Run("tap NextBtn");
    Run("wait 3");
    // Only about 3 s of the opening have played, far from its 12.6 s, so a HUD 1.1 s later has to
    // come from the skip.
    Run("tap SkipBtn");
    EXPECT_TRUE(Shows("image BlackPanel fill=1"));
    Run("wait 1.1");
    EXPECT_TRUE(InTheGame());
    EXPECT_FALSE(Offers("SkipBtn"));
    EXPECT_EQ(Label("Subtitle"), "");
}

TEST_F(FromTheModePanel, HowToPlayWalksThroughTheHintsAndItsEndDialogStartsTheGame) {
    Run("tap careerButton");  // story chosen first: the tutorial clears the choice
    Run("tap HowToPlayBtn");
    ASSERT_EQ(Status("scene"), "Tutorial");
    EXPECT_EQ(Status("player"), "Vevur(Clone)") << "the tutorial plays in the city";
    Run("wait 1.1");
    ASSERT_TRUE(Offers("StartTutorialBtn"));
    EXPECT_TRUE(Offers("TutorialSkipBtn"));
    EXPECT_TRUE(InTheGame()) << "the controls are there to try";
    EXPECT_EQ(Label("TutorialWalkText"), "");
    Run("tap StartTutorialBtn");
    EXPECT_FALSE(Offers("StartTutorialBtn"));

    Run("wait 1.1");
    EXPECT_EQ(Label("TutorialWalkText"), "Drag the stick on the left to walk round the city.");
    EXPECT_EQ(Label("TutorialRunText"), "");
    EXPECT_EQ(Run("walk 16 -30").rfind("arrived: ", 0), 0u) << "and the player can try it";
    Run("wait 4");
    EXPECT_NE(Label("TutorialRunText"), "");
    // A pause holds the hints.
    Run("tap PauseBtn");
    // The hints still to come need no more than the 12 s waited after resuming, so a pause that
    // let them run for 30 s would have shown this one.
    Run("wait 30");
    EXPECT_EQ(Label("TutorialPowersText"), "");
    Run("tap ResumeBtn");
    Run("wait 12");
    EXPECT_NE(Label("TutorialDriveText"), "") << "all five shown";
    EXPECT_FALSE(Offers("TutorialStartBtn"));
    Run("wait 5");
    ASSERT_TRUE(Offers("TutorialStartBtn")) << "five seconds after the last";
    Run("tap TutorialStartBtn");
    EXPECT_EQ(Status("scene"), "OpenWorld");
    EXPECT_TRUE(HasLine(Run("prefs"), "Tutorial = 6676"));
    EXPECT_FALSE(Offers("SkipBtn")) << "no opening after the tutorial";
    // Both flags are read straight from the class. Tapping the story button before the tutorial is
    // what gives this check something to catch.
    EXPECT_FALSE(game::A_MMainMenu::IsLevelFromMainmenu || game::A_MMainMenu::IsLevelFromMainmenu_TS)
        << "a plain city: no story calls, no school";
}

TEST_F(FromTheModePanel, TheTutorialsSkipButtonGoesStraightToTheGame) {
    Run("tap HowToPlayBtn");
    Run("wait 1");
    Run("tap TutorialSkipBtn");
    EXPECT_EQ(Status("scene"), "OpenWorld");
    EXPECT_TRUE(HasLine(Run("prefs"), "Tutorial = 6676"));
}

}  // namespace
