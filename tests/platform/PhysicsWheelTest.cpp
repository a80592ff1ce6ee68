#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "tests/platform/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsWheelTest : public GameTest {
protected:
    // A 1000 kg chassis 2 m wide and 4 m long with a wheel at each corner, above flat ground.
    void BuildCar(float height = 1.2f) {
        Box("ground", {0, -0.5f, 0}, {200, 1, 200});
        car_ = GameObject::Create("car");
        car_->transform()->SetPosition({0, height, 0});
        car_->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 4});
        body_ = car_->AddComponent<Rigidbody>();
        body_->SetMass(1000);
        const Vector3 corners[] = {{-0.9f, 0, 1.5f}, {0.9f, 0, 1.5f}, {-0.9f, 0, -1.5f}, {0.9f, 0, -1.5f}};
        for (const Vector3& c : corners) {
            GameObject* w = GameObject::Create("wheel", car_->transform());
            w->transform()->SetLocalPosition(c);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->SetRadius(0.4f);
            wheels_.push_back(wheel);
        }
    }
    bool AllGrounded() const {
        for (WheelCollider* w : wheels_) {
            if (!w->isGrounded()) {
                return false;
            }
        }
        return true;
    }

    GameObject* car_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::vector<WheelCollider*> wheels_;
};

TEST_F(PhysicsWheelTest, WheelsCarryTheBodyOnTheirSuspensionAndReportGrounded) {
    BuildCar();
    EXPECT_FALSE(AllGrounded()) << "before any step";
    Advance(3.0f);
    EXPECT_TRUE(AllGrounded());
    // 2452 N per wheel on 35000 N/m: about 7 cm of a 30 cm travel, so the chassis floats at
    // ground + (0.3 + 0.4 - 0.07) and its underside stays well clear of the ground.
    float y = car_->transform()->position().y;
    EXPECT_NEAR(y, 0.63f, 0.02f);
    EXPECT_LT(body_->velocity().magnitude(), 0.01f);
    EXPECT_LT(Quaternion::Angle(car_->transform()->rotation(), Quaternion::identity()), 0.5f);
    WheelHit hit;
    ASSERT_TRUE(wheels_[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->name(), "ground");
    EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 50.0f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    Vector3 p;
    Quaternion q;
    wheels_[0]->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.4f, 0.02f) << "the wheel's centre sits one radius above the ground";
    EXPECT_NEAR(wheels_[0]->sprungMass(), 250.0f, 1e-3f);
}

TEST_F(PhysicsWheelTest, MotorTorqueDrivesSteeringTurnsAndBrakesStop) {
    BuildCar();
    Advance(1.0f);
    for (WheelCollider* w : wheels_) {
        w->SetMotorTorque(600);
    }
    Advance(2.0f);
    float z = car_->transform()->position().z;
    EXPECT_GT(z, 1.0f);
    EXPECT_GT(body_->velocity().z, 1.0f);
    EXPECT_NEAR(body_->velocity().x, 0.0f, 0.05f) << "straight ahead";
    // Rolling without slip: rpm matches the ground speed.
    float rolling = body_->velocity().z / 0.4f * 60.0f / 6.2831853f;
    EXPECT_NEAR(wheels_[0]->rpm(), rolling, rolling * 0.05f);

    wheels_[0]->SetSteerAngle(20);
    wheels_[1]->SetSteerAngle(20);
    Advance(1.5f);
    EXPECT_GT(car_->transform()->eulerAngles().y, 5.0f) << "turned right";
    EXPECT_LT(car_->transform()->eulerAngles().y, 180.0f);
    EXPECT_GT(car_->transform()->position().x, 0.1f);

    for (WheelCollider* w : wheels_) {
        w->SetMotorTorque(0);
        w->SetSteerAngle(0);
        w->SetBrakeTorque(3000);
    }
    Advance(3.0f);
    EXPECT_LT(body_->velocity().magnitude(), 0.05f);
    EXPECT_TRUE(AllGrounded());
}

