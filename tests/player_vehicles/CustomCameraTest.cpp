/*
 * Runs an orbit camera through frames, drags, collisions and occlusion checks, then reads back
 * where its rig stands and what field of view its camera reaches. The fixture builds the rig and a
 * car but assigns no target, so a test that wants following or easing has to call AssignPlayerCar
 * first. Input calls such as OnDrag and Collision change the camera's state at once, while
 * position and field of view catch up as Frame or Advance steps time. How long a test has waited
 * matters, because the follow snaps in its first second and is damped afterwards. The drag and hit
 * tables reuse the same rig through derived fixtures.
 */
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/PointerEventData.h"
#include "player_vehicles/CustomCamera.h"
#include "tests/support/GameTest.h"

// The orbit camera on a rig (Rig > Pivot > Camera) behind a car standing at the origin facing +z.

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The component sits on the rig and not on the camera object, so hiding the camera leaves the
// component itself running.
class OrbitCamera : public GameTest {
protected:
    OrbitCamera() {
        rig = GameObject::Create("Rig");
        GameObject* pivot = GameObject::Create("Pivot", rig->transform());
        cameraObject = GameObject::Create("Camera", pivot->transform());
        camera = cameraObject->AddComponent<engine::Camera>();
        // Added once the pivot and camera exist beneath the rig; the first test checks that
        // thisCam refers to that camera.
        cam = rig->AddComponent<game::CustomCamera>();
        cam->pivot = pivot->transform();
        car = GameObject::Create("Car");
    }
    Vector3 rigAt() const { return rig->transform()->position(); }
    /// The rig's heading seen from the car: where it stands, flattened, as a unit vector.
    Vector3 FromCar() const {
        Vector3 d = rigAt() - car->transform()->position();
        // Height is dropped before normalising so that only the bearing counts: an offset of (0,
        // 2, -6) becomes (0, 0, -1), straight behind a car facing +z.
        d.y = 0.0f;
        return d.normalized();
    }
    // Builds a collision with exactly one contact, setting only the two values these tests vary:
    // the relative velocity and the contact normal.
    static engine::Collision Hit(const Vector3& velocity, const Vector3& normal) {
        engine::Collision c;
        c.relativeVelocity = velocity;
        engine::ContactPoint point;
        point.normal = normal;
        c.contacts.push_back(point);
        return c;
    }

    GameObject* rig = nullptr;
    GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    game::CustomCamera* cam = nullptr;
    GameObject* car = nullptr;
};

TEST_F(OrbitCamera, WithoutATargetTheRigStaysAndOnlyTheCameraShowsOrHides) {
    ASSERT_EQ(cam->thisCam.Get(), camera) << "the camera under the pivot";
    rig->transform()->SetPosition({3.0f, 4.0f, 5.0f});
    const float fov = camera->fieldOfView();
    // Asks for a wider view, so an unchanged field of view after a second shows that the easing
    // itself waits for a target.
    cam->SetSprintFOV(true);
    Advance(1.0f);
    EXPECT_EQ(rigAt(), Vector3(3.0f, 4.0f, 5.0f));
    EXPECT_EQ(camera->fieldOfView(), fov) << "nothing eases without a target";
    cam->ToggleCamera(false);
    Frame();
    EXPECT_FALSE(cameraObject->activeSelf());
    EXPECT_TRUE(rig->activeSelf()) << "the rig itself runs on";
    cam->ToggleCamera(true);
    Frame();
    EXPECT_TRUE(cameraObject->activeSelf());
}

