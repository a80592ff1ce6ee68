#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "flow/MGameController.h"
#include "missions_npc/MPoliceCar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/kits/LoopPath.h"
#include "platform/kits/Pedestrian.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/kits/VKT_SceneManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshPath.h"
#include "tests/scenarios/PlayerScript.h"

// A wanted level played through: the player runs pedestrians over until the stars show, police
// cars come after him, he gets out and an officer shoots at him, he takes the tank parked nearby
// and destroys a police car with a rocket, then drives out of the escape circle and the police
// give up.

namespace {

using engine::Vector3;

class WantedLevelScenario : public PlayerScript {
protected:
    WantedLevelScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 5;
        Boot(options);
    }

    struct PoliceLine {
        std::string kind, name, state, officer;
        float health = 0.0f, distance = 0.0f;
    };
    std::vector<PoliceLine> Police() {
        std::vector<PoliceLine> all;
        std::istringstream in(Run("police"));
        for (std::string l; std::getline(in, l);) {
            PoliceLine p;
            const std::size_t kindEnd = l.find(' ');
            const std::size_t stateAt = l.find(" state=");
            if (kindEnd == std::string::npos || stateAt == std::string::npos)
                continue;
            p.kind = l.substr(0, kindEnd);
            p.name = l.substr(kindEnd + 1, stateAt - kindEnd - 1);
            char state[32] = {}, officer[32] = {};
            if (p.kind == "car")
                std::sscanf(l.c_str() + stateAt, " state=%31s officer=%31s distance=%f", state, officer,
                            &p.distance);
            else
                std::sscanf(l.c_str() + stateAt, " state=%31s health=%f distance=%f", state, &p.health,
                            &p.distance);
            p.state = state;
            p.officer = officer;
            all.push_back(p);
        }
        return all;
    }
    int CountPolice(const std::string& kind, const std::string& state) {
        int n = 0;
        for (const PoliceLine& p : Police())
            n += p.kind == kind && p.state == state;
        return n;
    }

    /// Steers the car the player drives at `target` for `seconds` in short steps, gently at speed.
    void DriveAt(const Vector3& target, float throttle, float seconds) {
        kits::VKT_CarControllerV3* car = kits::VKT_SceneManager::activePlayerVehicle();
        if (!car)
            return;
        float speed = car->speed() / 3.6f;
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            const Vector3 local = car->transform()->InverseTransformPoint(target);
            const float angle = std::atan2(local.x, local.z) * 57.29578f;
            const float steer = std::fmax(-1.0f, std::fmin(1.0f, angle / 30.0f)) / (1.0f + speed / 3.0f);
            speed = Drive(speed > 8.0f || (std::fabs(angle) > 25.0f && speed > 5.0f) ? 0.0f : throttle, steer,
                          0.1f);
            stuck_ = speed < 0.3f ? stuck_ + 0.1f : 0.0f;
            if (stuck_ > 1.0f) {
                // Against something: back off and turn away.
                Drive(-0.6f, -steer, 1.5f);
                stuck_ = 0.0f;
            }
        }
    }

    float stuck_ = 0.0f;

    /// Drives at the nearest living pedestrian until he is down or `seconds` pass.
    bool RunOverNearest(float seconds) {
        kits::VKT_CarControllerV3* car = kits::VKT_SceneManager::activePlayerVehicle();
        if (!car)
            return false;
        kits::Health* target = nullptr;
        float nearest = 1e9f;
        for (kits::Pedestrian* p : engine::Object::FindObjectsOfType<kits::Pedestrian>()) {
            auto* health = p->GetComponent<kits::Health>();
            // The nearest counting a turn as a detour.
            const Vector3 local = car->transform()->InverseTransformPoint(p->transform()->position());
            const float turn = std::fabs(std::atan2(local.x, local.z)) * 57.29578f;
            const float d = Vector3::Distance(p->transform()->position(), car->transform()->position()) *
                            (1.0f + turn / 60.0f);
            if (health && health->IsAlive() && d < nearest) {
                nearest = d;
                target = health;
            }
        }
        if (!target)
            return false;
        for (float t = 0.0f; t < seconds && target->IsAlive(); t += 0.1f)
            DriveAt(target->transform()->position(), 0.8f, 0.1f);
        return !target->IsAlive();
    }
};

