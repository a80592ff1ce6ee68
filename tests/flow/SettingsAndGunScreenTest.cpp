/*
 * Drives the settings panel and the gun screen from the main menu and compares what is shown with
 * what is stored. The settings tests start from a memory level, some with a stored choice too, and
 * follow them to the quality level, the tick and the volume. The gun tests share the selected item
 * set index: the gun buttons and the carousel write it, and watched videos are counted under it
 * until the gun is owned. Both fixtures write their starting values before the menu opens.
 */
#include "flow/GunsSelection.h"
#include "flow/VehicleSelection.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/QualitySettings.h"
#include "platform/kits/Animator.h"
#include "platform/kits/CircularScrollList.h"
#include "player_vehicles/Equip.h"
#include "tests/flow/MainMenuFixture.h"

using engine::PlayerPrefs;
using engine::QualitySettings;

namespace {

class SettingsPanelTest : public MainMenuTest {
protected:
    void OpenSettings(int ramLevel) {
        game::QualityByRAM::RAM_Level = ramLevel;
        PlayerPrefs::SetInt("FirstTime", 99);
        OpenMenu();
        Tap("SettingsButton");
        // ASSERT_TRUE needs a void function, and a failure ends only this helper, not the test
        // that called it.
        ASSERT_TRUE(Shown("settingsPanel"));
    }
};

TEST_F(SettingsPanelTest, TheQualityMapUsesTheMemoryLevelsColumnClampedToOneToSix) {
    struct Case {
        int ramLevel;
        const char* choice;
        int row;
        int quality;
        bool highAllowed;
    };
    // The choice picks the row and the memory level the column. Level 0 counts as 1 and level 8 as
    // 6, so low at 0 gives quality 0 and high at 8 gives 4. Within the low row the quality rises
    // with memory: 0, 1 and 2 at levels 0, 2 and 6.
    const Case cases[] = {
        {1, "MediumQuality", 1, 2, false}, {0, "LowQuality", 0, 0, false},
        {2, "LowQuality", 0, 1, false},    {4, "MediumQuality", 1, 3, false},
        {5, "HighQualityBtn", 2, 4, true}, {8, "HighQualityBtn", 2, 4, true},
        {6, "LowQuality", 0, 2, true},
    };
    for (const auto& c : cases) {
        OpenSettings(c.ramLevel);
        EXPECT_EQ(CanTap("HighQualityBtn"), c.highAllowed) << c.ramLevel;
        EXPECT_EQ(Shown("HighQualityNotAvailable"), !c.highAllowed) << c.ramLevel;
        // A button that cannot be tapped still has its handler invoked, so the choice is tested
        // apart from the button's state.
        if (CanTap(c.choice))
            Tap(c.choice);
        else
            Object(c.choice)->GetComponent<engine::Button>()->onClick().Invoke();  // pressed anyway
        EXPECT_EQ(PlayerPrefs::GetInt("ticks"), c.row) << c.ramLevel << " " << c.choice;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality) << c.ramLevel << " " << c.choice;
        EXPECT_TRUE(Shown(std::string(c.row == 0 ? "Low" : c.row == 1 ? "Medium" : "High") + "Tick"));
    }
}

TEST_F(SettingsPanelTest, AStoredHighChoiceIsAppliedEvenWhereTheHighButtonIsOff) {
    PlayerPrefs::SetInt("ticks", 2);
    OpenSettings(4);
    EXPECT_FALSE(CanTap("HighQualityBtn"));
    EXPECT_TRUE(Shown("HighQualityNotAvailable"));
    // Row 2 at level 4 gives quality 3, the same number medium gives there; quality 4 is reached
    // in the high row from level 5.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_TRUE(Shown("HighTick"));
}

TEST_F(SettingsPanelTest, AStoredRowOutsideTheThreeChoicesIsKeptToTheNearestOne) {
    for (const auto& [stored, row] : {std::pair{7, 2}, std::pair{-3, 0}}) {
        PlayerPrefs::SetInt("ticks", stored);
        OpenSettings(5);
        // The corrected row is written back to the store as well as applied: 7 becomes 2 with
        // quality 4, and -3 becomes 0 with quality 2.
        EXPECT_EQ(PlayerPrefs::GetInt("ticks"), row) << stored;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), row == 2 ? 4 : 2) << stored;
    }
}

TEST_F(SettingsPanelTest, TheVolumeSliderSetsAndStoresTheVolumeWhichReopeningApplies) {
    OpenSettings(5);
    auto* slider = engine::UIQuery::Find<engine::Slider>("voulmeslider");
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->SlideTo(0.4f));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.4f);

    Tap("CloseSettings");
    // The slider is put at 0.9 and the listener at 1.0 before reopening, so 0.4 can only come from
    // the stored value.
    slider->SetValueWithoutNotify(0.9f);
    engine::AudioListener::SetVolume(1.0f);
    Tap("SettingsButton");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f) << "the stored volume, not the slider's";
}

class GunScreenTest : public MainMenuTest {
protected:
    void OpenGuns() {
        PlayerPrefs::SetInt("FirstTime", 99);
        OpenMenu();
        Tap("CharactersButton");
        Tap("GunsButton");
        ASSERT_TRUE(Shown("GunsSelectionPanel"));
        StartNetworks();
        Frame();
    }
    void WatchVideo() { WatchVideoVia("watchBtn"); }
};

