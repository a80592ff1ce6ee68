/*
 * Drives the sprint button for measured stretches of game time and reads back the bar, its filler
 * image, the dialog and the button. The numbers rest on two rates: a full bar drains in 30 s and
 * refills in 40 s, so an expected level is the starting level plus or minus elapsed time over one
 * of these. State is read through the controller's static Instance or by object name at the moment
 * of each check, so a test sees what the last Advance left behind.
 */
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "player_vehicles/StaminaController.h"
#include "tests/player_vehicles/OnFootWorld.h"

// Sprint stamina through the sprint button: held it drains, let go it refills.

namespace {

using engine::Time;
using game::StaminaController;

class Stamina : public OnFootWorld {
protected:
    StaminaController& stamina() { return *StaminaController::Instance; }
    engine::GameObject* runButton() { return Named("RunButton"); }
    engine::GameObject* dialog() { return Named("StaminaDialog"); }
};

TEST_F(Stamina, HoldingSprintEmptiesAFullBarIn30sOpensTheDialogAndHidesTheButtonForASecond) {
    Press("RunButton", true);
    Advance(29.5f);
    // After 29.5 of 30 seconds about 0.5 / 30 = 0.017 of the bar is left, so the dialog must still
    // be closed.
    EXPECT_GT(stamina().smoothValue, 0.0f);
    EXPECT_NEAR(Named("StaminaFiller")->GetComponent<engine::Image>()->fillAmount(), stamina().smoothValue,
                1e-6f);
    EXPECT_FALSE(dialog()->activeSelf());

    Advance(0.6f);
    EXPECT_LE(stamina().smoothValue, 0.0f);
    EXPECT_GT(stamina().smoothValue, -0.01f) << "a frame's overshoot at most";
    EXPECT_TRUE(dialog()->activeSelf());
    EXPECT_FALSE(runButton()->activeSelf());
    // The bar ran dry at about 30 s. This step reaches 30.9 s and the next 31.2 s, which brackets
    // the one-second absence of the button.
    Advance(0.8f);
    EXPECT_FALSE(runButton()->activeSelf());
    Advance(0.3f);
    EXPECT_TRUE(runButton()->activeSelf()) << "back a second after the bar ran dry";
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the stamina dialog does not stop the game";
}

TEST_F(Stamina, APauseHoldsWhileSprintIsHeld) {
    Press("RunButton", true);
    Advance(3.0f);
    ASSERT_TRUE(Tap("PauseBtn"));
    Advance(1.0f);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    // Read once time already stands still, so the later comparisons can ask for exact equality.
    const float held = stamina().smoothValue;
    Advance(5.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the drain leaves the time scale alone";
    EXPECT_EQ(stamina().smoothValue, held);
    Press("RunButton", false);
    Advance(5.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "nor does the refill";
    EXPECT_EQ(stamina().smoothValue, held);
}

TEST_F(Stamina, ASecondPressDrainsNoFasterAndOneReleaseStopsTheDrain) {
    Press("RunButton", true);
    Press("RunButton", true);
    Advance(6.0f);
    // One drain takes 6 / 30 = 0.2 and leaves 0.8; two running at once would leave 0.6, far
    // outside the tolerance.
    EXPECT_NEAR(stamina().smoothValue, 1.0f - 6.0f / 30.0f, 0.01f);
    Press("RunButton", false);
    EXPECT_FALSE(stamina().draining());
    const float released = stamina().smoothValue;
    Advance(4.0f);
    EXPECT_NEAR(stamina().smoothValue, released + 4.0f / 40.0f, 0.01f) << "refilling, not draining";
}

TEST_F(Stamina, LettingGoRefillsAtAFullBarPer40sAndStopsFull) {
    Press("RunButton", true);
    Advance(15.0f);
    Press("RunButton", false);
    const float start = stamina().smoothValue;
    ASSERT_NEAR(start, 0.5f, 0.01f);
    // From 0.5 the refill needs 20 s. This stops 0.3 s short, and the next 0.5 s carries it past
    // full.
    Advance((1.0f - start) * 40.0f - 0.3f);
    EXPECT_LT(stamina().smoothValue, 1.0f);
    EXPECT_TRUE(stamina().refilling());
    Advance(0.5f);
    EXPECT_GE(stamina().smoothValue, 1.0f);
    EXPECT_FALSE(stamina().refilling());
}

TEST_F(Stamina, TheVideoFillsTheBarToExactlyOneWhateverItHeld) {
    // A frame's overshoot below zero, a part-filled bar and one already full.
    for (float before : {-0.004f, 0.37f, 1.0f}) {
        stamina().smoothValue = before;
        dialog()->SetActive(true);
        WatchVideo("StaminaVideoBtn");
        EXPECT_EQ(stamina().smoothValue, 1.0f) << before;
        EXPECT_EQ(Named("StaminaFiller")->GetComponent<engine::Image>()->fillAmount(), 1.0f);
        Advance(0.6f);
        EXPECT_FALSE(dialog()->activeSelf()) << "closed half a second after the video";
        Advance(2.0f);
    }
}

}  // namespace
