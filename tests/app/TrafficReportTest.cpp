/*
 * Checks the text report of the open world's traffic twice: right after the first frame, and after
 * some game time has passed. Cars come first in the list and pedestrians after them, which the
 * index checks rely on.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/TrafficReport.h"
#include "tests/flow/OpenWorldFixture.h"

namespace {

class TrafficReport : public OpenWorldTest {};

TEST_F(TrafficReport, ListsEveryVehicleAndPedestrianWithStateSpeedAndPosition) {
    // POSIX extended expressions (what gmock uses here): no \d, so digits are spelled out.
    const std::string number = "-?[0-9]+\\.[0-9][0-9]";
    // The position is three numbers, each with exactly two decimals.
    const std::string tail = " speed=" + number + " position=" + number + " " + number + " " + number;
    const std::string car = "car [0-9]+ [^ ]+ state=(driving|parked|taken)" + tail;
    // Unlike a car's, a pedestrian's name may contain spaces.
    const std::string walker = "pedestrian .+ state=(walking|waiting|down)" + tail;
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
            EXPECT_THAT(lines[i], ::testing::MatchesRegex(car));
            driving += lines[i].find("state=driving") != std::string::npos;
        } else {
            EXPECT_THAT(lines[i], ::testing::MatchesRegex(walker));
            walking += lines[i].find("state=walking") != std::string::npos;
        }
    }
    EXPECT_GE(driving, 10);
    EXPECT_EQ(walking, 12);
}

// Uses no fixture, so no world is set up. GoogleTest does not allow TEST and TEST_F under one
// suite name, hence the separate one.
TEST(TrafficReportOutsideTheWorld, HasNoLines) {
    EXPECT_TRUE(app::TrafficLines().empty());
}

}  // namespace
