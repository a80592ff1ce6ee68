/*
 * Sends random drive commands, then random walk commands, and checks the world after each one. The
 * checks read the engine's objects directly for the bodies and the runner's `status` for the
 * player. Both halves share one start time and one random sequence, and the player has to be out
 * of the car before the second half begins. The first failed check ends the run.
 */
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/physics/Rigidbody.h"
#include "tests/scenarios/PlayerScript.h"

// A player who drives and walks anywhere, at random (seeded): nothing leaves the world, nothing
// becomes NaN, and the player is always on the ground or in a vehicle. `make test` plays a minute;
// the soak label plays OW_ROAM_SECONDS (600).

namespace {

using engine::Vector3;

constexpr float kKillHeight = -20.0f;

class RoamTheCityScenario : public PlayerScript {
protected:
    RoamTheCityScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 5;
        Boot(options);
    }
    static double Clock() { return engine::Time::realtimeSinceStartupAsDouble(); }
    // Unset means 60 s, so 30 s at the wheel and 30 s on foot. Text that is not a number reads as
    // 0, and then neither loop runs.
    static float Seconds() {
        const char* env = std::getenv("OW_ROAM_SECONDS");
        return env ? static_cast<float>(std::atof(env)) : 60.0f;
    }
    /// Everything with a body, and the player, is in the world and a number.
    void ExpectAllInTheWorld(const std::string& after) {
        // A failed ASSERT leaves only this function, so callers must look at HasFailure before
        // they go on.
        for (engine::Rigidbody* body : engine::Object::FindObjectsOfType<engine::Rigidbody>()) {
            const Vector3 p = body->transform()->position();
            // This comes before the height check because a height of plus infinity would pass it.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                << body->gameObject()->name() << " after " << after;
            ASSERT_GT(p.y, kKillHeight) << body->gameObject()->name() << " after " << after;
        }
        const std::string state = Status("state");
        const Vector3 at = Position();
        ASSERT_GT(at.y, kKillHeight) << after;
        // Walk targets stay within 145 m of the centre on each axis, which leaves 6 m before this
        // limit.
        ASSERT_LT(std::fabs(at.x), 151.0f) << after;
        ASSERT_LT(std::fabs(at.z), 151.0f) << after;
        if (state == "foot") {
            auto* loco = game::MGameController::Instance->player->gameObject()
                             ->GetComponent<kits::UltimateCharacterLocomotion>();
            ASSERT_TRUE(loco->isGrounded()) << "on foot but not on the ground after " << after;
        } else {
            ASSERT_EQ(state, "car") << after;
        }
    }
};

TEST_F(RoamTheCityScenario, DrivingAndWalkingAnywhereNeverLeavesTheWorld) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 8");
    ASSERT_NE(Walk(12.0f, -21.0f).find("arrived: "), std::string::npos);
    ASSERT_NE(Walk(18.0f, -21.0f).find("arrived: "), std::string::npos);
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("state"), "car");

    // The fixed seed makes a given build draw the same numbers in each run, so a failure can be
    // played again.
    std::mt19937 random(20261227u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const double start = Clock();
    const float total = Seconds();
    // First half at the wheel, then on foot.
    while (Clock() - start < total / 2) {
        char line[96];
        // The time held lies between 1 and 6 s: a draw of -0.4 gives 3.5 - 1.0 = 2.5 s.
        std::snprintf(line, sizeof line, "drive %.2f %.2f %.1f", unit(random), unit(random),
                      3.5f + 2.5f * unit(random));
        Run(line);
        ExpectAllInTheWorld(line);
        if (HasFailure())
            return;
    }
    Run("drive -1 0 3");
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("state"), "foot") << script_;
    ExpectAllInTheWorld("getting out");
    while (Clock() - start < total) {
        char line[96];
        // A random target may be out of reach, so a walk that stops early is as good as one that
        // arrives; an answer of another kind fails.
        std::snprintf(line, sizeof line, "walk %.1f %.1f", 145.0f * unit(random), 145.0f * unit(random));
        const std::string walked = Run(line);
        ASSERT_TRUE(walked.rfind("arrived: ", 0) == 0 || walked.rfind("stopped: ", 0) == 0) << walked;
        ExpectAllInTheWorld(line);
        if (HasFailure())
            return;
    }
}

}  // namespace
