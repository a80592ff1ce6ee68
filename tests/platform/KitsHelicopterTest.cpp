/*
 * Flies a hovering helicopter with a fuel tank and guns and checks that fuel keeps the motor
 * running and that rounds are launched under the right conditions. The tank holds a pointer to the
 * controller and switches its motor off when it runs dry. The guns create rounds from a registered
 * prefab at a muzzle on the helicopter and report the latest one, which the tests compare to tell
 * whether a call launched anything.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/HelicopterController.h"
#include "platform/kits/HelicopterFuel.h"
#include "platform/kits/HelicopterGunController.h"
#include "platform/kits/HelicopterProjectile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/PhysicsTestSupport.h"

// The helicopter-flight package's fuel tank and gun controller.

namespace {

using namespace engine;

/// A hovering helicopter 10 m up, facing +z, with its tank and guns, all switched on.
class HelicopterKit : public GameTest {
protected:
    HelicopterKit() {
        physics_test::Box("ground", {0, -0.5f, 0}, {200, 1, 200});
        heli_ = GameObject::Create("Heli");
        heli_->SetActive(false);
        heli_->transform()->SetPosition({0, 10, 0});
        heli_->AddComponent<Rigidbody>()->SetMass(1500.0f);
        heli_->AddComponent<BoxCollider>()->SetSize({2, 2, 6});
        controller_ = heli_->AddComponent<kits::HelicopterController>();
        fuel_ = heli_->AddComponent<kits::HelicopterFuel>();
        fuel_->controller = controller_;
        guns_ = heli_->AddComponent<kits::HelicopterGunController>();
        GameObject* muzzle = GameObject::Create("Muzzle", heli_->transform());
        muzzle->transform()->SetLocalPosition({0, 0, 2});
        guns_->gunMuzzles = {muzzle->transform()};
        guns_->missileLaunchers = {muzzle->transform()};
        // The builder gives the round a body without gravity, so it flies straight and its
        // direction can be compared with the aim. The same round serves as bullet and missile.
        Resources::Register("TestRound", [](GameObject& root) {
            auto* body = root.AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            root.AddComponent<SphereCollider>()->SetRadius(0.1f);
            root.AddComponent<kits::HelicopterProjectile>()->speed = 100.0f;
        });
        guns_->bulletPrefab = Resources::Load("TestRound");
        guns_->missilePrefab = Resources::Load("TestRound");
        heli_->SetActive(true);
    }
    GameObject* heli_ = nullptr;
    kits::HelicopterController* controller_ = nullptr;
    kits::HelicopterFuel* fuel_ = nullptr;
    kits::HelicopterGunController* guns_ = nullptr;
};

TEST_F(HelicopterKit, TheTankBurnsWhileTheMotorRunsAndAnEmptyOneStopsItAtExactlyZero) {
    fuel_->burnRate = 10.0f;
    Advance(1.0f);
    EXPECT_NEAR(fuel_->CurrentFuel, 90.0f, 0.5f);
    EXPECT_GT(heli_->transform()->position().y, 9.5f) << "the motor holds it up";

    fuel_->SetEnabled(false);
    Advance(1.0f);
    EXPECT_NEAR(fuel_->CurrentFuel, 90.0f, 0.5f) << "a tank switched off burns nothing";

    fuel_->SetEnabled(true);
    // At 10 units a second the remaining 90 last about 9 s, which leaves about 3 s to fall. A free
    // fall from 10 m takes about 1.4 s.
    Advance(12.0f);
    EXPECT_EQ(fuel_->CurrentFuel, 0.0f);
    EXPECT_FALSE(controller_->motorOn);
    EXPECT_LT(heli_->transform()->position().y, 2.0f) << "with the motor off it drops";
}

TEST_F(HelicopterKit, TheGunsArePacedCountTheirMissilesAndFireOnlyWhileOn) {
    guns_->FireMachineGun();
    const Ref<GameObject> first = guns_->lastLaunched();
    ASSERT_TRUE(first);
    guns_->FireMachineGun();
    EXPECT_EQ(guns_->lastLaunched(), first.Get()) << "paced: no second round in the same instant";
    Advance(guns_->fireInterval + 0.02f);
    guns_->FireMachineGun();
    EXPECT_NE(guns_->lastLaunched(), first.Get());

    guns_->missiles = 1;
    guns_->FireMissile();
    EXPECT_EQ(guns_->missiles, 0);
    const GameObject* missile = guns_->lastLaunched();
    // Waiting past the missile interval rules out pacing, so the empty count is what stops the
    // second launch.
    Advance(guns_->missileInterval + 0.1f);
    guns_->FireMissile();
    EXPECT_EQ(guns_->lastLaunched(), missile) << "none left";

    guns_->SetEnabled(false);
    Advance(1.0f);
    const GameObject* before = guns_->lastLaunched();
    guns_->FireMachineGun();
    EXPECT_EQ(guns_->lastLaunched(), before);
}

TEST_F(HelicopterKit, RoundsLeaveThroughTheHelicopterTowardTheAimPoint) {
    // The muzzle sits 2 m ahead of the centre, inside a hull that reaches 3 m forward, so the
    // round has to leave through its own helicopter.
    guns_->AimAt({0, 0, 30});
    guns_->FireMachineGun();
    const Ref<GameObject> round = guns_->lastLaunched();
    ASSERT_TRUE(round);
    const Vector3 start = round->transform()->position();
    Advance(0.1f);
    ASSERT_TRUE(round);
    const Vector3 way = round->transform()->position() - start;
    EXPECT_GT(way.magnitude(), 5.0f) << "not held back by the hull it starts in";
    // A dot product of 0.99 allows about 8 degrees. The aim point lies about 20 degrees below
    // straight ahead, so a round that ignored it and flew level would fail.
    EXPECT_GT(Vector3::Dot(way.normalized(), (Vector3(0, 0, 30) - start).normalized()), 0.99f);
}

}  // namespace
