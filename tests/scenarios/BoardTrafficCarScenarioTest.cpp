#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/kits/VKT_SceneManager.h"
#include "tests/support/GameTest.h"

// A player's round through the runner: walk to a traffic car that stops for the player, get in,
// run a pedestrian over (the police heat timer starts), get out and walk away until the car goes
// back to the traffic. The script is written as the player goes: where to walk and how to steer
// come from what the runner reports and from where things are, as a player sees them.

namespace {

using engine::Vector3;

struct TrafficCarLine {
    int slot = -1;
    std::string name;
    std::string state;
    float speed = 0.0f;
    Vector3 position;
};

class BoardTrafficCarScenario : public GameTest {
protected:
    BoardTrafficCarScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 7;
        EXPECT_TRUE(runner_.Boot(options));
    }

    /// Runs one command; returns what it printed (the game's log included).
    std::string Run(const std::string& line) {
        const std::size_t from = out_.str().size();
        runner_.Execute(line);
        std::string printed = out_.str().substr(from);
        script_ += line + "\n";
        return printed;
    }
    static bool HasLine(const std::string& output, const std::string& line) {
        std::istringstream in(output);
        for (std::string l; std::getline(in, l);) {
            if (l == line)
                return true;
        }
        return false;
    }
    std::vector<TrafficCarLine> Cars() {
        std::vector<TrafficCarLine> cars;
        std::istringstream in(Run("traffic"));
        for (std::string l; std::getline(in, l);) {
            TrafficCarLine car;
            char name[128], state[32];
            if (std::sscanf(l.c_str(), "car %d %127s state=%31s speed=%f position=%f %f %f", &car.slot, name,
                            state, &car.speed, &car.position.x, &car.position.y, &car.position.z) == 7) {
                car.name = name;
                car.state = state;
                cars.push_back(car);
            }
        }
        return cars;
    }
    std::string Walk(float x, float z) {
        char line[64];
        std::snprintf(line, sizeof line, "walk %.2f %.2f", x, z);
        return Run(line);
    }

    std::ostringstream out_;
    app::Runner runner_{out_};
    std::string script_;
};

TEST_F(BoardTrafficCarScenario, WalkToATrafficCarRunAPedestrianOverGetOutAndWalkAwayUntilTheCarGoesBack) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 8");
    ASSERT_TRUE(HasLine(Run("status"), "state: foot"));

    // Stand on the inner ring's south lane, where cars drive west, and wait for one to stop.
    constexpr float kLaneZ = -58.0f;
    ASSERT_NE(Walk(12.0f, kLaneZ).find("arrived: "), std::string::npos) << script_;
    std::optional<TrafficCarLine> stopped;
    for (int i = 0; i < 120 && !stopped; ++i) {
        Run("wait 0.5");
        for (const TrafficCarLine& car : Cars()) {
            if (car.state == "driving" && std::fabs(car.position.z - kLaneZ) < 0.5f &&
                car.position.x > 12.0f && car.position.x < 30.0f && car.speed == 0.0f)
                stopped = car;
        }
    }
    ASSERT_TRUE(stopped) << "no car stopped for the player\n" << out_.str();

    // Up to its nose, still in its way, and in.
    ASSERT_NE(Walk(stopped->position.x - 3.6f, kLaneZ).find("arrived: "), std::string::npos);
    ASSERT_NE(Run("ui").find("button ActionBtn"), std::string::npos) << "the car is offered";
    Run("tap ActionBtn");
    Run("wait 3");
    const std::string seated = Run("status");
    ASSERT_TRUE(HasLine(seated, "state: car")) << seated;
    ASSERT_TRUE(HasLine(seated, "vehicle: " + stopped->name)) << seated;
    bool taken = false;
    for (const TrafficCarLine& car : Cars())
        taken |= car.slot == stopped->slot && car.state == "taken";
    ASSERT_TRUE(taken) << "the traffic lets go of the car";

    // Steer at the nearest pedestrian of the block north of the lane until the car hits him.
    engine::GameObject* target = nullptr;
    float nearest = 1e9f;
    kits::VKT_CarControllerV3* car = kits::VKT_SceneManager::activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    for (engine::GameObject* go : engine::GameObject::All()) {
        if (go->tag() != "Pedestrain" || !go->activeInHierarchy())
            continue;
        const float d = Vector3::Distance(go->transform()->position(), car->transform()->position());
        if (d < nearest) {
            nearest = d;
            target = go;
        }
    }
    ASSERT_NE(target, nullptr);
    bool hit = false;
    for (int i = 0; i < 200 && !hit; ++i) {
        const Vector3 local = car->transform()->InverseTransformPoint(target->transform()->position());
        const float angle = std::atan2(local.x, local.z) * 57.29578f;
        const float steer = std::fmax(-1.0f, std::fmin(1.0f, angle / 30.0f));
        const float throttle = local.z > 0.0f ? 0.6f : -0.6f;
        char line[64];
        std::snprintf(line, sizeof line, "drive %.2f %.2f 0.2", throttle, steer);
        Run(line);
        hit = !target->GetComponent<kits::Health>()->IsAlive();
    }
    ASSERT_TRUE(hit) << "the pedestrian was not hit\n" << script_;
    EXPECT_TRUE(HasLine(out_.str(), "---- yes police checking")) << "the heat timer starts";
    EXPECT_TRUE(game::MGameController::Instance->isPoliceTimerRunning);
    EXPECT_EQ(game::MGameController::Instance->normalPeopleKilled, 1) << "only the pedestrian counts";

    // Out, and away on foot until the car is handed back.
    Run("drive -1 0 2");
    Run("tap ActionBtn");
    Run("wait 2");
    ASSERT_TRUE(HasLine(Run("status"), "state: foot"));
    const Vector3 left = car->transform()->position();
    const float away = left.x > 0.0f ? -1.0f : 1.0f;  // toward the middle of the city
    ASSERT_NE(Walk(left.x + away * 60.0f, left.z).find("arrived: "), std::string::npos) << script_;
    Run("wait 2");
    for (const TrafficCarLine& line : Cars()) {
        if (line.slot == stopped->slot) {
            EXPECT_NE(line.state, "taken") << "the car went back to the traffic\n" << script_;
        }
    }
    EXPECT_FALSE(car->gameObject()->activeSelf() && car->gameObject()->CompareTag("Player"));
}

}  // namespace
