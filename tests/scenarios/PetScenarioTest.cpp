/*
 * Follows the pet through the `pet` listing, whose line for the pet or the ball is picked by Line
 * and split into values by Field. One test goes from the shop to the open world and then through
 * the throws: the pet's state runs from follow to disabled to fetch and back, while the button's
 * label counts the throws left. The other test crashes a helicopter and checks where the pet is
 * after the respawn. Both depend on the waits being long enough for each state to be reached.
 */
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/scenarios/PlayerScript.h"

// A player at the runner unlocks the cat in the main menu's pet shop with two videos, takes it into
// the open world, throws its ball for it, runs out of free throws and watches a video for more,
// and opens the phone, which hides it.

namespace {

class PetScenario : public PlayerScript {
protected:
    PetScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 5;
        Boot(options);
        for (const char* line : {"tap AcceptBtn", "wait 12", "tap CloseSettings"})
            Run(line);
    }
    /// The `pet` listing's line of KIND ("pet" or "ball"), or empty.
    std::string Line(const std::string& kind) {
        std::istringstream in(Run("pet"));
        for (std::string l; std::getline(in, l);) {
            // The blank after the kind keeps a longer word with the same start from matching; the
            // first matching line wins.
            if (l.rfind(kind + " ", 0) == 0)
                return l;
        }
        return {};
    }
    // Searching for the blank and the equals sign as well keeps a key from matching inside a
    // longer one. In "ball YarnBall(Clone) state=moving" the match for state is at 20, so the
    // value starts at 20 + 5 + 2 = 27 and runs to the next blank or the end of the line.
    static std::string Field(const std::string& line, const std::string& key) {
        const std::size_t at = line.find(" " + key + "=");
        if (at == std::string::npos)
            return {};
        const std::size_t from = at + key.size() + 2;
        return line.substr(from, line.find(' ', from) - from);
    }
    // A missing distance becomes a huge one, so the "is near" checks fail on it; stof would throw
    // on the empty string, and a negative marker would pass.
    static float Distance(const std::string& line) {
        const std::string d = Field(line, "distance");
        return d.empty() ? 1e9f : std::stof(d);
    }
};

