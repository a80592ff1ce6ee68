#include <cstdio>
#include <sstream>
#include <string>

#include "platform/engine/Vector3.h"
#include "tests/scenarios/PlayerScript.h"

// The player walks across the parked tank's middle and goes round it; takes the parked car, drives
// it down the street, gets out while it still rolls and walks across where it came to rest: he goes
// round it as well, and neither is shoved.

namespace {

using engine::Vector3;

class LeftVehiclesScenario : public PlayerScript {
protected:
    LeftVehiclesScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 3;
        Boot(options);
    }
    /// Where `vehicles` lists NAME, with its state; a zero vector when it is not listed.
    Vector3 Listed(const std::string& name, std::string* state = nullptr) {
        std::istringstream in(Run("vehicles"));
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("vehicle " + name + " ", 0) != 0)
                continue;
            Vector3 p;
            char s[16] = "";
            std::sscanf(l.c_str() + l.find(" state="), " state=%15s position=%f %f %f", s, &p.x, &p.y, &p.z);
            if (state)
                *state = s;
            return p;
        }
        return {};
    }
    /// Walks from `side` metres one way of `at` along x to as far the other way, across its middle.
    void WalkAcross(const Vector3& at, float side, const char* what) {
        ASSERT_NE(Walk(at.x - side, at.z).find("arrived: "), std::string::npos) << what << "\n" << script_;
        const std::string across = Walk(at.x + side, at.z);
        EXPECT_EQ(across.rfind("arrived: ", 0), 0u) << what << ": round it, not stopped against it\n"
                                                    << across;
    }
};

TEST_F(LeftVehiclesScenario, ParkedAndLeftVehiclesAreWalkedRoundWhereTheyStand) {
    for (const char* line : {"tap AcceptBtn", "wait 11", "tap StartGame", "wait 8"})
        Run(line);
    const Vector3 tank = Listed("Tank");
    ASSERT_NE(tank, Vector3()) << Run("vehicles");
    WalkAcross(tank, 4.0f, "the tank");  // it stands lengthwise across the line
    EXPECT_LT(Vector3::Distance(Listed("Tank"), tank), 0.03f) << "not shoved";

    ASSERT_NE(Walk(12.0f, -21.0f).find("arrived: "), std::string::npos) << script_;
    ASSERT_NE(Walk(18.0f, -21.0f).find("arrived: "), std::string::npos) << script_;
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("state"), "car") << script_;
    Drive(0.6f, 0.0f, 3.0f);
    Drive(-1.0f, 0.0f, 1.5f);
    Run("tap ActionBtn");  // still rolling
    Run("wait 3");
    ASSERT_EQ(Status("state"), "foot") << script_;
    std::string state;
    const Vector3 left = Listed("PlayerCar", &state);
    ASSERT_EQ(state, "left") << Run("vehicles");
    // It lies along the street (x): across it is north to south.
    ASSERT_NE(Walk(left.x, left.z - 3.0f).find("arrived: "), std::string::npos) << script_;
    const std::string across = Walk(left.x, left.z + 3.0f);
    EXPECT_EQ(across.rfind("arrived: ", 0), 0u) << "round the car he left, not stopped against it\n"
                                                << across;
    EXPECT_LT(Vector3::Distance(Listed("PlayerCar"), left), 0.03f) << "not shoved";
}

}  // namespace
