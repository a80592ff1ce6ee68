/*
 * Tests helicopter parts in isolation, on objects built by hand instead of a loaded scene. The
 * projectile tests fire a shot at a box and read the target's health and whether the shot still
 * exists. The set-up test calls activeheli() on a hand-wired system, and the pilot test calls
 * OnAnimatorIK() directly and reads the goals and weights back from the animator. Objects whose
 * scripts need their fields at wake-up are created inactive, filled in, and only then switched on.
 */
#include <string>

#include "platform/engine/Cursor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/Health.h"
#include "platform/kits/HelicopterGameCanvas.h"
#include "platform/kits/HelicopterProjectile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player_vehicles/BulletScript.h"
#include "player_vehicles/DriverAnimation.h"
#include "player_vehicles/HelicopterSystemManager.h"
#include "player_vehicles/MissileScript.h"
#include "tests/platform/PhysicsTestSupport.h"

// The helicopter's rounds and missiles, its control and camera set-up and the pilot's hands and feet.

namespace {

using namespace engine;

/// A round or missile fired along +z from the origin at a target 20 m ahead.
class HeliProjectiles : public GameTest {
protected:
    // Sets health_ only when health is asked for, so the tests may read health_ only for such a
    // target.
    GameObject* Target(const std::string& tag, bool withHealth) {
        GameObject* target = physics_test::Box("Target", {0, 0, 20}, {4, 4, 1});
        target->SetTag(tag);
        if (withHealth)
            health_ = target->AddComponent<kits::Health>();
        return target;
    }
    template <typename Script>
    GameObject* Launch(float speed) {
        GameObject* shot = GameObject::Create("Shot");
        // Kept inactive so that the caller can still set fields, such as the enemy flag, before
        // the scripts wake. The shot does not fly until the caller activates it.
        shot->SetActive(false);
        auto* body = shot->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        // At 150 m/s a 0.02 s step covers 3 m, more than the target's depth, so plain per-step
        // overlap checks could jump over it.
        body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        shot->AddComponent<SphereCollider>()->SetRadius(0.2f);
        auto* flight = shot->AddComponent<kits::HelicopterProjectile>();
        flight->speed = speed;
        // Far longer than the 0.6 s the tests run, so a shot that is gone by then was spent by a
        // hit and did not run out of time.
        flight->lifetime = 5.0f;
        script_ = shot->AddComponent<Script>();
        return shot;
    }
    Ref<kits::Health> health_;
    Ref<MonoBehaviour> script_;
};

TEST_F(HeliProjectiles, RoundsAndPlayerMissilesDamageWhatHasHealthAndFlyThroughWhatHasNot) {
    const struct {
        const char* name;
        bool missile, targetHealth;
        float damage;
        bool spent;
    } cases[] = {
        {"round on a man", false, true, game::BulletScript::kDamage, true},
        {"round on a wall", false, false, 0.0f, false},
        {"missile on a man", true, true, game::MissileScript::kDamage, true},
        {"missile on a wall", true, false, 0.0f, false},
    };
    for (const auto& c : cases) {
        GameObject* target = Target("Untagged", c.targetHealth);
        Ref<GameObject> shot =
            c.missile ? Launch<game::MissileScript>(60.0f) : Launch<game::BulletScript>(150.0f);
        shot->SetActive(true);
        // Enough for both speeds to pass the target at 20 m: 60 m/s covers 36 m and 150 m/s covers
        // 90 m.
        Advance(0.6f);
        if (c.targetHealth) {
            EXPECT_FLOAT_EQ(health_->HealthValue(), 100.0f - c.damage) << c.name;
        }
        // The Ref turns false once its object is destroyed, which is how a spent shot is told from
        // one still flying.
        EXPECT_EQ(!shot, c.spent) << c.name;
        if (shot) {
            EXPECT_GT(shot->transform()->position().z, 21.0f) << c.name << ": on through the wall";
        }
        // The next row puts its target in the same place, so this one and a surviving shot must go
        // first. The frame lets the destruction take effect.
        Object::Destroy(target);
        if (shot)
            Object::Destroy(shot.Get());
        Frame();
    }
}

TEST_F(HeliProjectiles, AnEnemyMissileBurstsOnTheHelicopterWithoutHarmingItAndIgnoresOthers) {
    // An empty builder is enough, as only the presence of a spawned blast is checked.
    Resources::Register("TestBlast", [](GameObject&) {});
    for (const char* tag : {"Helicopter", "Enemy"}) {
        const bool bursts = std::string(tag) == "Helicopter";
        // Both targets carry health, so the full 100 below shows that the missile did no damage,
        // not that there was nothing to damage.
        GameObject* target = Target(tag, true);
        Ref<GameObject> shot = Launch<game::MissileScript>(60.0f);
        auto* missile = shot->GetComponent<game::MissileScript>();
        missile->isEnemyMissile = true;
        missile->explosionPrefab = Resources::Load("TestBlast");
        GameObject* trail = GameObject::Create("Trail", shot->transform());
        // The trail starts as a child of the missile and would be destroyed with it. It can be
        // read after the burst only because the missile lets go of it first.
        missile->particle_following = trail->transform();
        shot->SetActive(true);
        Advance(0.6f);
        EXPECT_FLOAT_EQ(health_->HealthValue(), 100.0f) << tag;
        EXPECT_EQ(!shot, bursts) << tag;
        GameObject* blast = nullptr;
        for (GameObject* go : GameObject::All()) {
            // Matches on the start of the name, since a spawned copy may carry a suffix after the
            // prefab's name.
            if (go->name().rfind("TestBlast", 0) == 0)
                blast = go;
        }
        EXPECT_EQ(blast != nullptr, bursts) << tag;
        if (bursts) {
            EXPECT_EQ(trail->transform()->parent(), nullptr) << "the trail lingers";
        }
        // A blast left over from the "Helicopter" row would be found again in the "Enemy" row,
        // where none is expected.
        if (blast)
            Object::Destroy(blast);
        Object::Destroy(target);
        if (shot)
            Object::Destroy(shot.Get());
        Frame();
    }
}

class HeliSetUp : public GameTest {};

TEST_F(HeliSetUp, ControlsAndCameraFollowTheControllerAndCameraType) {
    using M = game::HelicopterSystemManager;
    const struct {
        M::ControllerType controls;
        M::CameraType camera;
        bool canvas, cursorShown, fps, tps;
        float cockpitY;
    } cases[] = {
        {M::ControllerType::Mobile, M::CameraType::Outdoor_TPS, true, true, false, true, 150.0f},
        {M::ControllerType::KeyboardMouse, M::CameraType::Interior_FPS, false, false, true, false, -50.0f},
    };
    for (const auto& c : cases) {
        auto* go = GameObject::Create("System");
        auto* system = go->AddComponent<M>();
        system->controllerType = c.controls;
        system->cameraType = c.camera;
        system->cameraFPS = GameObject::Create("FPS");
        system->cameraTPS = GameObject::Create("TPS");
        system->CanvasObj = GameObject::Create("Canvas");
        // Starts hidden, so the mobile row proves that activeheli() switches it on. The cameras
        // and both control sets start active, so there the proof lies in what gets switched off.
        system->CanvasObj->SetActive(false);
        auto* canvas = system->CanvasObj->AddComponent<kits::HelicopterGameCanvas>();
        canvas->mobileControls = GameObject::Create("Touch");
        canvas->pcConsoleControls = GameObject::Create("Keys");
        canvas->CockpitUI = RectTransform::Of(GameObject::Create("Cockpit"));
        system->gameCanvas = canvas;
        system->activeheli();
        EXPECT_EQ(system->CanvasObj->activeSelf(), c.canvas);
        EXPECT_EQ(canvas->mobileControls->activeSelf(), c.canvas);
        EXPECT_EQ(canvas->pcConsoleControls->activeSelf(), !c.canvas);
        // The cursor state is global and carries over between rows: the first row leaves it
        // visible and the second has to hide it.
        EXPECT_EQ(Cursor::visible, c.cursorShown);
        EXPECT_EQ(system->cameraFPS->activeSelf(), c.fps);
        EXPECT_EQ(system->cameraTPS->activeSelf(), c.tps);
        EXPECT_FLOAT_EQ(canvas->CockpitUI->anchoredPosition().y, c.cockpitY);
        // GetCamera() must agree with the camera type and return the transform of the camera that
        // was left on.
        EXPECT_EQ(system->GetCamera(), (c.tps ? system->cameraTPS : system->cameraFPS)->transform());
    }
}

class HeliPilot : public GameTest {};

TEST_F(HeliPilot, HandsAndFeetGoToTheControlsThatAreSet) {
    auto* seat = GameObject::Create("Seat");
    seat->transform()->SetPosition({1, 2, 3});
    auto* model = GameObject::Create("Model");
    auto* animator = model->AddComponent<kits::Animator>();
    auto* pilot = GameObject::Create("Pilot");
    // Inactive until the seat, model and stick are wired up, because the pilot is moved to the
    // seat as soon as he is activated.
    pilot->SetActive(false);
    auto* driver = pilot->AddComponent<game::DriverAnimation>();
    driver->player = model->transform();
    driver->PlayerPos = seat->transform();
    auto* stick = GameObject::Create("Stick");
    stick->transform()->SetPosition({4, 5, 6});
    driver->IKPoints.rightHand = stick->transform();
    pilot->SetActive(true);
    EXPECT_EQ(pilot->transform()->position(), Vector3(1, 2, 3));

    driver->OnAnimatorIK(0);
    // All four weights go to 1 although only the right hand has a point. A missing point skips the
    // move, not the weight.
    for (auto goal : {kits::AvatarIKGoal::RightHand, kits::AvatarIKGoal::LeftHand,
                      kits::AvatarIKGoal::RightFoot, kits::AvatarIKGoal::LeftFoot})
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(goal), 1.0f);
    EXPECT_EQ(animator->GetIKPosition(kits::AvatarIKGoal::RightHand), Vector3(4, 5, 6));
    EXPECT_EQ(animator->GetIKPosition(kits::AvatarIKGoal::LeftHand), Vector3::zero())
        << "no point, not moved";

    // Switching IK off must write zeros for position and rotation, otherwise the hand would stay
    // pinned by the weights of the last call.
    driver->ikActive = false;
    driver->OnAnimatorIK(0);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(kits::AvatarIKGoal::RightHand), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(kits::AvatarIKGoal::RightHand), 0.0f);

    driver->ikActive = true;
    animator->SetEnabled(false);
    // The weight is zeroed by hand so that a write would show: with ikActive on, a call that did
    // its work would raise it to 1.
    animator->SetIKPositionWeight(kits::AvatarIKGoal::LeftFoot, 0.0f);
    driver->OnAnimatorIK(0);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(kits::AvatarIKGoal::LeftFoot), 0.0f)
        << "animator off: nothing";
}

}  // namespace
