/*
 * Plays the main menu as a player would: it taps buttons by name, lets frames or seconds pass,
 * then checks the panels, the preferences, the events and the active scene. Preferences that
 * decide how the menu opens are written before the scene loads. The fixtures build on one another:
 * one opens the menu, the next goes on to the character carousel, the last to the mode panel. The
 * mode flags and level numbers are static, so they can still be read once the open world has
 * replaced the menu.
 */
#include "flow/A_MMainMenu.h"
#include "flow/CheckUnlockLevels_TS.h"
#include "flow/MGameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/kits/CircularScrollList.h"
#include "platform/os/SystemServices.h"
#include "player_vehicles/Equip.h"
#include "tests/flow/MainMenuFixture.h"

using engine::PlayerPrefs;
using engine::QualitySettings;
using game::A_MMainMenu;

namespace {

TEST_F(MainMenuTest, TheFirstStartPicksTheQualityByMemoryLevelAndASecondStartChangesNothing) {
    struct Case {
        int ramLevel;
        int ticks;
        int quality;
    };
    // Levels 1 and 2 store ticks 0 and get quality 0; from level 3 on ticks is 1, and quality
    // climbs from 1 to 3 at level 6.
    const Case cases[] = {{1, 0, 0}, {2, 0, 0}, {3, 1, 1}, {4, 1, 1}, {5, 1, 2}, {6, 1, 3}};
    for (const auto& c : cases) {
        // The previous round left FirstTime at 99. Without the wipe the next load would count as a
        // second start and pick no quality.
        PlayerPrefs::DeleteAll();
        game::QualityByRAM::RAM_Level = c.ramLevel;
        OpenMenu();
        EXPECT_EQ(PlayerPrefs::GetInt("FirstTime"), 99) << c.ramLevel;
        // The fallback of -1 tells a stored 0 from a key that was never written, which matters for
        // levels 1 and 2.
        EXPECT_EQ(PlayerPrefs::GetInt("ticks", -1), c.ticks) << c.ramLevel;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality) << c.ramLevel;
        EXPECT_TRUE(Shown("settingsPanel")) << "the settings panel stays open";
    }

    Tap("CloseSettings");
    // Quality 4 is none of the values in the table, so a second pick by memory level would show up
    // here.
    QualitySettings::SetQualityLevel(4);
    OpenMenu();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_FALSE(Shown("settingsPanel"));
    EXPECT_TRUE(CanTap("StartGame"));
}

TEST_F(MainMenuTest, StartGameLoadsTheOpenWorldWithTheCurrentChoices) {
    ReturningPlayer(0);
    // Marks the first start as done; otherwise the settings panel would be open over the menu.
    PlayerPrefs::SetInt("FirstTime", 99);
    OpenMenu();
    Tap("StartGame");
    EXPECT_EQ(Scene(), "OpenWorld");
    EXPECT_EQ(game::MGameManager::Instance().playerName, "Vevur");
    // StartGame skips the mode panel, so neither the story flag nor the free roam flag may be set.
    EXPECT_FALSE(A_MMainMenu::IsLevelFromMainmenu || A_MMainMenu::IsLevelFromMainmenu_TS);
}

class MainMenuCarousel : public MainMenuTest {
protected:
    // Stores the coins, the first-start mark and the ownership of the second character before the
    // menu loads, then opens the carousel. "Character" is the same key a purchase sets to 1, so
    // calling this again without secondOwned also takes back an earlier purchase.
    void OpenCarousel(int coins, bool secondOwned = false) {
        ReturningPlayer(coins);
        PlayerPrefs::SetInt("FirstTime", 99);
        PlayerPrefs::SetInt("Character", secondOwned ? 1 : 0);
        OpenMenu();
        Tap("CharactersButton");
        ASSERT_TRUE(Shown("characterSelectionGroup"));
    }
    // A bar shows its value as its horizontal scale, so 0.65 means 65 percent of full length.
    static float StatBar(const std::string& name) { return Object(name)->transform()->localScale().x; }
};