TEST_F(OrbitCamera, ItSitsBehindAndAboveTheTargetOrInFrontOfIt) {
    for (int direction : {-1, 1}) {
        SCOPED_TRACE(direction);
        cam->direction = direction;
        cam->AssignPlayerCar(car);
        // One frame per direction is enough because the whole loop lasts two frames, well inside
        // the second in which the follow snaps.
        Frame();
        // The car faces +z, so direction -1 expects the rig near z = -6 and direction 1 near z =
        // +6. Multiplying look.z by side lets one check cover both: from z = -6 the rig looks
        // along +z, and the product is negative.
        const float side = direction == 1 ? 1.0f : -1.0f;
        EXPECT_NEAR(rigAt().z, side * 6.0f, 0.3f);
        EXPECT_GT(rigAt().y, 2.0f) << "above";
        EXPECT_NEAR(rigAt().x, 0.0f, 1e-3f);
        const Vector3 look = rig->transform()->forward();
        EXPECT_LT(look.z * side, 0.0f) << "facing the target";
        EXPECT_LT(look.y, 0.0f) << "pitched down at it";
    }
}

TEST_F(OrbitCamera, TheFollowSnapsDuringTheFirstSecondAndIsDampedAfter) {
    cam->AssignPlayerCar(car);
    // Half a second keeps the next turn inside the snapping period, so a single frame must bring
    // the rig fully round.
    Advance(0.5f);
    car->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // now facing +x
    Frame();
    EXPECT_NEAR(FromCar().x, -1.0f, 1e-3f) << "at once behind the new heading";

    // Brings the time since the assignment past 1.5 seconds, so the next turn meets the damped
    // follow.
    Advance(1.0f);
    car->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));  // now facing -z
    Frame();
    // The goal is now bearing (0, 0, 1), but the rig starts from (-1, 0, 0). After one damped
    // frame z must still be small and x still close to -1.
    EXPECT_LT(FromCar().z, 0.5f) << "only a little way round after one frame";
    EXPECT_LT(FromCar().x, -0.8f);
    Advance(3.0f);
    EXPECT_NEAR(FromCar().z, 1.0f, 1e-2f) << "behind it again";
}

// One drag and the angles it must leave: dx and dy are the pointer movement, orbitX the resulting
// yaw and orbitY the resulting pitch.
struct DragCase {
    const char* name;
    float dx, dy;
    float orbitX, orbitY;
};

class OrbitDrag : public OrbitCamera, public testing::WithParamInterface<DragCase> {};

TEST_P(OrbitDrag, PitchStopsAtItsLimitsAndYawWrapsBy360) {
    const DragCase c = GetParam();
    cam->AssignPlayerCar(car);
    Frame();
    cam->OnDrag({{}, {c.dx, c.dy}});
    Frame();
    // A dx of 7400 is 370 degrees and wraps to 10, while -7400 wraps to -10, so wrapping keeps the
    // sign. A dy of -2000 would be 100 degrees of pitch and stops at 80.
    EXPECT_FLOAT_EQ(cam->orbitX, c.orbitX);
    EXPECT_FLOAT_EQ(cam->orbitY, c.orbitY);
    EXPECT_FLOAT_EQ(cam->orbitResetTimer, 2.0f) << "restarted by the change";
    Advance(0.5f);
    EXPECT_NEAR(cam->orbitResetTimer, 1.5f, 0.02f);
}

