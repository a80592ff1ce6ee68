#include <cstdio>
#include <sstream>
#include <string>

#include "platform/engine/Vector3.h"
#include "tests/scenarios/PlayerScript.h"

// The player takes the parked car, swerves into the bin and the cone east of it, watches them lie
// where they were thrown, and 7 s later sees them standing again; the street lamp he drove past
// stays lit.

namespace {

using engine::Vector3;

class StreetPropsScenario : public PlayerScript {
protected:
    StreetPropsScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 7;
        options.memoryMB = 4096;
        Boot(options);
    }
    /// The `prop NAME state=S position=X Y Z` line for `name`: its state, and where it is.
    std::string Prop(const std::string& name, Vector3* at = nullptr) {
        std::istringstream in(Run("props"));
        const std::string head = "prop " + name + " state=";
        for (std::string l; std::getline(in, l);) {
            if (l.rfind(head, 0) != 0)
                continue;
            char state[32] = {};
            Vector3 p;
            std::sscanf(l.c_str() + head.size(), "%31s position=%f %f %f", state, &p.x, &p.y, &p.z);
            if (at)
                *at = p;
            return state;
        }
        return "missing";
    }
};

TEST_F(StreetPropsScenario, ABinAndAConeKnockedByTheCarStandUpAgainSevenSecondsLater) {
    for (const char* line : {"tap AcceptBtn", "wait 11", "tap StartGame", "wait 3"})
        Run(line);
    Vector3 bin;
    ASSERT_EQ(Prop("StreetBin", &bin), "standing") << script_;
    EXPECT_TRUE(HasLine(Run("props"), "switch StreetLampTrigger target=StreetLampLight off"));

    ASSERT_NE(Walk(18.0f, -27.0f).find("arrived: "), std::string::npos) << script_;
    ASSERT_NE(Walk(18.0f, -21.0f).find("arrived: "), std::string::npos) << script_;
    Run("tap ActionBtn");
    Run("wait 6");
    ASSERT_EQ(Status("vehicle"), "PlayerCar") << script_;
    Drive(0.5f, -0.4f, 1.5f);  // swerve left, towards the pavement
    Drive(0.5f, 0.0f, 2.2f);

    Vector3 thrown;
    EXPECT_EQ(Prop("StreetBin", &thrown), "knocked") << script_;
    EXPECT_EQ(Prop("TrafficCone"), "knocked") << script_;
    EXPECT_GT(Vector3::Distance(thrown, bin), 1.0f);
    EXPECT_TRUE(HasLine(Run("props"), "switch StreetLampTrigger target=StreetLampLight on"))
        << "the lamp lit as he arrived";
    Drive(-1.0f, 0.0f, 1.2f);  // stop clear of them
    Run("wait 3");
    EXPECT_EQ(Prop("StreetBin"), "knocked") << "still lying there";

    Run("wait 4");
    Vector3 back;
    EXPECT_EQ(Prop("StreetBin", &back), "standing") << script_;
    EXPECT_LT(Vector3::Distance(back, bin), 0.01f);
    EXPECT_EQ(Prop("TrafficCone"), "standing") << script_;
    EXPECT_TRUE(HasLine(Run("props"), "switch StreetLampTrigger target=StreetLampLight on"));
}

}  // namespace
