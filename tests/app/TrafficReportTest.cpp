#include <regex>
#include <string>
#include <vector>

#include "app/TrafficReport.h"
#include "tests/flow/OpenWorldFixture.h"

namespace {

class TrafficReport : public OpenWorldTest {};

TEST_F(TrafficReport, ListsEveryVehicleAndPedestrianWithStateSpeedAndPosition) {
    const std::regex car(
        R"(car \d+ \S+ state=(driving|parked|taken) speed=\d+\.\d\d position=-?\d+\.\d\d -?\d+\.\d\d -?\d+\.\d\d)");
    const std::regex walker(
        R"(pedestrian .+ state=(walking|waiting|down) speed=\d+\.\d\d position=-?\d+\.\d\d -?\d+\.\d\d -?\d+\.\d\d)");
    Frame();
    std::vector<std::string> lines = app::TrafficLines();
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0].rfind("car 0 TrafficCar_Sedan(Clone) state=parked speed=0.00 position=50000.00", 0),
              0u);
    EXPECT_EQ(lines[12].find("state=waiting speed=0.00"), lines[12].find("state="));

    Advance(7.0f);
    lines = app::TrafficLines();
    int driving = 0, walking = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < 12) {
            EXPECT_TRUE(std::regex_match(lines[i], car)) << lines[i];
            driving += lines[i].find("state=driving") != std::string::npos;
        } else {
            EXPECT_TRUE(std::regex_match(lines[i], walker)) << lines[i];
            walking += lines[i].find("state=walking") != std::string::npos;
        }
    }
    EXPECT_GE(driving, 10);
    EXPECT_EQ(walking, 12);
}

TEST(TrafficReportOutsideTheWorld, HasNoLines) {
    EXPECT_TRUE(app::TrafficLines().empty());
}

}  // namespace