// A drag moves yaw by dx / 20 and pitch by -dy / 20 degrees.
INSTANTIATE_TEST_SUITE_P(Drags, OrbitDrag,
                         testing::Values(DragCase{"UpPastTheTop", 0.0f, -2000.0f, 0.0f, 80.0f},
                                         DragCase{"DownPastTheBottom", 0.0f, 1000.0f, 0.0f, -20.0f},
                                         DragCase{"WithinLimits", 200.0f, -400.0f, 10.0f, 20.0f},
                                         DragCase{"YawPast360", 7400.0f, 0.0f, 10.0f, 0.0f},
                                         DragCase{"YawPastMinus360", -7400.0f, 0.0f, -10.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitCamera, DraggingSwingsTheRigRoundTheTarget) {
    cam->AssignPlayerCar(car);
    Advance(1.5f);
    cam->OnDrag({{}, {1800.0f, 0.0f}});  // 90 degrees of yaw
    // The follow is damped by this time, so the swing needs a while to settle within the 0.02
    // tolerance.
    Advance(2.0f);
    EXPECT_NEAR(FromCar().x, -1.0f, 0.02f) << "swung a quarter round, to the car's left";
}

// One impact and the dip it must cause. A fovDrop of 0 also selects the branch that expects the
// camera's hit state to be untouched.
struct HitCase {
    const char* name;
    Vector3 velocity;
    Vector3 normal;
    bool rendering;
    float fovDrop;  // 0: nothing happens
};

class OrbitHit : public OrbitCamera, public testing::WithParamInterface<HitCase> {};

TEST_P(OrbitHit, AHardSideHitDipsTheFieldOfViewByTheImpactSpeedAtMost15) {
    const HitCase c = GetParam();
    // No frame runs between the toggle and the hit, so a switched-off camera has to ignore the
    // impact immediately.
    cam->ToggleCamera(c.rendering);
    cam->Collision(Hit(c.velocity, c.normal));
    // Read after the hit but before any frame, so it is still the undipped view: the hit moves
    // targetFieldOfView, and the camera eases towards it later.
    const float before = camera->fieldOfView();
    if (c.fovDrop == 0.0f) {
        EXPECT_FLOAT_EQ(cam->targetFieldOfView, 60.0f);
        EXPECT_FLOAT_EQ(cam->index, 0.0f);
        EXPECT_EQ(cam->collisionRot, Quaternion::identity());
        return;
    }
    EXPECT_FLOAT_EQ(cam->targetFieldOfView, before - c.fovDrop);
    EXPECT_GT(cam->index, 0.0f);
    EXPECT_LE(cam->index, 10.0f);
    EXPECT_NE(cam->collisionPos, Vector3::zero());
    // The dip eases in only while there is a target, so the car is assigned before time is
    // advanced.
    cam->AssignPlayerCar(car);
    Advance(2.0f);
    EXPECT_NEAR(camera->fieldOfView(), before - c.fovDrop, 0.01f) << "the camera eases to the dip and stays";
    EXPECT_LT(cam->index, 0.01f) << "the hit strength decays";
}

// A sideways normal, so only the x part of a velocity counts as impact. For (3, 0, 30) that part
// is 3, below the threshold of 5, and nothing happens despite the high overall speed.
const Vector3 kSide{1.0f, 0.0f, 0.0f};
INSTANTIATE_TEST_SUITE_P(
    Hits, OrbitHit,
    testing::Values(HitCase{"JustTooSoft", {4.9f, 0.0f, 0.0f}, kSide, true, 0.0f},
                    HitCase{"JustHardEnough", {5.0f, 0.0f, 0.0f}, kSide, true, 5.0f},
                    HitCase{"HardCappedAt15", {30.0f, 0.0f, 0.0f}, kSide, true, 15.0f},
                    HitCase{"GlancingAlongTheNormal", {3.0f, 0.0f, 30.0f}, kSide, true, 0.0f},
                    HitCase{"FromBelowOnly", {0.0f, 30.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}, true, 0.0f},
                    HitCase{"CameraOff", {30.0f, 0.0f, 0.0f}, kSide, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitCamera, ACollisionWithoutContactsIsIgnored) {
    // The contact list stays empty while the speed is far above the threshold, so the missing
    // contacts alone must stop the dip.
    engine::Collision exit;
    exit.relativeVelocity = {30.0f, 0.0f, 0.0f};
    cam->Collision(exit);
    EXPECT_FLOAT_EQ(cam->targetFieldOfView, 60.0f);
}

TEST_F(OrbitCamera, SprintWidensAndAResetBringsBackTheWalkingViewUnorbited) {
    cam->AssignPlayerCar(car);
    cam->SetSprintFOV(true);
    Advance(2.0f);
    EXPECT_NEAR(camera->fieldOfView(), 80.0f, 0.01f);

    // From here each value the reset must restore is moved away from its resting state; this drag
    // alone gives 30 degrees of yaw and 30 of pitch.
    cam->OnDrag({{}, {600.0f, -600.0f}});
    cam->TPSTiltAngle = 10.0f;
    // At speed 20 the dip is capped at 15, which would take the sprint view of 80 down to 65 if
    // the reset did not discard it.
    cam->Collision(Hit({20.0f, 0.0f, 0.0f}, kSide));
    cam->pivot->SetLocalPosition({1.0f, 1.0f, 1.0f});
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    camera->SetOrthographic(true);
    cam->ResetCamera();
    EXPECT_FLOAT_EQ(cam->orbitX, 0.0f);
    EXPECT_FLOAT_EQ(cam->orbitY, 0.0f);
    EXPECT_FLOAT_EQ(cam->TPSTiltAngle, 0.0f);
    EXPECT_EQ(cam->pivot->localPosition(), Vector3::zero());
    EXPECT_EQ(cameraObject->transform()->localPosition(), Vector3::zero());
    EXPECT_FALSE(camera->orthographic());
    // Orbit, tilt and offsets were checked without a frame, but the field of view still has to
    // ease. Sprint was never switched off by hand, so reaching 50 instead of 80 shows that the
    // reset ends it too.
    Advance(2.0f);
    EXPECT_NEAR(camera->fieldOfView(), 50.0f, 0.01f) << "the walking view, the dip forgotten";
}

TEST_F(OrbitCamera, AWallBetweenTargetAndRigPullsTheRigInFrontOfItButTheTargetsOwnPartsDoNot) {
    cam->AssignPlayerCar(car);
    Frame();
    auto box = [](GameObject* go) {
        auto* b = go->AddComponent<engine::BoxCollider>();
        // Wide and tall enough to cross the line from the car to the rig, and 0.2 thick, so each
        // face lies 0.1 from the centre.
        b->SetSize({4.0f, 6.0f, 0.2f});
        return b;
    };
    GameObject* spoiler = GameObject::Create("Spoiler", car->transform());
    spoiler->transform()->SetLocalPosition({0.0f, 1.0f, -2.0f});
    box(spoiler);
    GameObject* mist = GameObject::Create("Mist");
    mist->transform()->SetPosition({0.0f, 1.0f, -2.5f});
    box(mist)->SetIsTrigger(true);
    // The ray starts one metre above the car's origin, level with the centres of all three boxes.
    const Vector3 from{0.0f, 1.0f, 0.0f};
    const Vector3 placed = rigAt();
    cam->OccludeRay(from);
    EXPECT_EQ(rigAt(), placed) << "its own spoiler and a trigger do not block the view";

    engine::Object::Destroy(spoiler);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0.0f, 1.0f, -3.0f});
    box(wall);
    Frame();
    cam->LateUpdate();  // back where the follow put it, then the occlusion check as a scene would call it
    cam->OccludeRay(from);
    // The wall's near face is at -3 + 0.1 = -2.9, and 0.2 in front of that is -2.7. The mist is
    // still there and nearer the car; had it blocked the ray, the rig would stand near -2.2.
    EXPECT_NEAR(rigAt().z, -2.7f, 0.05f) << "0.2 m in front of the wall's face";
}

TEST_F(OrbitCamera, TheTargetCanBeThePlayerAndCanBeDropped) {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* holder = GameObject::Create("Holder");
    // Gives the rig a parent so that the check after RemoveTarget can show the rig being detached
    // from it.
    rig->transform()->SetParent(holder->transform());
    // With no argument the camera takes the object tagged Player, which stands at x = 10 here.
    cam->AssignPlayerCar();
    Frame();
    EXPECT_NEAR(rigAt().x, 10.0f, 1e-3f);
    cam->RemoveTarget();
    EXPECT_EQ(rig->transform()->parent(), nullptr);
    const Vector3 left = rigAt();
    player->transform()->SetPosition({30.0f, 0.0f, 0.0f});
    Advance(1.0f);
    EXPECT_EQ(rigAt(), left);

    cam->AssignPlayerCar(player);
    // Deactivated before any frame runs, so the rig never gets a chance to move to the player, who
    // now stands at x = 30.
    player->SetActive(false);
    Advance(1.0f);
    EXPECT_EQ(rigAt(), left) << "an inactive target is not followed";
}

}  // namespace
