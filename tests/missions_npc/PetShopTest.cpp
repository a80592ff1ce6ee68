/*
 * Plays the pet shop through its buttons and checks labels, prices, coins and stored keys.
 * OpenShop prepares a player with the given coins and opens the menu; ShowPet steps the carousel
 * to a pet; Action sums up the main button in one string. Ownership, video progress and the chosen
 * index live in PlayerPrefs, so tests both read them there and write them to set up a state before
 * the menu opens. The carousel order is Beagle, Kitty, Husky, Panda, and the stored index counts
 * from 0 in that order.
 */
#include <string>

#include "missions_npc/PetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIQuery.h"
#include "tests/flow/MainMenuFixture.h"

// The pet shop of the main menu, reached from the main screen and played through its buttons.

namespace {

using engine::PlayerPrefs;

class PetShop : public MainMenuTest {
protected:
    // Preferences go in before OpenMenu, so that the menu starts from them. A failed ASSERT here
    // leaves only this helper; the calling test runs on.
    void OpenShop(int coins) {
        ReturningPlayer(coins);
        PlayerPrefs::SetInt("FirstTime", 99);
        OpenMenu();
        Tap("PetsButton");
        ASSERT_TRUE(Shown("PetShop"));
    }
    /// The action button's label, and whether it can be tapped.
    std::string Action() {
        // One string covers both label and state: "1500" is a price that can be tapped, "Selected
        // (disabled)" a pet already in use.
        return TextOf("actionButtonText") + (CanTap("actionButton") ? "" : " (disabled)");
    }
    void ShowPet(const std::string& id) {
        // With four pets, eight taps go round twice, so a wrong id ends in a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 8 && TextOf("nameText") != id; ++i)
            Tap("nextButton");
        ASSERT_EQ(TextOf("nameText"), id);
    }
    void WatchVideo() { WatchVideoVia("rvButton"); }
};

TEST_F(PetShop, ANewPlayerOwnsTheFirstPetAndSeesPricesAndVideoCountsOfTheOthers) {
    OpenShop(1000);
    EXPECT_FALSE(Shown("MainScreen"));
    EXPECT_EQ(TextOf("nameText"), "Beagle");
    EXPECT_EQ(Action(), "Selected (disabled)");
    EXPECT_FALSE(Shown("MoneyIcon") || Shown("rvButton"));
    EXPECT_TRUE(Object("PetBeagle(Clone)") && Shown("PetBeagle(Clone)")) << "the model is shown";

    struct Case {
        const char* id;
        const char* price;
        const char* videos;
    };
    for (const Case c :
         {Case{"Kitty", "1500", "0/2"}, Case{"Husky", "3000", "0/3"}, Case{"Panda", "5000", "0/5"}}) {
        Tap("nextButton");
        EXPECT_EQ(TextOf("nameText"), c.id);
        EXPECT_EQ(Action(), c.price) << c.id;
        EXPECT_TRUE(Shown("MoneyIcon") && Shown("rvButton")) << c.id;
        EXPECT_EQ(TextOf("rvCountText"), c.videos) << c.id;
        EXPECT_TRUE(Object(std::string("Pet") + c.id + "(Clone)")) << c.id;
    }
    // The frame lets the destruction of replaced models finish before they are counted.
    Frame();
    int previews = 0;
    // A preview's name begins with "Pet" and contains "(Clone)". Both tests are needed, since the
    // screen object "PetShop" shares the beginning.
    for (engine::GameObject* go : engine::GameObject::All())
        previews += go->name().rfind("Pet", 0) == 0 && go->name().find("(Clone)") != std::string::npos;
    EXPECT_EQ(previews, 1) << "each step replaces the model";

    Tap("PetShopBackButton");
    EXPECT_TRUE(Shown("MainScreen") && !Shown("PetShop"));
}

TEST_F(PetShop, TheCarouselWrapsAroundAtBothEnds) {
    OpenShop(0);
    struct Case {
        const char* button;
        const char* shows;
    };
    // Starting from Beagle at 0, a step back goes to the last pet and a step forward returns to
    // the first; the last two steps stay inside the list.
    for (const Case c : {Case{"prevButton", "Panda"}, Case{"nextButton", "Beagle"},
                         Case{"nextButton", "Kitty"}, Case{"prevButton", "Beagle"}}) {
        Tap(c.button);
        EXPECT_EQ(TextOf("nameText"), c.shows) << c.button;
    }
}

TEST_F(PetShop, BuyingForCoinsUnlocksAndSelectsAtOnceAndTooFewCoinsChangeNothing) {
    OpenShop(2000);
    ShowPet("Husky");
    // 2000 coins are too few for 3000: the balance, the label and the stored keys stay as they
    // were, and a toast says so.
    Tap("actionButton");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2000);
    EXPECT_EQ(Action(), "3000");
    EXPECT_TRUE(Shown("NotEnoughCoinsToast"));
    Tap("NotEnoughCoinsOkBtn");
    EXPECT_FALSE(Shown("NotEnoughCoinsToast"));
    EXPECT_FALSE(PlayerPrefs::HasKey("pet_unlocked_Husky"));

