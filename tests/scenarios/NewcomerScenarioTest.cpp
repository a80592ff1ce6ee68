#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/Runner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "tests/support/GameTest.h"

// A newcomer's first two days: boot, claim the day's reward, come back the next day, walk round
// the parked car that stands in his way (it stays put), get in and drive to the edge of the city,
// where the wall stops the car.

namespace {

using engine::Vector3;

class NewcomerScenario : public GameTest {
protected:
    NewcomerScenario() {
        dir_ = std::filesystem::temp_directory_path() / ("ow-newcomer-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    ~NewcomerScenario() override { std::filesystem::remove_all(dir_); }

    /// One start of the game at `now`; `play` gets each command's output.
    template <class Play>
    void Start(const std::string& now, Play play) {
        std::ostringstream out;
        std::ostringstream errors;
        auto options = app::Runner::ParseArguments({"--data-dir", dir_.string(), "--now", now}, errors);
        ASSERT_TRUE(options) << errors.str();
        app::Runner runner(out);
        ASSERT_TRUE(runner.Boot(*options));
        auto run = [&](const std::string& line) {
            const std::size_t from = out.str().size();
            runner.Execute(line);
            return out.str().substr(from);
        };
        play(run);
        run("quit");
    }
    static bool HasLine(const std::string& output, const std::string& line) {
        std::istringstream in(output);
        for (std::string l; std::getline(in, l);) {
            if (l == line)
                return true;
        }
        return false;
    }
    static Vector3 Read(const std::string& output, const char* key) {
        Vector3 p{1e9f, 1e9f, 1e9f};
        const std::size_t at = output.find(key);
        if (at != std::string::npos)
            std::sscanf(output.c_str() + at + std::string(key).size(), "%f %f %f", &p.x, &p.y, &p.z);
        return p;
    }

    std::filesystem::path dir_;
};

TEST_F(NewcomerScenario, ClaimComeBackTomorrowWalkRoundTheParkedCarAndDriveToTheEdgeOfTheCity) {
    Start("2027-03-01T09:00:00", [](auto run) {
        run("tap AcceptBtn");  // a first start shows the privacy policy
        run("wait 11");
        ASSERT_TRUE(HasLine(run("ui"), "button Day1Claim -> CollectDailyReward"));
        run("tap Day1Claim");
        EXPECT_TRUE(HasLine(run("prefs"), "coins = 1100"));
    });

    Start("2027-03-02T10:00:00", [](auto run) {
        run("wait 11");
        ASSERT_TRUE(HasLine(run("ui"), "button Day2Claim -> CollectDailyReward")) << "the next day opens";
        run("tap Day2Claim");
        run("wait 1");
        run("tap StartGame");
        run("wait 8");
        EXPECT_TRUE(HasLine(run("status"), "coins: 1300"));

        // The parked car stands across x 15.9 to 20.1 and z -24.9 to -23.1, right across his way:
        // he walks round it (it is not shoved, he is not up on it) and arrives on its far side.
        engine::GameObject* car = nullptr;
        for (engine::GameObject* go : engine::GameObject::All())
            car = go->name() == "PlayerCar" ? go : car;
        ASSERT_NE(car, nullptr);
        const Vector3 parked = car->transform()->position();
        EXPECT_EQ(run("walk 18 -27").rfind("arrived: ", 0), 0u);
        const std::string round = run("walk 18 -21");
        ASSERT_EQ(round.rfind("arrived: ", 0), 0u) << round;
        const Vector3 stood = Read(round, "arrived: ");
        EXPECT_NEAR(stood.z, -21.0f, 0.1f) << "on its far side";
        EXPECT_NEAR(stood.y, 0.0f, 0.01f) << "not up on it";
        EXPECT_LT(Vector3::Distance(car->transform()->position(), parked), 0.03f) << "not shoved";

        run("tap ActionBtn");
        run("wait 3");
        ASSERT_TRUE(HasLine(run("status"), "state: car"));

        // Flat out to the east until the rim wall, and a while against it.
        run("drive 1 0 25");
        const std::string there = run("status");
        const Vector3 at = Read(there, "position: ");
        EXPECT_GT(at.x, 140.0f) << there;
        EXPECT_LT(at.x, 150.0f) << "the wall holds: " << there;
        EXPECT_GT(at.y, 0.0f) << "on its wheels, on the ground: " << there;
    });
}

}  // namespace
