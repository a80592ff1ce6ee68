/*
 * Plays one long session in which each stage starts from what the one before left behind, so the
 * stages cannot be reordered. Commands go through Run, and the results are read back from the
 * status, prefs, ui and traffic text, with a few direct looks at game singletons. The pond walk
 * sets where the blast is measured from, and the charges granted at the start are counted down
 * until the refill offer opens.
 */
#include <cstdio>
#include <string>

#include "flow/MGameController.h"
#include "platform/engine/Transform.h"
#include "player_vehicles/SwimParticlesEnabler.h"
#include "tests/scenarios/PlayerScript.h"

// A first start on foot, played at the runner with every ad filling: the power charges the first
// start grants, a sprint until the stamina runs out, the skateboard ridden into the pond, power 0
// among the pedestrians, a refill through the video offer, and a drone flight with a rocket.

namespace {

using engine::Vector3;

class OnFootScenario : public PlayerScript {
protected:
    OnFootScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 5;
        options.ads = "fill";
        Boot(options);
    }
    // The leading newline ties the match to the start of a line, so a key that is the tail of a
    // longer one is not taken for it. For "P_SuperP_1 = 3" the value starts 1 + 13 characters
    // after that newline and runs to the next. A missing key gives an empty string, which differs
    // from a stored "0".
    std::string Pref(const std::string& key) {
        const std::string out = Run("prefs");
        const std::string at = key + " = ";
        const std::size_t from = out.find("\n" + at);
        if (from == std::string::npos)
            return {};
        const std::size_t start = from + 1 + at.size();
        return out.substr(start, out.find('\n', start) - start);
    }
    // Height is left out, so this is distance over the ground.
    static float Distance2D(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(OnFootScenario, ChargesSprintSkateIntoThePondPowerZeroARefillAndADroneFlight) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 8");
    ASSERT_EQ(Status("state"), "foot") << script_;
    for (const char* key : {"P_SuperP_1", "P_SuperP_2", "P_SuperP_3"})
        EXPECT_EQ(Pref(key), "3") << key;
    EXPECT_EQ(Pref("P_SuperP_FirstTime"), "1");

    // Sprint until the stamina dialog shows.
    EXPECT_NE(Run("hold RunButton 31").find("released: RunButton"), std::string::npos) << script_;
    EXPECT_EQ(Status("stamina"), "0.000");
    EXPECT_NE(Run("ui").find("text StaminaTitle: Out of stamina"), std::string::npos);
    Run("tap StaminaCloseBtn");

    // On the skateboard and into the pond.
    ASSERT_NE(Walk(16.0f, -30.0f).find("arrived: "), std::string::npos) << script_;
    Run("wait 0.5");
    Run("tap SkateButton");
    EXPECT_EQ(Status("skate"), "on");
    Run("wait 3");
    ASSERT_NE(Walk(32.0f, -34.0f).find("arrived: "), std::string::npos) << script_;
    Run("wait 1");
    EXPECT_EQ(Status("skate"), "off") << "the water ends skating";
    EXPECT_EQ(Status("water"), "in");
    // Stops the test here on a null instance, which the next line would dereference.
    ASSERT_TRUE(game::SwimParticlesEnabler::Instance);
    EXPECT_TRUE(game::SwimParticlesEnabler::Instance->swimming()) << "swim particles on";

    // Power 0 among the pedestrians.
    const Vector3 at = Position();
    int within = 0;
    // 39 and 41 leave a metre either side of the 40 m reach, as pedestrians move between the two
    // readings. Anyone from 39 to 41 m is in neither count.
    for (const Listed& p : Traffic())
        within += p.kind == "pedestrian" && p.state == "walking" && Distance2D(p.position, at) < 39.0f;
    ASSERT_GT(within, 0) << "someone to blast";
    Run("tap PowerUpB_0");
    Run("wait 0.2");
    EXPECT_EQ(Status("power"), "on");
    Run("wait 1.8");
    int down = 0, spared = 0;
    for (const Listed& p : Traffic()) {
        if (p.kind != "pedestrian")
            continue;
        const float d = Distance2D(p.position, at);
        if (d < 39.0f)
            down += p.state == "down";
        if (d > 41.0f)
            spared += p.state != "down";
    }
    // At least as many, not equal: others may have come inside 39 m by the second reading.
    EXPECT_GE(down, within) << "everyone within 40 m goes down\n" << Run("traffic");
    EXPECT_GT(spared, 0) << "those farther away stand";
    EXPECT_EQ(Pref("P_SuperP_1"), "2") << "a charge is used";
    // The waits since the tap now add up to 0.2 + 1.8 + 1 = 3 s, by which time the power has
    // ended. The next two uses wait the same 3 s before going on.
    Run("wait 1");
    EXPECT_EQ(Status("power"), "off");
    EXPECT_EQ(Status("state"), "foot");

    // Spend the rest, then refill through the offer.
    Run("tap PowerUpB_0");
    Run("wait 3");
    Run("tap PowerUpB_0");
    Run("wait 3");
    EXPECT_EQ(Pref("P_SuperP_1"), "0");
    // Three uses have taken the charges from 3 to 0, so this fourth tap brings up the offer
    // instead.
    Run("tap PowerUpB_0");
    EXPECT_NE(Run("ui").find("button PowerWatchBtn -> WatchRewardedAd"), std::string::npos)
        << "the offer opens";
    Run("tap PowerWatchBtn");
    Run("wait 5");
    const std::string refilled = Pref("P_SuperP_1");
    EXPECT_TRUE(refilled == "2" || refilled == "3") << refilled << "\n" << script_;

    // Drone mode: up above the player, forward, a rocket, and back on foot.
    const Vector3 standing = Position();
    Run("tap DroneBtn");
    Run("wait 3");
    Vector3 drone;
    ASSERT_EQ(std::sscanf(Status("drone").c_str(), "%f %f %f", &drone.x, &drone.y, &drone.z), 3) << script_;
    EXPECT_NEAR(drone.x, standing.x - 1.0f, 0.01f);
    EXPECT_NEAR(drone.y, standing.y + 3.0f, 0.01f);
    EXPECT_NEAR(drone.z, standing.z - 1.0f, 0.01f);
    Run("hold DroneForward 2");
    Vector3 flown;
    ASSERT_EQ(std::sscanf(Status("drone").c_str(), "%f %f %f", &flown.x, &flown.y, &flown.z), 3);
    EXPECT_GT(Distance2D(flown, drone), 5.0f) << "the drone flies";
    // Counted before the tap and compared right after it with no wait between, so a rocket
    // returning to the pool later cannot hide the one that left.
    const int idleRockets = game::MGameController::Instance->redRocketObjectPool->childCount();
    Run("tap DroneRocketBtn");
    EXPECT_EQ(game::MGameController::Instance->redRocketObjectPool->childCount(), idleRockets - 1)
        << "a rocket leaves the pool";
    Run("wait 2");
    Run("tap DroneExitBtn");
    EXPECT_EQ(Status("drone"), "");
    EXPECT_EQ(Status("state"), "foot");
    // The newline at the end makes the handler name match in full, not just as the start of a
    // longer one.
    EXPECT_NE(Run("ui").find("button PowerUpB_0 -> ShowRewardedAd\n"), std::string::npos)
        << "the on-foot HUD takes taps again";
}

}  // namespace
