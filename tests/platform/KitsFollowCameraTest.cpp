/*
 * Places a follow camera in an empty scene, then gives it a tilted target and checks where it sits
 * and how it is turned.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/DroneFollowCamera.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vector3;

class KitsFollowCamera : public GameTest {};

TEST_F(KitsFollowCamera, TheDroneCameraSitsBehindAndAboveTheFlyerAndLooksDownAtIt) {
    auto* camera = engine::GameObject::Create("droneCamera")->AddComponent<kits::DroneFollowCamera>();
    Frame();
    EXPECT_EQ(camera->transform()->position(), Vector3::zero()) << "nothing to follow yet";

    auto* flyer = engine::GameObject::Create("Flyer")->transform();
    flyer->SetPositionAndRotation({10, 20, 30},
                                  engine::Quaternion::Euler(10, 90, 0));  // nose down, heading east
    camera->target = flyer;
    camera->height = 4;
    camera->distance = 10;
    camera->angle = 20;
    Frame();
    // Heading 90 faces +x, so 10 m behind x = 10 is x = 0, and 4 m above y = 20 is y = 24. The
    // flyer's own pitch of 10 must affect neither the position nor the camera's pitch of 20.
    EXPECT_LT((camera->transform()->position() - Vector3(0, 24, 30)).magnitude(), 1e-4f);
    EXPECT_LT((camera->transform()->eulerAngles() - Vector3(20, 90, 0)).magnitude(), 1e-3f)
        << "the flyer's heading, the camera's own pitch";
}

}  // namespace