TEST_F(MainMenuCarousel, TheSecondCharacterShowsItsPriceUntilBoughtAndTheFirstIsAlwaysSelectable) {
    OpenCarousel(0);
    EXPECT_TRUE(CanTap("SelectBtn"));
    EXPECT_FALSE(Shown("BuyBtn"));

    Tap("NextCharacter");
    // The carousel index counts from 0: 0 is the first character, 1 the second.
    EXPECT_EQ(A_MMainMenu::myplayercount, 1);
    EXPECT_TRUE(log.Contains("zero running"));
    EXPECT_TRUE(Shown("spider") && !Shown("vevur"));
    EXPECT_TRUE(CanTap("BuyBtn"));
    EXPECT_EQ(TextOf("PriceChar"), "5000");
    EXPECT_FALSE(Shown("SelectBtn"));

    Tap("PreviousCharacter");
    EXPECT_EQ(A_MMainMenu::myplayercount, 0);
    EXPECT_TRUE(Shown("vevur") && !Shown("spider"));
    EXPECT_TRUE(CanTap("SelectBtn"));
    EXPECT_FALSE(Shown("BuyBtn") || Shown("PriceChar"));
}

TEST_F(MainMenuCarousel, BuyingTakesExactly5000CoinsAndFewerOpenTheCoinsForVideoOffer) {
    struct Case {
        int coins;
        bool buys;
    };
    // The price itself, one coin less, and a larger purse: 5000 leaves 0, 4999 stays untouched,
    // 12000 leaves 7000.
    for (const Case c : {Case{5000, true}, Case{4999, false}, Case{12000, true}}) {
        // Reopens the menu with the second character unowned again, so a purchase in one round
        // cannot help the next.
        OpenCarousel(c.coins);
        Tap("NextCharacter");
        Tap("BuyBtn");
        EXPECT_EQ(PlayerPrefs::GetInt("Character"), c.buys ? 1 : 0) << c.coins;
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), c.buys ? c.coins - 5000 : c.coins) << c.coins;
        EXPECT_EQ(CanTap("SelectBtn"), c.buys) << c.coins;
        EXPECT_EQ(Shown("successMsg"), c.buys) << c.coins;
        EXPECT_EQ(Shown("RewardCoinsPanel"), !c.buys) << c.coins;
        if (c.buys) {
            EXPECT_EQ(TextOf("coin"), std::to_string(c.coins - 5000) + "$");
            Advance(2.1f);
            EXPECT_FALSE(Shown("successMsg")) << "the message goes after 2 s";
        } else {
            // The offer panel has two texts; coming from a failed purchase it must show the store
            // one and hide the other.
            EXPECT_TRUE(Shown("textMsgCoinsStore") && !Shown("textMsgCoins"));
            EXPECT_FALSE(Shown("players")) << "the models give way to the offer";
            Tap("CloseCoinsPanel");
            EXPECT_TRUE(Shown("players") && Shown("characterSelectionGroup"));
        }
    }
}

TEST_F(MainMenuCarousel, SwitchingTweensTheStatBarsAndHandsTheGunScreenTheShownCharacter) {
    OpenCarousel(0, true);
    Tap("NextCharacter");
    // The bars move gradually, so the exact values are compared only after the tween has had time
    // to finish.
    Advance(1.0f);
    EXPECT_FLOAT_EQ(StatBar("PowerBar"), 0.65f);
    EXPECT_FLOAT_EQ(StatBar("SpeedBar"), 0.8f);
    EXPECT_FLOAT_EQ(StatBar("HealthBar"), 0.6f);
    Tap("GunsButton");
    // One swipe moves from the MP5, the first gun, to the assault rifle; the half second lets the
    // list settle.
    Object("GunCarousel")->GetComponent<kits::CircularScrollList>()->Swipe(1);
    Advance(0.5f);
    EXPECT_TRUE(Shown("spiderAssaultRifle")) << "the gun goes into the shown character's hands";
    EXPECT_FALSE(Shown("spiderMP5"));
    EXPECT_FALSE(Shown("vevur"));
    Tap("BackFromGuns");
    // One more step must move the bars again: power from 0.65 to 0.8, speed from 0.8 down to 0.35,
    // health from 0.6 to 0.75.
    Tap("NextCharacter");
    Advance(1.0f);
    EXPECT_FLOAT_EQ(StatBar("PowerBar"), 0.8f);
    EXPECT_FLOAT_EQ(StatBar("SpeedBar"), 0.35f);
    EXPECT_FLOAT_EQ(StatBar("HealthBar"), 0.75f);
}

