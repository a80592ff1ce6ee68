#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "tests/scenarios/PlayerScript.h"

// A player sells the car parked by the spawn point at the showroom south-east of it: he drives it
// onto the parking spot, which stops it dead and asks whether to sell; he declines once, comes back
// and sells; the cut-scene plays, the deal panel shows the car's figures and price, and carrying on
// puts him back on foot with the price paid and a copy of the car parked in the showroom's garage.

namespace {

using engine::Vector3;

class ShowroomScenario : public PlayerScript {
protected:
    ShowroomScenario() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 3;
        Boot(options);
        for (const char* line : {"tap AcceptBtn", "wait 11", "tap StartGame", "wait 8"})
            Run(line);
    }

    /// The value of `key=` in the `showroom` line that starts with `prefix`.
    std::string Showroom(const std::string& prefix, const std::string& key) {
        std::istringstream in(Run("showroom"));
        for (std::string l; std::getline(in, l);) {
            if (l.rfind(prefix, 0) != 0)
                continue;
            const std::size_t at = l.find(" " + key + "=");
            if (at == std::string::npos)
                return {};
            const std::size_t from = at + key.size() + 2;
            // Names may hold blanks: a value runs to the next " key=".
            const std::size_t next = l.find('=', from);
            std::size_t end = next == std::string::npos ? l.size() : l.rfind(' ', next);
            if (end < from)
                end = l.size();
            return l.substr(from, end - from);
        }
        return {};
    }
    std::string SaleState() { return Showroom("showroom ", "state"); }

    void BoardTheParkedCar() {
        ASSERT_TRUE(Arrived(Walk(12.0f, -21.0f))) << script_;
        ASSERT_TRUE(Arrived(Walk(18.0f, -21.0f))) << script_;
        Run("tap ActionBtn");
        Run("wait 3");
        ASSERT_EQ(Status("vehicle"), "PlayerCar") << script_;
    }

    /// Steers the car the player drives through `points` in turn, slowly, as a player looking at the
    /// road would; stops once the showroom's welcome panel is up. False if it never came up.
    bool DriveOntoTheSpot(std::initializer_list<Vector3> points) {
        engine::GameObject* car = engine::GameObject::Find(Status("vehicle"));
        if (!car)
            return false;
        for (const Vector3& point : points) {
            for (int i = 0; i < 600; ++i) {
                if (SaleState() == "welcome")
                    return true;
                const Vector3 local = car->transform()->InverseTransformPoint(point);
                if (std::hypot(local.x, local.z) < 2.5f)
                    break;
                const float steer =
                    std::fmax(-1.0f, std::fmin(1.0f, std::atan2(local.x, local.z) * 57.29578f / 30.0f));
                const float speed = std::stof(Status("speed"));
                Drive(speed > 6.0f ? 0.0f : 0.5f, steer, 0.1f);
            }
        }
        return SaleState() == "welcome";
    }
    bool DriveOntoTheSpot() { return DriveOntoTheSpot({{47.0f, 0.0f, -25.0f}, {47.0f, 0.0f, -36.5f}}); }
};

TEST_F(ShowroomScenario, DeclineOnceThenSellTheParkedCarForItsPriceAndFindItInTheGarage) {
    EXPECT_NE(Run("minimap").find("icon showroom "), std::string::npos) << "the radar shows the way";
    BoardTheParkedCar();
    ASSERT_TRUE(DriveOntoTheSpot()) << script_;
    EXPECT_EQ(Showroom("spot ", "state"), "taken");
    EXPECT_EQ(Showroom("spot ", "vehicle"), "PlayerCar");
    EXPECT_EQ(Drive(1.0f, 0.0f, 1.0f), 0.0f) << "stopped dead on the spot";
    std::string ui = Run("ui");
    EXPECT_TRUE(HasLine(ui, "button SellBtn -> Sell")) << ui;
    EXPECT_TRUE(HasLine(ui, "button DeclineBtn -> back")) << ui;
    EXPECT_FALSE(HasLine(ui, "button PauseBtn -> SetActive")) << "the HUD is hidden";

    // Declined: the HUD is back, the car drives again and the spot is closed for 15 s.
    Run("tap DeclineBtn");
    EXPECT_EQ(SaleState(), "idle");
    EXPECT_TRUE(HasLine(Run("ui"), "button PauseBtn -> SetActive"));
    EXPECT_EQ(Showroom("spot ", "state"), "off");
    const Vector3 declined = Position();
    Drive(-0.6f, 0.0f, 1.5f);
    for (int i = 0; i < 30 && Drive(0.6f, 0.0f, 0.1f) > 0.3f; ++i) {
    }
    EXPECT_GT(Vector3::Distance(Position(), declined), 2.0f) << "it backs away";

    Run("wait 14");
    EXPECT_EQ(Showroom("spot ", "state"), "free");
    ASSERT_TRUE(DriveOntoTheSpot({{47.0f, 0.0f, -28.0f}, {47.0f, 0.0f, -36.5f}}))
        << "the remembered car is taken again\n"
        << script_;

    // Sold: the player leaves the car for the cut-scene, then the deal holds the scene.
    const std::string coins = Status("coins");
    Run("tap SellBtn");
    EXPECT_EQ(SaleState(), "cutscene");
    Run("wait 3");
    EXPECT_EQ(Status("vehicle"), "") << "out of the car";
    EXPECT_NE(Run("ui").find("text PlayerDialouge: Here are the keys of my \" City Runner \" "),
              std::string::npos);
    Run("wait 4");
    ASSERT_EQ(SaleState(), "deal") << script_;
    ui = Run("ui");
    EXPECT_TRUE(HasLine(ui, "text Name: City Runner")) << ui;
    EXPECT_TRUE(HasLine(ui, "text Price: 4000$")) << ui;
    EXPECT_EQ(Status("coins"), coins) << "paid only when the player carries on";
    Run("wait 10");
    EXPECT_EQ(SaleState(), "deal") << "the deal waits for the player";

    Run("tap ContinueBtn");
    EXPECT_EQ(SaleState(), "idle");
    EXPECT_EQ(std::stoi(Status("coins")), std::stoi(coins) + 4000);
    EXPECT_EQ(Status("state"), "foot");
    EXPECT_TRUE(HasLine(Run("ui"), "text coin: " + std::to_string(std::stoi(coins) + 4000) + "$"));
    EXPECT_EQ(Showroom("slot GarageSlot (1) ", "car"), "PlayerCar(Clone)");
    EXPECT_EQ(Showroom("spot ", "vehicle"), "none") << "the spot forgets the sold car";
    const std::string walked = Walk(44.0f, -30.0f);
    EXPECT_TRUE(Arrived(walked)) << "out of the car for good, on his feet\n" << walked;
    Run("wait 15.5");
    EXPECT_EQ(Showroom("spot ", "state"), "free");
}

TEST_F(ShowroomScenario, OnFootTheSpotOnlyShowsItsMessageForFiveSeconds) {
    ASSERT_TRUE(Arrived(Walk(44.0f, -30.0f))) << script_;
    ASSERT_TRUE(Arrived(Walk(47.0f, -36.5f))) << script_;
    EXPECT_NE(Run("ui").find("text MessageText: "), std::string::npos);
    EXPECT_EQ(SaleState(), "idle");
    Run("wait 5.2");
    EXPECT_EQ(Run("ui").find("text MessageText: "), std::string::npos);
}

}  // namespace