TEST_F(WantedLevelScenario, RunOverPedestriansGetChasedShotAtRocketACarAndEscape) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 8");
    ASSERT_NE(Walk(12.0f, -21.0f).find("arrived: "), std::string::npos) << script_;
    ASSERT_NE(Walk(18.0f, -21.0f).find("arrived: "), std::string::npos) << script_;
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("state"), "car") << script_;
    EXPECT_EQ(Status("stars"), "") << "no wanted level yet";

    // Pedestrians, one after another, until the police are called.
    for (int i = 0; i < 80 && Status("stars").empty(); ++i)
        RunOverNearest(6.0f);
    ASSERT_EQ(Status("stars"), "1") << script_;

    // The police come: a car hunts him while he drives.
    Run("wait 1");
    ASSERT_GE(CountPolice("car", "hunting"), 1) << Run("police");
    EXPECT_NE(Run("police").find("escape: radius=80.00"), std::string::npos);

    // He stops and gets out; the car stops for him, its officer gets out and shoots.
    Drive(-1.0f, 0.0f, 2.0f);
    Run("tap ActionBtn");
    Run("wait 2");
    ASSERT_EQ(Status("state"), "foot") << script_;
    EXPECT_EQ(Status("busted"), "") << "nobody busts a man on foot";
    const float before = std::stof(Status("health"));
    for (int i = 0; i < 30 && CountPolice("officer", "fighting") == 0; ++i)
        Run("wait 1");
    ASSERT_GE(CountPolice("officer", "fighting"), 1) << Run("police");
    // He walks up until he is in range and has him in sight.
    for (int i = 0; i < 20 && std::stof(Status("health")) >= before; ++i)
        Run("wait 1");
    const float after = std::stof(Status("health"));
    EXPECT_LT(after, before) << "shot at by the officer\n" << Run("police");
    EXPECT_GT(after, 0.0f);
    EXPECT_GE(CountPolice("car", "stopped") + CountPolice("car", "plain"), 1) << Run("police");

    // Into a parked tank, and a rocket for a police car. Where none is parked near him he heads on
    // foot for the car park south of the middle, where the spawners park more as he comes near.
    auto parkedTank = [this] {
        Vector3 at;
        std::istringstream in(Run("vehicles"));
        for (std::string l; std::getline(in, l);) {
            if (l.find(" kind=tank ") != std::string::npos && l.find(" state=parked ") != std::string::npos)
                std::sscanf(l.c_str() + l.find(" position="), " position=%f %f %f", &at.x, &at.y, &at.z);
        }
        return at;
    };
    const Vector3 carPark{20.0f, 0.0f, -24.0f};
    Vector3 tankAt = parkedTank();
    for (int leg = 0; leg < 12 && tankAt == Vector3(); ++leg) {
        Vector3 to = carPark - Position();
        to.y = 0.0f;
        if (to.magnitude() > 8.0f)
            to = to.normalized() * 8.0f;
        Walk(Position().x + to.x, Position().z + to.z);
        Run("wait 1");
        tankAt = parkedTank();
    }
    ASSERT_NE(tankAt, Vector3()) << Run("vehicles");
    kits::VKT_CarControllerV3* tank = nullptr;
    for (kits::VKT_CarControllerV3* c : engine::Object::FindObjectsOfType<kits::VKT_CarControllerV3>()) {
        if (Vector3::Distance(c->transform()->position(), tankAt) < 0.5f)
            tank = c;
    }
    ASSERT_NE(tank, nullptr);
    const Vector3 hatch = tank->transform()->TransformPoint({-2.5f, 0.0f, 0.2f});
    ASSERT_NE(Walk(hatch.x, hatch.z).find("arrived: "), std::string::npos) << script_;
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("vehicle"), tank->gameObject()->name()) << script_;

    // The car that stopped for him stands still: the easiest mark.
    engine::Ref<game::MPoliceCar> mark;
    for (game::MPoliceCar* c : engine::Object::FindObjectsOfType<game::MPoliceCar>()) {
        if (c->state() != game::MPoliceCar::State::Hunting && c->state() != game::MPoliceCar::State::Pending)
            mark = c;
    }
    ASSERT_TRUE(mark) << Run("police");
    auto* wreck = mark->GetComponent<kits::Health>();
    bool destroyed = false;
    for (int shot = 0; shot < 10 && !destroyed; ++shot) {
        // Turn the tank's nose at it from some way off, stop, fire.
        for (int i = 0; i < 150; ++i) {
            const Vector3 local = tank->transform()->InverseTransformPoint(mark->transform()->position());
            const float angle = std::atan2(local.x, local.z);
            if (local.z > 10.0f && std::fabs(angle) < 0.06f)
                break;
            if (local.magnitude() < 15.0f)
                Drive(local.z > 0.0f ? -0.6f : 0.6f, 0.0f, 0.2f);  // room to turn first
            else
                Drive(0.5f, angle > 0.0f ? 1.0f : -1.0f, 0.2f);
        }
        Drive(-1.0f, 0.0f, 0.5f);
        Run("tap fireButton");
        Run("wait 1.5");
        destroyed = !wreck->IsAlive();
    }
    ASSERT_TRUE(destroyed) << "a rocket destroyed a police car\n" << Run("police");

    // For the far side of the city, until the police give up: their circle may have moved to
    // where he was since the wanted level began, so he heads away from where he is now, round the
    // buildings in between rather than into them.
    const Vector3 here = Position();
    const Vector3 goal{here.x > 0.0f ? -120.0f : 120.0f, 0.0f, here.z > 0.0f ? -120.0f : 120.0f};
    const std::size_t from = out_.str().size();
    std::vector<Vector3> legs;
    if (engine::NavMeshPath path;
        engine::NavMesh::CalculatePath(here, goal * 0.8f, engine::NavMesh::AllAreas, path) &&
        !path.corners.empty())
        legs.assign(path.corners.begin() + 1, path.corners.end());
    legs.push_back(goal);
    std::size_t leg = 0;
    for (int i = 0; i < 120 && out_.str().find("Escaped From Police", from) == std::string::npos; ++i) {
        while (leg + 1 < legs.size() && kits::GroundDistance(Position(), legs[leg]) < 6.0f)
            ++leg;
        DriveAt(legs[leg], 0.8f, 0.5f);
    }
    ASSERT_NE(out_.str().find("Escaped From Police", from), std::string::npos) << Run("police");
    EXPECT_EQ(Status("stars"), "") << "the stars clear";
    const std::string police = Run("police");
    EXPECT_EQ(police.find("escape:"), std::string::npos);
    EXPECT_EQ(police.find("state=hunting"), std::string::npos) << police;
}

}  // namespace