TEST_F(GunScreenTest, TwoVideosUnlockAGunForGood) {
    OpenGuns();
    EXPECT_EQ(PlayerPrefs::GetInt("guns0"), 1);
    EXPECT_TRUE(log.Contains("Default Gun: 0"));
    for (int lock = 1; lock <= 4; ++lock)
        EXPECT_TRUE(Shown("Lock" + std::to_string(lock))) << lock;

    Tap("AssaultRifleButton");
    EXPECT_EQ(game::Equip::m_ItemSetIndex, 1);
    EXPECT_TRUE(Shown("AssaultRifleHighlighter") && Shown("AssaultRifleModel") && Shown("AssaultRifleSpecs"));
    EXPECT_FALSE(Shown("MP5Model"));
    EXPECT_TRUE(CanTap("watchBtn") && !Shown("SelectBtn"));
    EXPECT_EQ(TextOf("watchToUnock_Counter"), "0 of 2");

    WatchVideo();
    EXPECT_EQ(TextOf("watchToUnock_Counter"), "1 of 2");
    EXPECT_EQ(PlayerPrefs::GetInt("guns1"), 0);

    WatchVideo();
    // The second video reaches the needed two: the gun is stored as owned and its count goes back
    // to 0, which is why the label reads "0 of 2" rather than "2 of 2".
    EXPECT_EQ(PlayerPrefs::GetInt("guns1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("watchtounock1"), 0);
    EXPECT_EQ(TextOf("watchToUnock_Counter"), "0 of 2");
    EXPECT_TRUE(Sent("Assault_Rifle_Unlocked"));
    EXPECT_TRUE(CanTap("SelectBtn") && !Shown("watchBtn") && !Shown("Lock1"));
    EXPECT_TRUE(Shown("PurchaseSuccessMsg"));
    Advance(2.1f);
    EXPECT_FALSE(Shown("PurchaseSuccessMsg"));

    Tap("BackFromGuns");
    Tap("GunsButton");
    EXPECT_FALSE(Shown("Lock1")) << "owned across visits";
    EXPECT_TRUE(Shown("Lock2"));
}

TEST_F(GunScreenTest, TheFourthButtonWorksOnItemSetFourAndTheSniperSendsItsOwnEvent) {
    OpenGuns();
    Tap("ShotgunButton");
    EXPECT_EQ(game::Equip::m_ItemSetIndex, 4);
    WatchVideo();
    WatchVideo();
    EXPECT_EQ(PlayerPrefs::GetInt("guns4"), 1);
    // Keys follow the item set index, not the button's position: counted from zero the fourth
    // button would be 3, and nothing may be stored there.
    EXPECT_FALSE(PlayerPrefs::HasKey("guns3"));
    EXPECT_FALSE(Shown("Lock4"));
    EXPECT_FALSE(Sent("Assault_Rifle_Unlocked") || Sent("Sniper_Rifle_Unlocked")) << "no event for this gun";

    Tap("SniperRifleButton");
    WatchVideo();
    WatchVideo();
    EXPECT_TRUE(Sent("Sniper_Rifle_Unlocked"));
}

TEST_F(GunScreenTest, AVideoWatchedWhileTheFirstGunIsSelectedOnlyCountsIt) {
    OpenGuns();
    ASSERT_FALSE(Shown("watchBtn")) << "the first gun is owned";
    // Called directly because the watch button is hidden for an owned gun. The count for gun 0
    // becomes 1 and nothing is unlocked.
    game::VehicleSelection::Instance->WatchToUnlock();
    EXPECT_EQ(PlayerPrefs::GetInt("watchtounock0"), 1);
    EXPECT_TRUE(CanTap("SelectBtn"));
    EXPECT_FALSE(Shown("PurchaseSuccessMsg"));
}

TEST_F(GunScreenTest, WithoutAVideoTheWatchButtonGrantsNothing) {
    OpenGuns();
    Tap("AssaultRifleButton");
    Advance(2.0f);
    Tap("watchBtn");
    // The reward call alone is not enough: with no video behind it the count and its label stay at
    // 0.
    ads->InvokeReward();
    EXPECT_EQ(PlayerPrefs::GetInt("watchtounock1"), 0);
    EXPECT_EQ(TextOf("watchToUnock_Counter"), "0 of 2");
}

TEST_F(GunScreenTest, TheCarouselComingToRestSelectsThatGunAndShowsItInTheCharactersHands) {
    OpenGuns();
    auto* carousel = Object("GunCarousel")->GetComponent<kits::CircularScrollList>();
    ASSERT_EQ(carousel->length(), 4) << "five pictures always give four items";
    carousel->Swipe(2);
    Advance(0.5f);
    EXPECT_TRUE(log.Contains("targetContentListIndex is 2"));
    EXPECT_EQ(game::Equip::m_ItemSetIndex, 2);
    // GunsNumberGp is one more than the item set index: item 2 gives 3.
    EXPECT_EQ(game::GunsSelection::GunsNumberGp, 3);
    EXPECT_TRUE(Shown("vevurSniperRifle") && !Shown("vevurMP5"));
    auto* animator = Object("vevur")->GetComponent<kits::Animator>();
    // The value does not last: it is 1 half a second after the swipe and 0 again a second later,
    // so it has to be read in between.
    EXPECT_EQ(animator->GetInteger("anim"), 1);
    EXPECT_TRUE(CanTap("watchBtn")) << "the screen shows the lock of the gun it came to";
    Advance(1.0f);
    EXPECT_EQ(animator->GetInteger("anim"), 0);

    carousel->Swipe(3);  // past the end it starts again: 2 + 3 = item 1
    Advance(0.6f);
    EXPECT_EQ(game::Equip::m_ItemSetIndex, 1);
    // Item 1 sets 2 while item 2 set 1, so this number is not the item index.
    EXPECT_EQ(animator->GetInteger("anim"), 2);
}

}  // namespace
