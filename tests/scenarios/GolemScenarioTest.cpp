#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/scenarios/PlayerScript.h"

// A player at the runner takes on the giant golem: a shot from afar makes it come for him, it
// stops to stomp once he is near, a stomp that lands takes 50 of his hit points, and he brings it
// down with the gun for its reward of coins.

namespace {

class GolemScenario : public PlayerScript {
protected:
    GolemScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 5;
        Boot(options);
    }

    struct Golem {
        std::string state;
        float health = -1.0f;
        float distance = -1.0f;
        engine::Vector3 at;
    };
    Golem Read() {
        Golem g;
        std::istringstream in(Run("golem"));
        for (std::string l; std::getline(in, l);) {
            char state[32];
            if (std::sscanf(l.c_str(), "golem GiantGolem state=%31s health=%f distance=%f position=%f %f %f",
                            state, &g.health, &g.distance, &g.at.x, &g.at.y, &g.at.z) == 6)
                g.state = state;
        }
        return g;
    }
    std::string AimAt(const engine::Vector3& at) {
        char line[80];
        std::snprintf(line, sizeof line, "aim %.2f %.2f %.2f", at.x, at.y + 5.0f, at.z);
        return Run(line);
    }
    int Coins() { return std::stoi(Status("coins")); }
};

TEST_F(GolemScenario, ShotFromAfarItComesStopsToStompAndFallsToTheGunForItsCoins) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 5");
    Golem g = Read();
    ASSERT_EQ(g.state, "roaming") << Run("golem");
    ASSERT_GT(g.distance, 30.0f);

    // Out in the open towards it until the gun reaches it.
    for (int i = 0; i < 6 && AimAt(g.at).find("in sight: GiantGolem ") == std::string::npos; ++i) {
        const engine::Vector3 me = Position();
        Walk(me.x + (g.at.x - me.x) * 0.3f, me.z + (g.at.z - me.z) * 0.3f);
        g = Read();
    }
    ASSERT_NE(AimAt(g.at).find("in sight: GiantGolem "), std::string::npos) << Run("golem");
    EXPECT_NE(Run("fire 1").find("shot 1: hit GiantGolem "), std::string::npos);
    g = Read();
    EXPECT_TRUE(g.state == "following" || g.state == "attacking") << Run("golem");

    for (int i = 0; i < 60 && Read().state != "attacking"; ++i)
        Run("wait 1");
    g = Read();
    ASSERT_EQ(g.state, "attacking");
    EXPECT_LE(g.distance, 30.0f);

    // Worn down from where he stands to its last shot's worth.
    const int before = Coins();
    for (int i = 0; i < 12 && Read().health > 25.0f; ++i) {
        AimAt(Read().at);
        Run("fire " + std::to_string(std::min(10, static_cast<int>(Read().health / 25.0f) - 1)));
    }
    g = Read();
    ASSERT_EQ(g.health, 25.0f) << Run("golem");
    EXPECT_EQ(g.state, "attacking") << "it stands and stomps while he is near";

    // Up to its foot: a stomp lands (it may on the last steps in, as one comes every 2 s).
    const engine::Vector3 me = Position();
    const float gap = std::hypot(me.x - g.at.x, me.z - g.at.z);
    Walk(g.at.x + (me.x - g.at.x) * 3.2f / gap, g.at.z + (me.z - g.at.z) * 3.2f / gap);
    if (Status("health") == "100") {
        EXPECT_TRUE(HasLine(Run("wait 2"), "Foot stomp landed!"));
    }
    EXPECT_EQ(Status("health"), "50");

    // And finished off at its feet.
    AimAt(Read().at);
    const std::string fired = Run("fire 1");
    ASSERT_TRUE(Felled(fired, "GiantGolem")) << fired << Run("golem");
    const int paid = Coins() - before;
    EXPECT_GE(paid, 500);
    EXPECT_LE(paid, 5000);
    EXPECT_EQ(Read().state, "dead");
    Run("wait 6");
    EXPECT_EQ(Run("golem"), "") << "its body is gone" << Run("status");
}

}  // namespace
