#include <cmath>
#include <string>

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/kits/Pedestrian.h"
#include "platform/kits/PedestrianSystem.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/kits/VKT_SceneManager.h"
#include "tests/scenarios/PlayerScript.h"

// The player takes the parked car and runs a pedestrian over: the car goes on through, the body
// falls out of its way and lies there, and a few seconds later the crowd is whole again, the
// fallen one standing somewhere the player does not see.

namespace {

using engine::Vector3;

class RunOverPedestrianScenario : public PlayerScript {
protected:
    RunOverPedestrianScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 11;
        Boot(options);
    }
};

TEST_F(RunOverPedestrianScenario, TheCarDrivesThroughTheFallenWhoLieAndComeBackOutOfSight) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 8");
    // Round the parked car's tail to its door, and in.
    ASSERT_NE(Walk(12.0f, -21.0f).find("arrived: "), std::string::npos) << script_;
    ASSERT_NE(Walk(18.0f, -21.0f).find("arrived: "), std::string::npos) << script_;
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("state"), "car") << script_;
    const int crowd = CountPedestrians("walking");
    ASSERT_GT(crowd, 0);

    kits::VKT_CarControllerV3* car = kits::VKT_SceneManager::activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    engine::GameObject* target = nullptr;
    float nearest = 1e9f;
    for (kits::Pedestrian* p : engine::Object::FindObjectsOfType<kits::Pedestrian>()) {
        const float d = Vector3::Distance(p->transform()->position(), car->transform()->position());
        if (d < nearest) {
            nearest = d;
            target = p->gameObject();
        }
    }
    ASSERT_NE(target, nullptr);
    auto* health = target->GetComponent<kits::Health>();
    float before = 0.0f;
    float pedal = 0.0f;
    bool hit = false;
    for (int i = 0; i < 300 && !hit; ++i) {
        const Vector3 local = car->transform()->InverseTransformPoint(target->transform()->position());
        const float steer =
            std::fmax(-1.0f, std::fmin(1.0f, std::atan2(local.x, local.z) * 57.29578f / 30.0f));
        pedal = local.z > 0.0f ? 0.7f : -0.7f;  // one behind the car is backed over
        const float speed = Drive(pedal, steer, 0.1f);
        hit = !health->IsAlive();
        if (!hit)
            before = speed;
    }
    ASSERT_TRUE(hit) << "the pedestrian was not hit\n" << script_;
    ASSERT_GT(before, 3.0f) << "hit at speed";
    const float after = Drive(pedal, 0.0f, 0.3f);
    EXPECT_GT(after, 0.7f * before) << "the car does not stop dead against the body";
    EXPECT_EQ(target->layer(), 13) << "the body is out of the cars' way";

    // Off and away from the body, out of the car, and wait.
    Drive(-1.0f, 0.0f, 2.0f);
    Run("tap ActionBtn");
    Run("wait 2");
    EXPECT_EQ(CountPedestrians("down"), 1);
    auto* system = engine::Object::FindObjectOfType<kits::PedestrianSystem>();
    ASSERT_NE(system, nullptr);
    Vector3 revivedAt;
    bool revived = false;
    for (int i = 0; i < 16 && !revived; ++i) {
        Run("wait 0.5");
        revived = health->IsAlive();
        revivedAt = target->transform()->position();
    }
    ASSERT_TRUE(revived) << "the fallen pedestrian came back";
    EXPECT_FALSE(system->InSight(revivedAt)) << "where the player does not see it";
    EXPECT_GE(Vector3::Distance(revivedAt, Position()), system->minSpawnDistance - 0.5f);
    EXPECT_EQ(CountPedestrians("walking"), crowd) << "the crowd is whole again";
    EXPECT_EQ(CountPedestrians("down"), 0);
}

}  // namespace
