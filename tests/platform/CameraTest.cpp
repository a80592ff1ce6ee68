/*
 * Checks the camera's mapping between world, viewport and screen, then how the main camera is
 * chosen, layer cull distances and the screen size. The fixture makes one tagged camera at the
 * default pose, and the expected pixel values rest on a default screen of 1920 by 1080. Projection
 * tests compare against hand-computed points or go forward and back again. Screen size is global
 * state that a runtime reset restores.
 */
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class CameraTest : public GameTest {
protected:
    CameraTest() {
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>();
    }
    Camera* cam;
};

// Compares each axis with an absolute tolerance; callers pass a looser one for pixels than for
// unit vectors. The label tells which case of a loop failed.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, WorldToScreenPointOfKnownPoints) {
    // 60° vertical field of view: at 10 m the view is 10·tan(30°) high above the centre, and
    // 16/9 of that to the side.
    const float half = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;
    };
    // Half is about 5.77, so the right edge lies at x = 10.26. Screen y grows upwards from the
    // bottom-left corner, and z is the signed depth along the view axis. Behind the camera the
    // division by a negative depth flips the sides, which is why a point on the right lands at x =
    // 0.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {960, 540, 10}},
        {"top edge", {0, half, 10}, {960, 1080, 10}},
        {"right edge", {half * 16 / 9, 0, 10}, {1920, 540, 10}},
        {"bottom-left corner", {-half * 16 / 9, -half, 10}, {0, 0, 10}},
        {"behind, on the axis", {0, 0, -10}, {960, 540, -10}},
        {"behind and to the right comes out mirrored", {half * 16 / 9, 0, -10}, {0, 540, -10}},
    };
    for (const Case& c : cases)
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f, c.what);
}

TEST_F(CameraTest, ProjectionFollowsTheCameraPoseAndTheScreenSize) {
    cam->transform()->SetPosition({5, 2, 0});
    cam->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    // Depth is measured from the camera, not the origin: 25 - 5 = 20. Sharing the height of 2 puts
    // the point at the centre.
    ExpectNear(cam->WorldToScreenPoint({25, 2, 0}), {960, 540, 20}, 0.05f, "ahead on +x");
    ExpectNear(cam->WorldToViewportPoint({25, 2, 0}), {0.5f, 0.5f, 20}, 1e-4f, "viewport");
    EXPECT_GT(cam->WorldToScreenPoint({25, 2, -3}).x, 960.0f) << "-z is to the right when facing +x";

    Screen::SetResolution(800, 600);
    // The same camera follows the new size without being told: the centre moves to half of 800 by
    // 600, and the depth stays.
    ExpectNear(cam->WorldToScreenPoint({25, 2, 0}), {400, 300, 20}, 0.05f, "smaller screen");
}

TEST_F(CameraTest, ScreenToWorldPointAndRaysInvertTheProjection) {
    cam->transform()->SetPosition({1, 3, -4});
    cam->transform()->SetRotation(Quaternion::Euler(20, -35, 0));
    // These points lie in front of the turned camera, which the ray check needs: a ray runs
    // forward and would not head for a point behind.
    const Vector3 points[] = {{0, 0, 5}, {3, 4, 12}, {-7, 1, 30}};
    for (const Vector3& p : points) {
        Vector3 screen = cam->WorldToScreenPoint(p);
        // The round trip works because the screen point keeps the depth in z; x and y alone would
        // fix only a line.
        ExpectNear(cam->ScreenToWorldPoint(screen), p, 1e-3f, "round trip");
        Ray ray = cam->ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // Measured from the ray's own origin, which sits on the near plane and not at the camera's
        // position.
        Vector3 towards = (p - ray.origin).normalized();
        ExpectNear(ray.direction, towards, 1e-4f, "ray passes through the point");
    }
    Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, cam->transform()->forward(), 1e-5f, "centre ray looks forward");
    // 0.3 is the near clip distance of a camera that has not been configured.
    ExpectNear(centre.origin, cam->transform()->position() + cam->transform()->forward() * 0.3f, 1e-4f,
               "starts on the near plane");
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    auto* second = GameObject::Create("Other");
    second->SetTag("MainCamera");
    Camera* other = second->AddComponent<Camera>();
    auto* untagged = GameObject::Create("Minimap")->AddComponent<Camera>();

    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other);
    second->SetActive(false);
    // One camera is disabled, one sits on an inactive object and the third has no tag, so no
    // candidate is left. The third still appears in allCameras, which ignores tags.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});

    Object::Destroy(untagged->gameObject());
    // The list is read only after a frame, which gives the destruction time to take effect.
    Frame();
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, LayerCullDistancesFallBackToTheFarPlane) {
    // Starts as all zeros, and a zero entry means the layer has no distance of its own.
    std::array<float, 32> distances{};
    distances[20] = 120;
    distances[26] = 400;
    cam->SetLayerCullDistances(distances);
    cam->SetFarClipPlane(250);
    EXPECT_FLOAT_EQ(cam->CullDistanceForLayer(20), 120);
    // An own distance is returned as set, even beyond the far plane at 250.
    EXPECT_FLOAT_EQ(cam->CullDistanceForLayer(26), 400);
    EXPECT_FLOAT_EQ(cam->CullDistanceForLayer(0), 250);
    // Layer 40 is outside the 32 entries and gets the far plane instead of an out-of-range read.
    EXPECT_FLOAT_EQ(cam->CullDistanceForLayer(40), 250);
}

TEST_F(CameraTest, ScreenSizeIsResetWithTheRuntimeAndRefusesNonsense) {
    Screen::SetResolution(0, 600);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_TRUE(log.ContainsFragment("Screen.SetResolution: refused"));
    // A valid change first, so that the reset has something to undo.
    Screen::SetResolution(1280, 720);
    Runtime::Reset();
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
}

}  // namespace