TEST_F(PhysicsWheelTest, AWheelOffTheGroundSpinsFreelyAndHangsAtFullTravel) {
    BuildCar(20.0f);
    body_->SetIsKinematic(true);
    wheels_[0]->SetMotorTorque(50);
    Advance(0.5f);
    EXPECT_FALSE(wheels_[0]->isGrounded());
    EXPECT_GT(wheels_[0]->rpm(), 10.0f);
    WheelHit hit;
    EXPECT_FALSE(wheels_[0]->GetGroundHit(hit));
    Vector3 p;
    Quaternion q;
    wheels_[0]->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 20.0f - 0.3f, 1e-4f);
    EXPECT_NEAR(car_->transform()->position().y, 20.0f, 1e-6f);
    // A wheel that is switched off does nothing.
    wheels_[1]->SetEnabled(false);
    wheels_[1]->SetMotorTorque(50);
    Advance(0.5f);
    EXPECT_EQ(wheels_[1]->rpm(), 0.0f);
}

// A parked car falls asleep on its wheels and keeps reporting its ground; it wakes when driven,
// and when its ground is taken away.
TEST_F(PhysicsWheelTest, AParkedCarSleepsOnItsWheelsAndWakesWhenDrivenOrLeftWithoutGround) {
    for (bool drive : {true, false}) {
        SCOPED_TRACE(drive ? "driven" : "ground removed");
        engine::Runtime::Reset();
        wheels_.clear();
        BuildCar();
        Advance(6.0f);
        ASSERT_TRUE(body_->IsSleeping()) << "settled on its suspension";
        const float parkedY = car_->transform()->position().y;
        Advance(1.0f);
        EXPECT_TRUE(AllGrounded());
        WheelHit hit;
        ASSERT_TRUE(wheels_[0]->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 50.0f);
        EXPECT_EQ(car_->transform()->position().y, parkedY);
        if (drive) {
            for (WheelCollider* w : wheels_)
                w->SetMotorTorque(600);
            Advance(1.0f);
            EXPECT_FALSE(body_->IsSleeping());
            EXPECT_GT(car_->transform()->position().z, 0.3f);
            EXPECT_NEAR(car_->transform()->position().y, parkedY, 0.05f) << "still on its wheels";
        } else {
            Object::Destroy(GameObject::Find("ground"));
            Advance(1.0f);
            EXPECT_FALSE(AllGrounded());
            EXPECT_LT(car_->transform()->position().y, parkedY - 1.0f) << "it fell";
        }
    }
}

// A parked car held by code (kinematic) keeps its wheels' ground while it stands, and its wheels
// look again once it is moved or what they stand on goes.
TEST_F(PhysicsWheelTest, AParkedKinematicCarsWheelsFollowItsMovesAndTheirGround) {
    BuildCar(0.63f);
    body_->SetIsKinematic(true);
    Advance(1.0f);
    EXPECT_TRUE(AllGrounded());
    Box("kerb", {30, 0, 0}, {10, 1, 10});  // 0.5 m higher than the ground
    car_->transform()->SetPosition({30, 0.63f, 0});
    Advance(0.5f);
    WheelHit hit;
    ASSERT_TRUE(wheels_[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->name(), "kerb");
    EXPECT_GT(hit.force, 5000.0f) << "pressed up by the higher ground";
    Object::Destroy(GameObject::Find("kerb"));
    Advance(0.5f);
    ASSERT_TRUE(wheels_[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->name(), "ground");
    EXPECT_LT(hit.force, 5000.0f);
    // Its centre raised out of reach of the ground: the wheel looks again and hangs free.
    wheels_[0]->SetCenter({0, 0.3f, 0});
    Advance(0.1f);
    EXPECT_FALSE(wheels_[0]->isGrounded());
    EXPECT_TRUE(wheels_[1]->isGrounded());
}

}  // namespace