TEST_F(PetScenario, UnlockTheCatWithVideosThenThrowItsBallUntilTheButtonAsksForAnother) {
    Run("tap PetsButton");
    EXPECT_TRUE(HasLine(Run("ui"), "text nameText: Beagle"));
    Run("tap nextButton");
    std::string shop = Run("ui");
    EXPECT_TRUE(HasLine(shop, "text nameText: Kitty")) << shop;
    EXPECT_TRUE(HasLine(shop, "text actionButtonText: 1500")) << shop;
    EXPECT_TRUE(HasLine(shop, "text rvCountText: 0/2")) << shop;
    Run("tap actionButton");
    // The price is 1500 and the player has 1000, so an unchanged balance shows that the tap was
    // refused.
    EXPECT_EQ(Status("coins"), "1000") << "too few coins: nothing bought";

    // The first video moves the counter from 0/2 to 1/2. The second completes it, and from then on
    // the action button's label, not the counter, tells the result.
    for (const char* after : {"1/2", "Selected"}) {
        // Two statements fix the order of the tap and the wait; the advert's line may be printed
        // during either.
        std::string video = Run("tap rvButton");
        video += Run("wait 5");
        EXPECT_NE(video.find("show Rewarded"), std::string::npos) << video;
        shop = Run("ui");
        EXPECT_TRUE(HasLine(shop, std::string("text rvCountText: ") + after) ||
                    HasLine(shop, std::string("text actionButtonText: ") + after))
            << shop;
    }
    EXPECT_TRUE(HasLine(shop, "button actionButton (disabled)")) << shop;
    EXPECT_FALSE(HasLine(shop, "button rvButton")) << shop;
    EXPECT_NE(Run("prefs").find("CurrentPetIndex = 1"), std::string::npos);

    Run("tap PetShopBackButton");
    Run("tap StartGame");
    Run("wait 5");
    ASSERT_EQ(Status("scene"), "OpenWorld") << script_;
    std::string pet = Line("pet");
    EXPECT_EQ(Field(pet, "model"), "PetKitty") << pet;
    EXPECT_EQ(Field(pet, "state"), "follow") << pet;
    EXPECT_EQ(Field(pet, "throws"), "2") << pet;
    EXPECT_LT(Distance(pet), 3.0f) << pet;
    EXPECT_TRUE(HasLine(Run("ui"), "text AdText: 2"));

    // It keeps up on a walk.
    ASSERT_TRUE(Arrived(Walk(20.0f, -36.0f))) << script_;
    Run("wait 2");
    EXPECT_LT(Distance(Line("pet")), 3.0f) << Line("pet");

    Run("tap fetchButton");
    // Checked while the ball is still flying: at 0.9 s the pet is disabled, at 1.9 s it fetches,
    // and by 7.9 s it follows again and the ball is gone.
    Run("wait 0.9");
    std::string ball = Line("ball");
    EXPECT_EQ(ball.rfind("ball YarnBall(Clone) state=moving", 0), 0u) << ball;
    EXPECT_EQ(Field(Line("pet"), "state"), "disabled");
    // The first throw took the count from 2 to 1, so a second one accepted here would show as a
    // label other than 1.
    Run("tap fetchButton");
    EXPECT_TRUE(HasLine(Run("ui"), "text AdText: 1")) << "a ball in flight: the button does nothing";
    Run("wait 1");
    EXPECT_EQ(Field(Line("pet"), "state"), "fetch");
    Run("wait 6");
    pet = Line("pet");
    EXPECT_EQ(Field(pet, "state"), "follow") << pet;
    EXPECT_EQ(Line("ball"), "") << "the fetched ball is gone";
    EXPECT_LT(Distance(pet), 4.0f) << pet;

    // This uses the last free throw. The 8 s let the pet bring the ball back, so the next tap
    // meets an idle button and asks for the video.
    Run("tap fetchButton");
    Run("wait 8");
    EXPECT_TRUE(HasLine(Run("ui"), "text AdText: AD"));
    std::string video = Run("tap fetchButton");
    video += Run("wait 5");
    EXPECT_NE(video.find("show Rewarded"), std::string::npos) << video;
    EXPECT_TRUE(HasLine(Run("ui"), "text AdText: 2")) << "a video gives two throws and one at once";
    // The throw that came with the video must be over before the phone is opened, so that the pet
    // is following when it gets hidden.
    Run("wait 8");
    EXPECT_EQ(Field(Line("pet"), "state"), "follow");

    Run("tap MobileBtn");
    EXPECT_EQ(Field(Line("pet"), "shown"), "no") << "hidden while the phone is out";
    Run("tap MobileCloseBtn");
    EXPECT_EQ(Field(Line("pet"), "shown"), "yes");
    EXPECT_NE(Run("pet now").find("error: pet takes 0 arguments"), std::string::npos);
}

TEST_F(PetScenario, APlayerWhoCrashesFarOffAndGivesUpFindsHisPetBesideHimAtTheSpawnPoint) {
    Run("tap StartGame");
    Run("wait 5");
    ASSERT_EQ(Status("scene"), "OpenWorld") << script_;
    Walk(-18.0f, -30.0f);
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("vehicle"), "Helicopter") << script_;
    // Off east at full stick, then nose down: the helicopter goes into the ground over 100 m away.
    Run("fly 0 0 1 10");
    // The climb took 10 s; now come 8 s forward, then 6 s forward and down into the ground.
    Run("fly 1 0 0 8");
    Run("fly 1 0 -1 6");
    Run("wait 3");
    // The dialog proves that the crash killed the player; without it the respawn checks below
    // would mean nothing.
    ASSERT_TRUE(HasLine(Run("ui"), "button DeadCloseBtn -> CloseDialog")) << script_;
    Run("tap DeadCloseBtn");
    Run("wait 1");
    ASSERT_EQ(Status("position"), "12.00 0.00 -30.00") << "given up, he starts again at the spawn point";
    // One second is too short to run back over 100 m, so a pet within 3 m must have been moved
    // along with the player.
    const std::string pet = Line("pet");
    EXPECT_EQ(Field(pet, "state"), "follow") << pet;
    EXPECT_LT(Distance(pet), 3.0f) << "the pet is beside him, not still at the crash: " << pet;
}

}  // namespace