TEST_F(MainMenuCarousel, TheFirstCharacterOpensTheModePanelAtOnceTheSecondAfterASecond) {
    struct Case {
        bool second;
        const char* name;
        float delay;
    };
    for (const Case c : {Case{false, "Vevur", 0.0f}, Case{true, "VoriRuze", 1.0f}}) {
        OpenCarousel(0, true);
        if (c.second)
            Tap("NextCharacter");
        Tap("SelectBtn");
        // The name is already stored when the tap returns, before the delayed panel opens.
        EXPECT_EQ(game::MGameManager::Instance().playerName, c.name);
        EXPECT_EQ(PlayerPrefs::GetInt("IsTutorialPlayed"), 1);
        EXPECT_TRUE(Sent("MP5_Selected")) << "the first gun is equipped by default";
        // Halfway through the delay. For the second character that is 0.5 s and the panel must
        // still be hidden; for the first it is 0 s and the panel must already show.
        Advance(c.delay * 0.5f);
        EXPECT_EQ(Shown("modeSelection"), c.delay == 0.0f) << c.name;
        // The other half plus a margin of 0.05 s, so 1.05 s in total for the second character.
        Advance(c.delay * 0.5f + 0.05f);
        EXPECT_TRUE(Shown("modeSelection")) << c.name;
        EXPECT_TRUE(CanTap("careerButton") && !Shown("NextBtn"));
    }
}

TEST_F(MainMenuCarousel, AMissingCharacterTemplateIsLoggedAndTheOpenWorldFallbackIsLeftToApply) {
    OpenCarousel(0);
    Tap("EnableBigMegan");
    EXPECT_TRUE(Shown("meganCharacter") && Shown("bigCharacterSelection"));
    EXPECT_FALSE(Shown("players")) << "the carousel models hide behind the close-up";
    // No template is registered under this name. The choice is logged but not refused, so the mode
    // panel still has to open.
    Tap("SelectMegan");
    EXPECT_TRUE(log.Contains("No character template named 'Megan'; the open world will spawn Vevur instead"));
    Advance(1.1f);
    EXPECT_TRUE(Shown("modeSelection"));
}

TEST_F(MainMenuCarousel, TheGunScreenLeadsBackToTheCarouselSoAnUnboughtCharacterStaysUnchosen) {
    OpenCarousel(0);
    Tap("NextCharacter");
    // Leaves the carousel while the second character is shown but not bought, the state that must
    // still be there on return.
    Tap("GunsButton");
    Tap("SelectBtn");  // the first gun is owned: its select button shows
    EXPECT_TRUE(Shown("characterSelectionGroup") && !Shown("GunsSelectionPanel"));
    EXPECT_TRUE(CanTap("BuyBtn"));
    EXPECT_FALSE(CanTap("SelectBtn"));
    // Longer than the one-second delay before the mode panel, so a panel opened late by the gun
    // choice would be seen.
    Advance(1.5f);
    EXPECT_FALSE(Shown("modeSelection"));
    EXPECT_EQ(game::MGameManager::Instance().playerName, "Vevur");
}

TEST_F(MainMenuCarousel, ALockedGunLeftSelectedOnTheGunScreenIsNotCarriedBackToTheCarousel) {
    OpenCarousel(0);
    Tap("GunsButton");
    Tap("SniperRifleButton");
    // The index follows the gun on display even when that gun is locked, which is why leaving the
    // screen has to put it back to 0.
    EXPECT_EQ(game::Equip::m_ItemSetIndex, 2);
    EXPECT_FALSE(CanTap("SelectBtn")) << "a locked gun cannot be chosen";
    Tap("BackFromGuns");
    EXPECT_EQ(game::Equip::m_ItemSetIndex, 0);
    Tap("SelectBtn");
    // The events tell which gun was really equipped with the selection: the MP5 at index 0, not
    // the sniper rifle looked at before.
    EXPECT_TRUE(Sent("MP5_Selected"));
    EXPECT_FALSE(Sent("Sniper_Rifle_Selected"));
}