    ShowPet("Kitty");
    Tap("actionButton");
    // 2000 - 1500 = 500. The purchase also selects the pet, so no second tap is needed.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500);
    EXPECT_EQ(Action(), "Selected (disabled)");
    EXPECT_FALSE(Shown("MoneyIcon") || Shown("rvButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("pet_unlocked_Kitty"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPetIndex"), 1);
    EXPECT_TRUE(Sent("PetUnlocked_Coins_Kitty") && Sent("PetSelected_Kitty"));

    // The first pet is still owned and can be chosen again.
    Tap("prevButton");
    EXPECT_EQ(Action(), "Select");
    Tap("actionButton");
    EXPECT_EQ(Action(), "Selected (disabled)");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPetIndex"), 0);
    Tap("nextButton");
    EXPECT_EQ(Action(), "Select") << "bought, no longer chosen";
}

TEST_F(PetShop, TheLastNeededVideoUnlocksAndSelectsThePetAndNothingReadyGrantsNothing) {
    OpenShop(0);
    StartNetworks();
    ShowPet("Husky");
    // The count is read before each video, so the third pass sees 2/3 with the pet still locked,
    // and the video that follows unlocks it.
    for (const char* before : {"0/3", "1/3", "2/3"}) {
        EXPECT_EQ(TextOf("rvCountText"), before);
        EXPECT_FALSE(PlayerPrefs::HasKey("pet_unlocked_Husky")) << before;
        WatchVideo();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("pet_rv_progress_Husky"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("pet_unlocked_Husky"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPetIndex"), 2);
    EXPECT_EQ(Action(), "Selected (disabled)");
    EXPECT_FALSE(Shown("rvButton"));
    EXPECT_TRUE(Sent("PetUnlocked_RV_Husky"));

    ShowPet("Panda");
    Advance(2.0f);
    max->rewardedReady = false;
    Tap("rvButton");
    // The tap found no video ready, so this reward belongs to no request of the shop and must
    // leave the progress at 0/5 with no key written.
    ads->InvokeReward();
    Frame();
    EXPECT_EQ(TextOf("rvCountText"), "0/5");
    EXPECT_FALSE(PlayerPrefs::HasKey("pet_rv_progress_Panda"));
}

TEST_F(PetShop, UnlocksProgressAndSelectionComeBackAtTheNextStart) {
    OpenShop(0);
    StartNetworks();
    ShowPet("Panda");
    WatchVideo();
    // Writes the same two keys that a purchase of Kitty leaves behind, without paying for it.
    PlayerPrefs::SetInt("pet_unlocked_Kitty", 1);
    PlayerPrefs::SetInt("CurrentPetIndex", 1);

    // Opening the menu again stands for the next start: what the shop shows now has to come from
    // the store.
    OpenMenu();
    Tap("PetsButton");
    EXPECT_EQ(TextOf("nameText"), "Kitty") << "the shop opens on the chosen pet";
    EXPECT_EQ(Action(), "Selected (disabled)");
    ShowPet("Panda");
    EXPECT_EQ(TextOf("rvCountText"), "1/5");
}

TEST_F(PetShop, AStoredChoiceOfALockedOrMissingPetFallsBackToTheFirstAndIsKept) {
    // 2 is Husky, which is still locked; 9 lies past the end of the list and -1 before it. The
    // shop shows Beagle for all three but leaves the stored number unchanged.
    for (int stored : {2, 9, -1}) {
        PlayerPrefs::SetInt("CurrentPetIndex", stored);
        OpenShop(0);
        EXPECT_EQ(TextOf("nameText"), "Beagle") << stored;
        EXPECT_EQ(Action(), "Selected (disabled)") << stored;
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentPetIndex"), stored);
    }
}

}  // namespace
