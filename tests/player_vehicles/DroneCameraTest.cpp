/*
 * Flies a drone camera with hold buttons and touches, checking both the target it steers and the
 * smoothed transform that follows. Buttons add to and take from moveDirection, which moves
 * targetPosition inside a box; one-finger drags change targetRotation, whose x is yaw and y is
 * pitch. Targets can be compared exactly right after a frame, while the transform needs time to
 * catch up.
 */
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Touchscreen.h"
#include "player_vehicles/DroneCameraController.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// The drone camera at (0, 20, 0) looking down +z, with its six hold buttons.
class DroneCameraTest : public GameTest {
protected:
    // The buttons are assigned before the first frame, so the controller has all six when it
    // starts running.
    DroneCameraTest() {
        auto* go = GameObject::Create("DroneCamera");
        go->transform()->SetPosition({0, 20, 0});
        drone = go->AddComponent<game::DroneCameraController>();
        drone->forwardBtn = Button("forwardBtn");
        drone->backBtn = Button("backBtn");
        drone->leftBtn = Button("leftBtn");
        drone->rightBtn = Button("rightBtn");
        drone->upBtn = Button("upBtn");
        drone->downBtn = Button("downBtn");
        Frame();
    }
    engine::Button* Button(const std::string& name) {
        return GameObject::Create(name)->AddComponent<engine::Button>();
    }
    // Button() adds no EventTrigger itself, yet one must be on the object by now, since the result
    // is used unchecked.
    static void Down(engine::Button* b) { b->GetComponent<engine::EventTrigger>()->OnPointerDown(); }
    static void Up(engine::Button* b) { b->GetComponent<engine::EventTrigger>()->OnPointerUp(); }
    [[nodiscard]] Vector3 At() const { return drone->transform()->position(); }

    game::DroneCameraController* drone = nullptr;
};

TEST_F(DroneCameraTest, ForwardAndBackTogetherHoldStillAndLettingOneGoMovesTheOtherWay) {
    Down(drone->forwardBtn);
    Down(drone->backBtn);
    Advance(1.0f);
    EXPECT_EQ(At(), Vector3(0, 20, 0));
    // Lifting removes only forward's share: +10 and -10 cancelled out before, and -10 along z
    // remains.
    Up(drone->forwardBtn);
    Advance(1.0f);
    // After one second the target is 10 m back, and the camera trails it, so it must lie between
    // -10 and -5.
    EXPECT_LT(At().z, -5.0f) << "back at 10 m/s, followed smoothly";
    EXPECT_GT(At().z, -10.0f);
    EXPECT_EQ(drone->moveDirection, Vector3(0, 0, -10));
    Up(drone->backBtn);
    Up(drone->backBtn);  // a second lift takes nothing more away
    EXPECT_EQ(drone->moveDirection, Vector3::zero());

    Down(drone->upBtn);
    EXPECT_EQ(drone->moveDirection, Vector3(0, 5, 0)) << "height at its own speed";
}

TEST_F(DroneCameraTest, AHeldButtonNeverTakesTheCameraOutOfItsBox) {
    struct Case {
        const char* button;
        Vector3 bound;  // the face of the box it ends on, on the axis it moves along
    };
    const Case cases[] = {{"forwardBtn", {0, 20, 50}}, {"backBtn", {0, 20, -50}}, {"leftBtn", {-50, 20, 0}},
                          {"rightBtn", {50, 20, 0}},   {"upBtn", {0, 100, 0}},    {"downBtn", {0, 10, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both the camera and its target are put back; resetting the transform alone would let it
        // glide towards the previous target.
        drone->transform()->SetPosition({0, 20, 0});
        drone->targetPosition = {0, 20, 0};
        auto* button = GameObject::Find(c.button)->GetComponent<engine::Button>();
        Down(button);
        // The longest trip is upwards, 80 m at 5 m/s or 16 seconds, which leaves time for the
        // camera to close in on the stopped target.
        Advance(30.0f);
        EXPECT_LT((drone->targetPosition - c.bound).magnitude(), 1e-3f);
        EXPECT_LT((At() - c.bound).magnitude(), 1e-2f);
        // Released before the next case, because held directions add up.
        Up(button);
    }
}

TEST_F(DroneCameraTest, OneFingerTurnsTheCameraTwoDoNotAndPitchStaysWithinEightyDegrees) {
    using engine::Touchscreen;
    Touchscreen::Press(0, {500, 500});
    Frame();
    Touchscreen::Move(0, {50, -100});  // right and down: yaw +10, pitch +20 (looking down)
    Frame();
    // Each unit of movement turns the camera 0.2 degrees: 50 gives 10 of yaw, and -100 gives 20 of
    // pitch because the vertical sign is flipped.
    EXPECT_FLOAT_EQ(drone->targetRotation.x, 10.0f);
    EXPECT_FLOAT_EQ(drone->targetRotation.y, 20.0f);

    Touchscreen::Press(1, {900, 500});
    Frame();
    Touchscreen::Move(0, {50, 50});
    Touchscreen::Move(1, {50, 50});
    Frame();
    EXPECT_FLOAT_EQ(drone->targetRotation.x, 10.0f) << "a two-finger gesture does not turn it";
    EXPECT_FLOAT_EQ(drone->targetRotation.y, 20.0f);
    // The lift gets frames of its own, so the next movement counts as a one-finger drag again.
    Touchscreen::Lift(1);
    Frame();
    Frame();

    // Would add 400 degrees to the current 20, so the pitch stops at 80; the opposite drag below
    // asks for -1000 and stops at -80.
    Touchscreen::Move(0, {0, -2000});
    Frame();
    EXPECT_FLOAT_EQ(drone->targetRotation.y, 80.0f);
    Touchscreen::Move(0, {0, 5000});
    Frame();
    EXPECT_FLOAT_EQ(drone->targetRotation.y, -80.0f);
    Advance(5.0f);
    // Euler angles are read back from 0 to 360, so a pitch of -80 appears as 280.
    EXPECT_NEAR(drone->transform()->eulerAngles().x, 280.0f, 0.1f) << "pitched 80 degrees up";
    EXPECT_NEAR(drone->transform()->eulerAngles().y, 10.0f, 0.1f);
}

TEST_F(DroneCameraTest, AButtonHiddenUnderTheFingerLetsGoOfItsDirection) {
    Down(drone->forwardBtn);
    Down(drone->leftBtn);
    drone->forwardBtn->gameObject()->SetActive(false);
    Frame();
    Up(drone->forwardBtn);  // the lift reaches nothing: the button is hidden
    // Only left's share remains. Forward's was removed once, when its button was hidden; a second
    // removal by the late lift would have left -10 along z.
    EXPECT_EQ(drone->moveDirection, Vector3(-10, 0, 0));

    // Drone mode ends with a finger still on a button: the next flight starts still.
    drone->SetEnabled(false);
    // The left button was never lifted, so a zero direction here shows that switching off and on
    // drops held input.
    drone->SetEnabled(true);
    EXPECT_EQ(drone->moveDirection, Vector3::zero());
    const Vector3 before = drone->targetPosition;
    // A full second with no drift confirms that nothing still pushes the target after the restart.
    Advance(1.0f);
    EXPECT_EQ(drone->targetPosition, before);
}

}  // namespace