TEST_F(MainMenuCarousel, PanelsFadeOverASecondAndTheModeHighlighterSwingsToAndFro) {
    OpenCarousel(0);
    auto alpha = [](const char* name) { return Object(name)->GetComponent<engine::CanvasGroup>()->alpha(); };
    // Only a frame has run since the panel opened, so the fade is still near its start; after 1.1
    // s it must be complete.
    EXPECT_LT(alpha("characterSelectionGroup"), 0.2f);
    Advance(1.1f);
    EXPECT_FLOAT_EQ(alpha("characterSelectionGroup"), 1.0f);
    Tap("SelectBtn");
    Advance(0.5f);
    // Half a second into the fade-out the group is still partly visible; the 0.6 s that follow
    // take it past the full second.
    EXPECT_GT(alpha("characterSelectionGroup"), 0.2f);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(alpha("characterSelectionGroup"), 0.0f);

    Tap("careerButton");
    engine::Transform* pointer = Object("StoryHighlighter")->transform();
    // The swing is measured from here: about x = 100 after one second and back at the start after
    // two. The tolerance of 5 allows for the frame steps.
    const float start = pointer->localPosition().x;
    Advance(1.0f);
    EXPECT_NEAR(pointer->localPosition().x, 100.0f, 5.0f);
    Advance(1.0f);
    EXPECT_NEAR(pointer->localPosition().x, start, 5.0f);
    Tap("ModeBackButton");
    EXPECT_LT(alpha("characterSelectionGroup"), 0.2f) << "the carousel fades back in";
}

class MainMenuModes : public MainMenuCarousel {
protected:
    // Selects the first character, whose mode panel opens without a delay, so it can be asserted
    // straight after the tap.
    void OpenModePanel() {
        OpenCarousel(0);
        Tap("SelectBtn");
        ASSERT_TRUE(Shown("modeSelection"));
    }
};

TEST_F(MainMenuModes, StoryAndFreeRoamSetTheirFlagsSendTheirEventAndLoadTheOpenWorld) {
    struct Case {
        const char* button;
        bool story;
        const char* event;
        const char* highlighter;
    };
    const Case cases[] = {{"careerButton", true, "Story_Mode_Selected", "StoryHighlighter"},
                          {"OpenWorldButton", false, "Free_Roam_Mode_Selected", "FreeRoamHighlighter"}};
    for (const auto& c : cases) {
        sdk::ScriptedAnalytics::Reset();
        // The story round stores IsVideoPlayed as 1 and the free roam round expects 0, so the
        // preferences are wiped first. This must come before OpenModePanel(), which writes the
        // keys the menu needs.
        PlayerPrefs::DeleteAll();
        OpenModePanel();
        Tap(c.button);
        // The flags are static and survive the reload, so the second round also proves that the
        // story flag from the first is cleared by then.
        EXPECT_EQ(A_MMainMenu::IsLevelFromMainmenu, c.story) << c.button;
        EXPECT_EQ(A_MMainMenu::IsLevelFromMainmenu_TS, !c.story) << c.button;
        EXPECT_TRUE(Shown(c.highlighter)) << c.button;
        EXPECT_TRUE(CanTap("NextBtn"));
        Tap("NextBtn");
        EXPECT_EQ(Scene(), "OpenWorld") << c.button;
        EXPECT_TRUE(Sent(c.event)) << c.button;
        EXPECT_EQ(PlayerPrefs::GetInt("IsVideoPlayed"), c.story ? 1 : 0) << c.button;
        EXPECT_EQ(PlayerPrefs::GetInt("IsGameStarted"), 1);
    }
}

TEST_F(MainMenuModes, TheModePanelGoesBackToTheCarouselOrTheCloseUp) {
    OpenModePanel();
    Tap("ModeBackButton");
    EXPECT_FALSE(Shown("modeSelection"));
    EXPECT_TRUE(CanTap("SelectBtn")) << "the carousel fades back in";
    // Selects again to come back to the mode panel, then leaves it by its second exit, the one to
    // the close-up.
    Tap("SelectBtn");
    Tap("GoBackToBigCharacter");
    EXPECT_FALSE(Shown("modeSelection"));
    EXPECT_TRUE(Shown("bigCharacterSelection"));
}

