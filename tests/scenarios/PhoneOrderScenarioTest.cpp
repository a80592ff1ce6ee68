#include <cstdio>
#include <sstream>
#include <string>

#include "tests/scenarios/PlayerScript.h"

// A player at the runner orders a car on the phone: he walks out to an open street, opens the
// phone, picks a car, watches the advert and finds the car beside him, gets in and drives off;
// then he types a dial code, which brings a motorbike once its advert and processing are over.

namespace {

class PhoneOrder : public PlayerScript {
protected:
    PhoneOrder() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 7;
        Boot(options);
    }

    static float Distance(const std::string& line) { return ListedDistance(line); }
};

TEST_F(PhoneOrder, OpenThePhoneOrderACarWatchTheAdvertAndDriveTheCarThatArrivesBesideYou) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 5");
    ASSERT_NE(Walk(12, -40).find("arrived: "), std::string::npos);

    EXPECT_EQ(Run("tap MobileBtn"), "");
    EXPECT_TRUE(HasLine(Run("ui"), "button CarsApp -> SetActive"));
    EXPECT_EQ(Run("tap CarsApp"), "");
    EXPECT_EQ(Run("tap CarBtn2"), "");
    // One after the other: the operands of + run in no fixed order.
    std::string ordered = Run("tap getCarBtn");
    ordered += Run("wait 1");
    EXPECT_NE(ordered.find("show Rewarded"), std::string::npos) << ordered;
    EXPECT_TRUE(ListedVehicle("PhoneCar3(Clone)").empty()) << "not before the advert is over";
    Run("wait 3");
    const std::string car = ListedVehicle("PhoneCar3(Clone)");
    ASSERT_FALSE(car.empty()) << Run("vehicles");
    EXPECT_NE(car.find("kind=car state=parked"), std::string::npos) << car;
    EXPECT_LT(Distance(car), 5.0f) << car;

    EXPECT_EQ(Run("tap MobileCloseBtn"), "");
    Run("tap ActionBtn");
    Run("wait 3");
    EXPECT_EQ(Status("state"), "car");
    EXPECT_EQ(Status("vehicle"), "PhoneCar3(Clone)");
    EXPECT_GT(Drive(1, 0, 3), 3.0f);
    Run("tap ActionBtn");
    Run("wait 3");
    ASSERT_EQ(Status("state"), "foot");

    // A dial code typed on the keyboard: processing, then the phone closes and the bike comes.
    Run("tap MobileBtn");
    EXPECT_NE(Run("type inputField 824#").find("error: "), std::string::npos) << "the dial pad is not open";
    Run("tap CallsApp");
    EXPECT_TRUE(HasLine(Run("type inputField 824#"), "input inputField: 824#"));
    Run("tap makeCallBtn");
    Run("wait 1");
    EXPECT_TRUE(HasLine(Run("ui"), "image processingScreen fill=1"));
    EXPECT_NE(Run("type inputField 747#").find("error: "), std::string::npos) << "covered while it processes";
    Run("wait 4");
    EXPECT_TRUE(HasLine(Run("ui"), "button MobileBtn -> SetActive")) << "the phone closed";
    const std::string bike = ListedVehicle("PhoneBike7(Clone)");
    ASSERT_FALSE(bike.empty()) << Run("vehicles");
    EXPECT_LT(Distance(bike), 5.0f) << bike;
}

}  // namespace
