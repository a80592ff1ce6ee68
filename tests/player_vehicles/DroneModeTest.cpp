/*
 * Drives drone mode from the offer button through the rewarded video to the exit button, and
 * checks what each step leaves switched on. Fly() plays the whole video sequence, and flying()
 * reads whether the drone set-up is active. The refusal tests script the ad networks or the in-car
 * flag so that a start has to be turned down.
 */
#include "platform/engine/Quaternion.h"
#include "player_vehicles/DroneSetup.h"
#include "tests/player_vehicles/OnFootWorld.h"

// Drone mode: a rewarded video, then the drone above the player with its own camera and controls.

namespace {

using engine::Vector3;

class DroneMode : public OnFootWorld {
protected:
    void Fly() { WatchVideo("DroneBtn"); }
    bool flying() { return gc->DroneFullSetup->activeSelf(); }
};

TEST_F(DroneMode, TheDroneStartsAtTheSameWorldOffsetWhateverThePlayersHeading) {
    for (float heading : {0.0f, 90.0f, 215.0f}) {
        // The expected offset (-1, 3, -1) is in world axes. One taken in the player's own axes
        // would turn with him and miss at 90 and 215 degrees.
        gc->player->SetRotation(engine::Quaternion::Euler(0.0f, heading, 0.0f));
        const Vector3 at = gc->player->position();
        Fly();
        ASSERT_TRUE(flying()) << heading;
        const Vector3 drone = gc->DroneObject->transform()->position();
        EXPECT_NEAR(drone.x, at.x - 1.0f, 1e-3f) << heading;
        EXPECT_NEAR(drone.y, at.y + 3.0f, 1e-3f) << heading;
        EXPECT_NEAR(drone.z, at.z - 1.0f, 1e-3f) << heading;
        EXPECT_FALSE(gc->Camera_Player->gameObject()->activeSelf());
        EXPECT_TRUE(gc->isPlayerHidden());
        EXPECT_EQ(gc->firePoint.Get(), gc->DroneFullSetup->GetComponent<game::DroneSetup>()->firePoint.Get());
        EXPECT_TRUE(Sent("DroneMode_Started_RV"));

        ASSERT_TRUE(Tap("DroneExitBtn"));
        EXPECT_FALSE(flying());
        EXPECT_TRUE(gc->Camera_Player->gameObject()->activeSelf());
        EXPECT_TRUE(gc->DroneBtn->activeSelf());
        EXPECT_EQ(gc->firePoint->gameObject()->name(), "firePoint") << "launchers fire from where they did";
        Advance(2.0f);
    }
    EXPECT_EQ(CountSent("DroneMode_Exited"), 3);
}

TEST_F(DroneMode, RefusedUnlessThePlayerIsOnFoot) {
    gc->isPlayerInCar = true;  // as the car's drive source leaves it while he drives
    // With a video ready, zero shows can only mean that the call itself was refused.
    max->rewardedReady = true;
    gc->StartDroneMode();
    Frame();
    EXPECT_EQ(max->rewardedShows, 0) << "no video is even offered";
    EXPECT_FALSE(flying());

    // Offered on foot, but in a car by the time the video ends.
    gc->isPlayerInCar = false;
    gc->StartDroneMode();
    Frame();
    ASSERT_EQ(max->rewardedShows, 1);
    // The flag flips after the video is shown but before its reward, so the check must be made
    // again when the reward arrives.
    gc->isPlayerInCar = true;
    ads->InvokeReward();
    Frame();
    EXPECT_FALSE(flying());
    EXPECT_TRUE(gc->Camera_Player->gameObject()->activeSelf());
}

TEST_F(DroneMode, NothingStartsWithoutAVideo) {
    max->rewardedReady = false;
    admob->rewardedReady = false;
    ASSERT_TRUE(Tap("DroneBtn"));
    Advance(1.0f);
    EXPECT_FALSE(flying());
}

}  // namespace