// Choosing a story level after tapping free roam adds the story flag without clearing the other,
// so both are set when the open world loads.
TEST_F(MainMenuModes, AStoryLevelAfterFreeRoamLeavesBothFlagsSetAndMarksTheButtonPressed) {
    OpenModePanel();
    Tap("OpenWorldButton");
    Tap("StoryLevelsButton");
    ASSERT_TRUE(Shown("LevelSelectioPanel"));
    EXPECT_TRUE(CanTap("Level1"));
    EXPECT_FALSE(CanTap("Level2")) << "story progress 0 opens the first level only";
    Tap("Level1");
    EXPECT_TRUE(A_MMainMenu::IsLevelFromMainmenu && A_MMainMenu::IsLevelFromMainmenu_TS);
    // Level numbers count from 0 while the buttons count from 1: "Level1" gives 0.
    EXPECT_EQ(A_MMainMenu::LevelNumber, 0);
    auto marker = [](const char* name) {
        return engine::RectTransform::Of(Object(name))->anchoredPosition();
    };
    // The marker's horizontal position shows whether its level is picked; going back from the
    // level panel returns it to the idle place.
    EXPECT_EQ(marker("Level1Marker").x, A_MMainMenu::kMarkerPicked.x);
    Tap("LevelsBackButton");
    EXPECT_EQ(marker("Level1Marker").x, A_MMainMenu::kMarkerIdle.x);
    EXPECT_TRUE(Shown("modeSelection"));

    Tap("StoryLevelsButton");
    Tap("Level1");
    Tap("SelectBtnLevels");
    EXPECT_EQ(Scene(), "OpenWorld");
}

TEST_F(MainMenuModes, LevelSelectionAndDeselectionWithoutAPressedButtonOnlySetTheFlags) {
    OpenModePanel();
    // The level methods are normally reached through a pressed button. With no selected object
    // they have no marker to move, and the calls must still go through.
    engine::EventSystem::SetSelectedGameObject(nullptr);
    A_MMainMenu::Instance->DeselectLevelSelection();
    A_MMainMenu::Instance->LevelSelection(3);
    A_MMainMenu::Instance->LevelSelection_TS(2);
    EXPECT_TRUE(A_MMainMenu::IsLevelFromMainmenu && A_MMainMenu::IsLevelFromMainmenu_TS);
    // Two different numbers, 3 and 2, show that story and training levels are stored separately.
    EXPECT_EQ(A_MMainMenu::LevelNumber, 3);
    EXPECT_EQ(A_MMainMenu::LevelNumber_TS, 2);
    // Called once more now that levels are chosen, still without a pressed button; getting through
    // the call is the check.
    A_MMainMenu::Instance->DeselectLevelSelection();
}

TEST_F(MainMenuModes, LevelButtonsOpenUpToTheStoredProgress) {
    struct Case {
        const char* key;
        int progress;
        const char* panelButton;
        std::vector<std::string> buttons;
        int open;
    };
    const std::vector<std::string> story{"Level1", "Level2", "Level3", "Level4", "Level5",
                                         "Level6", "Level7", "Level8", "Level9", "Level10"};
    const std::vector<std::string> training{"JetpackCourse", "HelicopterCourse", "SkateboardCourse",
                                            "CarCourse", "BikeCourse"};
    // Progress n opens n + 1 buttons, up to as many as there are: 3 opens 4, 1 opens 2, while 42
    // opens the 10 story levels and 7 the 5 courses.
    const Case cases[] = {
        {"TorvelLevels", 3, "StoryLevelsButton", story, 4},
        {"TorvelLevels", 42, "StoryLevelsButton", story, 10},
        {"TrainingSchoolLevels", 7, "TrainingLevelsButton", training, 5},
        {"TrainingSchoolLevels", 1, "TrainingLevelsButton", training, 2},
    };
    for (const auto& c : cases) {
        // Both keys go back to 0 so that progress from an earlier round does not linger.
        PlayerPrefs::SetInt("TorvelLevels", 0);
        PlayerPrefs::SetInt("TrainingSchoolLevels", 0);
        PlayerPrefs::SetInt(c.key, c.progress);
        OpenModePanel();
        Tap(c.panelButton);
        for (int i = 0; i < static_cast<int>(c.buttons.size()); ++i)
            EXPECT_EQ(CanTap(c.buttons[static_cast<std::size_t>(i)]), i < c.open)
                << c.key << " " << c.progress << " " << i;
        // The log shows the stored number as it is, for instance 42, not the number of buttons
        // opened.
        EXPECT_TRUE(log.Contains("Levels:  " + std::to_string(c.progress)));
    }
}

TEST_F(MainMenuModes, UnlockAllStoresTheLastLevelAndOpensEveryButtonOnTheNextVisit) {
    for (const char* panel : {"StoryLevelsButton", "TrainingLevelsButton"}) {
        OpenModePanel();
        Tap(panel);
        Tap("UnlockAllLevelsButton");
        EXPECT_TRUE(Shown("UnlockAllLevelsButton")) << "hidden 0.3 s later";
        Advance(0.35f);
        EXPECT_FALSE(Shown("UnlockAllLevelsButton"));
    }
    // The stored value is the index of the last level: 9 for ten story levels, 4 for five courses.
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("TrainingSchoolLevels"), 4);
    // The buttons follow the stored progress when the panel is opened afresh, so the menu is
    // loaded again before checking.
    OpenModePanel();
    Tap("StoryLevelsButton");
    EXPECT_TRUE(CanTap("Level10"));
}

// Runs the unlocking component on its own, without the menu scene. Progress 7 would open eight
// buttons but the list holds three, so the loop has to stop at the end of the list.
TEST_F(MainMenuTest, ATrainingScreenWithFewerButtonsThanCoursesOpensOnlyTheButtonsItHas) {
    PlayerPrefs::SetInt("TrainingSchoolLevels", 7);
    auto* screen = engine::GameObject::Create("Courses")->AddComponent<game::CheckUnlockLevels_TS>();
    for (int i = 0; i < 3; ++i) {
        auto* b = engine::GameObject::Create("Course" + std::to_string(i))->AddComponent<engine::Button>();
        // The buttons start locked, so finding them interactable later can only be the component's
        // work.
        b->SetInteractable(false);
        screen->Levels.emplace_back(b);
    }
    Frame();
    for (auto& b : screen->Levels)
        EXPECT_TRUE(b->interactable());
}

TEST_F(MainMenuTest, TheBackKeyOpensTheQuitDialogWhoseYesQuitsAndNoCloses) {
    PlayerPrefs::SetInt("FirstTime", 99);
    OpenMenu();
    EXPECT_FALSE(Shown("ExitDialog"));
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frame();
    ASSERT_TRUE(Shown("ExitDialog"));
    EXPECT_FALSE(Shown("MenuCarModel")) << "the canvas models hide behind the dialog";
    Tap("NoButton");
    EXPECT_FALSE(Shown("ExitDialog"));
    EXPECT_TRUE(Shown("MenuCarModel"));
    EXPECT_FALSE(os::SystemServices::QuitRequested());
    // The on-screen exit button is the second way to the same dialog; only the Yes tap after it
    // may request the quit.
    Tap("ExitButton");
    Tap("YesButton");
    EXPECT_TRUE(os::SystemServices::QuitRequested());
}

TEST_F(MainMenuTest, LinksOpenTheStorePagesAndThePolicyLinkOpensNothing) {
    PlayerPrefs::SetInt("FirstTime", 99);
    OpenMenu();
    Tap("RateUS");
    Tap("MoreApps");
    Tap("PrivacyPolicy");
    const auto urls = os::SystemServices::OpenedURLs();
    // Three links were tapped but two addresses opened. The assertion ends the test on any other
    // count, before the list is indexed.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], A_MMainMenu::Instance->rateUsUrl);
    EXPECT_EQ(urls[1], A_MMainMenu::Instance->moreAppsUrl);
}

}  // namespace
