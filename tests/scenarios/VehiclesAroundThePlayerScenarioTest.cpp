/*
 * Plays one long session by sending text commands to the runner, then checks it three ways: by
 * parsing what the commands print, by reading engine objects directly, and by counting audio log
 * entries. The fixture boots the game and turns listings and flight output into values the test
 * can compare. The steps share one running game and depend on their order. Positions are saved
 * before a vehicle moves, and later distances are measured from them. The battle car's object,
 * looked up before the ramming, is used again at the end to check its return to the pool.
 */
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "flow/MGameController.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/physics/Rigidbody.h"
#include "player_vehicles/MDestroyedCars.h"
#include "tests/scenarios/PlayerScript.h"

// A player's round of the vehicles parked around him: find them with `vehicles`, ride a motorbike,
// fly a jetpack up and forward and land it, walk away until the jetpack is back where it stood, ram
// a traffic car with the battle car and leave it until it is back in its pool. On foot the player is
// always tagged "Player".

namespace {

using engine::Vector3;

// One parsed line of the listing; the name is not kept here because it is the key of the map that
// Vehicles() returns.
struct VehicleLine {
    std::string kind;
    std::string state;
    Vector3 position;
    float distance = 0.0f;
};

class VehiclesAroundThePlayer : public PlayerScript {
protected:
    VehiclesAroundThePlayer() {
        app::RunnerOptions options;
        options.inMemoryPrefs = true;
        options.seed = 7;
        Boot(options);
    }

    /// The `vehicles` listing by name.
    std::map<std::string, VehicleLine> Vehicles() {
        // Keyed by name, so if two lines carry the same name the later one replaces the earlier.
        std::map<std::string, VehicleLine> all;
        std::istringstream in(Run("vehicles"));
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("vehicle ", 0) != 0)
                continue;
            // The name is whatever stands between "vehicle " and " kind=", so names containing
            // spaces survive, which reading it with %s would not allow.
            const std::size_t kindAt = l.find(" kind=");
            VehicleLine v;
            // The %31s width leaves the last byte of each 32-byte buffer for the terminator.
            char kind[32], state[32];
            // All six fields must be read; a line that yields fewer is dropped rather than stored
            // half filled.
            if (kindAt == std::string::npos ||
                std::sscanf(l.c_str() + kindAt, " kind=%31s state=%31s position=%f %f %f distance=%f", kind,
                            state, &v.position.x, &v.position.y, &v.position.z, &v.distance) != 6)
                continue;
            v.kind = kind;
            v.state = state;
            // 8 is the length of "vehicle ": in "vehicle JetPack kind=jetpack" the name starts at
            // 8 and kindAt is 15, which leaves 7 characters.
            all[l.substr(8, kindAt - 8)] = v;
        }
        return all;
    }
    std::string PlayerTag() const { return game::MGameController::Instance->player->gameObject()->tag(); }
    /// Walks beside `vehicle`'s start-location marker, as a player walks up to a vehicle's door.
    std::string WalkUpTo(const std::string& vehicle) {
        engine::GameObject* go = engine::GameObject::Find(vehicle);
        // The returned text names the missing vehicle, so no walk is run and no null object is
        // dereferenced.
        if (!go)
            return "no " + vehicle;
        const Vector3 at = go->transform()->Find("AbilityStartLocation")->position();
        return Walk(at.x, at.z);
    }
    // Returns the altitude printed after flying for `seconds`, and stores the speed if a pointer
    // is given. Either value is -1 when its label is absent from the output, so a failed command
    // cannot pass for a real height.
    float Fly(float forward, float strafe, float climb, float seconds, float* speed = nullptr) {
        char line[96];
        std::snprintf(line, sizeof line, "fly %.2f %.2f %.2f %.2f", forward, strafe, climb, seconds);
        const std::string out = Run(line);
        float altitude = -1.0f, v = -1.0f;
        const std::size_t a = out.find("altitude: ");
        const std::size_t s = out.find("speed: ");
        if (a != std::string::npos)
            std::sscanf(out.c_str() + a, "altitude: %f", &altitude);
        if (s != std::string::npos)
            std::sscanf(out.c_str() + s, "speed: %f", &v);
        if (speed)
            *speed = v;
        return altitude;
    }
};

TEST_F(VehiclesAroundThePlayer, RideFlyRamAndLeaveTheVehiclesParkedAroundThePlayer) {
    Run("tap AcceptBtn");
    Run("wait 11");
    Run("tap StartGame");
    Run("wait 5");

    // Vehicles stand on spawn points near the player.
    auto parked = Vehicles();
    for (const char* kind : {"bike", "tank", "battlecar", "jetpack", "helicopter", "balloon"}) {
        bool found = false;
        for (const auto& [name, v] : parked)
            found |= v.kind == kind && v.state == "parked" && v.distance < 80.0f;
        EXPECT_TRUE(found) << kind << "\n" << Run("vehicles");
    }
    // Later steps index the listing by these names, and operator[] would quietly create a default
    // entry at a default position for a missing one, so the test stops here instead.
    ASSERT_TRUE(parked.count("Motorbike") && parked.count("JetPack") && parked.count("BattleCar"));

    // The motorbike.
    EXPECT_TRUE(Arrived(WalkUpTo("Motorbike")));
    Run("tap ActionBtn");
    Run("wait 2");
    EXPECT_EQ(Status("state"), "bike");
    EXPECT_EQ(Status("vehicle"), "Motorbike");
    EXPECT_EQ(PlayerTag(), "CarPlayer");
    // Each Vehicles() call runs the command again, so this is a snapshot to compare with the
    // position after the drive.
    const Vector3 bikeFrom = Vehicles()["Motorbike"].position;
    EXPECT_GT(Drive(1.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_GT(Vector3::Distance(Vehicles()["Motorbike"].position, bikeFrom), 8.0f) << script_;
    Drive(-1.0f, 0.0f, 2.0f);
    Run("tap ActionBtn");
    Run("wait 2");
    EXPECT_EQ(Status("state"), "foot");
    EXPECT_EQ(PlayerTag(), "Player");

    // The jetpack: up, forward, down, out.
    const Vector3 jetStart = Vehicles()["JetPack"].position;
    EXPECT_TRUE(Arrived(WalkUpTo("JetPack")));
    Run("tap ActionBtn");
    Run("wait 3");
    EXPECT_EQ(Status("state"), "flying");
    EXPECT_EQ(PlayerTag(), "CarPlayer");
    EXPECT_GT(Fly(0.0f, 0.0f, 1.0f, 3.0f), 8.0f);
    float speed = 0.0f;
    Fly(1.0f, 0.0f, 0.0f, 3.0f, &speed);
    EXPECT_GT(speed, 5.0f);
    float altitude = 100.0f;
    // Descends in one-second steps, at most 20, and stops at 2 m or lower. An altitude of -1 from
    // unreadable output also ends the loop, but then fails the 0.5 m check below.
    for (int i = 0; i < 20 && altitude > 2.0f; ++i)
        altitude = Fly(0.0f, 0.0f, -1.0f, 1.0f);
    EXPECT_LT(altitude, 2.0f) << "the jetpack comes down";
    EXPECT_GT(altitude, 0.5f) << "and hovers instead of sinking into the ground";
    Run("tap ActionBtn");
    Run("wait 3");
    EXPECT_EQ(Status("state"), "foot");
    EXPECT_EQ(PlayerTag(), "Player");
    const Vector3 landed = Vehicles()["JetPack"].position;
    EXPECT_LT(landed.y, 0.5f) << "landed";
    EXPECT_GT(Vector3::Distance(landed, jetStart), 10.0f) << "flown away from its spot";

    // Far enough away, the jetpack goes back to where it stood and stays out.
    // Away past the battle car, so that it stays within its spawner's reach.
    const Vector3 battleAt = Vehicles()["BattleCar"].position;
    Vector3 toBattle = battleAt - landed;
    // Flattened before normalizing, so the 58 m are measured along the ground whatever the height
    // difference.
    toBattle.y = 0.0f;
    const Vector3 away = landed + toBattle.normalized() * 58.0f;
    const std::string walked = Walk(away.x, away.z);
    EXPECT_TRUE(Arrived(walked)) << walked;
    const std::string waited = Run("wait 3");
    // The message may be printed during the walk or during the wait, so both outputs are searched.
    EXPECT_TRUE(HasLine(walked + waited, "Far Dist")) << walked << waited;
    const auto afterWalk = Vehicles();
    ASSERT_TRUE(afterWalk.count("JetPack")) << "still out";
    EXPECT_LT(Vector3::Distance(afterWalk.at("JetPack").position, jetStart), 0.05f);
    EXPECT_EQ(PlayerTag(), "Player");

    ASSERT_TRUE(Vehicles().count("BattleCar")) << Run("vehicles");

    // The battle car rams a traffic car: it dies, its wreck is thrown.
    ASSERT_TRUE(Arrived(WalkUpTo("BattleCar")));
    Run("tap ActionBtn");
    Run("wait 2");
    ASSERT_EQ(Status("vehicle"), "BattleCar");
    engine::GameObject* battle = engine::GameObject::Find("BattleCar");
    // The log may already hold explosions, so the count before the ramming is the baseline. Either
    // clip counts, hence the sum.
    const int explosions = engine::AudioLog::Count(engine::AudioEventKind::Play, "CarExplosion1") +
                           engine::AudioLog::Count(engine::AudioEventKind::Play, "CarExplosion2");
    game::MDestroyedCars* wreck = nullptr;
    Vector3 last = battle->transform()->position();
    int still = 0;
    // At most 900 steps, ending as soon as a wreck exists. The traffic is listed anew in each
    // step, so the target can change as cars move.
    for (int i = 0; i < 900 && !wreck; ++i) {
        Vector3 target;
        float nearest = 1e9f;
        for (const Listed& t : Traffic()) {
            const float d = Vector3::Distance(t.position, battle->transform()->position());
            if (t.kind == "car" && t.state == "driving" && d < nearest) {
                nearest = d;
                target = t.position;
            }
        }
        // Steer at the nearest traffic car, easing off close by; back out when stuck.
        const Vector3 local = battle->transform()->InverseTransformPoint(target);
        // The target's bearing in degrees, with full lock from 30 degrees on. A car 5 m right and
        // 10 m ahead lies at about 26.6 degrees and gives a steer of about 0.89.
        const float steer =
            std::fmax(-1.0f, std::fmin(1.0f, std::atan2(local.x, local.z) * 57.29578f / 30.0f));
        // More than 10 steps in a row that each moved under 5 cm count as stuck; he then reverses
        // for a second with the steering mirrored.
        if (still > 10) {
            Drive(-1.0f, -steer, 1.0f);
            still = 0;
        } else {
            // A target that is not ahead gets full lock towards its side.
            Drive(nearest > 20.0f ? 0.8f : 0.5f, local.z > 0.0f ? steer : (local.x > 0.0f ? 1.0f : -1.0f),
                  0.1f);
        }
        const Vector3 now = battle->transform()->position();
        still = Vector3::Distance(now, last) < 0.05f ? still + 1 : 0;
        last = now;
        wreck = engine::Object::FindObjectOfType<game::MDestroyedCars>();
    }
    ASSERT_NE(wreck, nullptr) << "no traffic car was rammed\n" << script_;
    EXPECT_GT(engine::AudioLog::Count(engine::AudioEventKind::Play, "CarExplosion1") +
                  engine::AudioLog::Count(engine::AudioEventKind::Play, "CarExplosion2"),
              explosions);
    const Vector3 wreckFrom = wreck->transform()->position();
    Run("wait 0.5");
    EXPECT_GT(Vector3::Distance(wreck->transform()->position(), wreckFrom), 0.05f) << "the wreck is pushed";

    // Left behind, the battle car goes back under the player-car pool.
    Drive(-1.0f, 0.0f, 2.0f);
    Run("tap ActionBtn");
    Run("wait 2");
    EXPECT_EQ(Status("state"), "foot");
    EXPECT_EQ(PlayerTag(), "Player");
    const Vector3 me = Position();
    const Vector3 from = battle->transform()->position();
    // 60 m further on along the line from the car through the player, so walking there only
    // increases the distance.
    Vector3 off = me + (me - from).normalized() * 60.0f;
    Walk(off.x, off.z);
    Run("wait 2");
    // The car is switched off and reparented, not destroyed, so the pointer taken before the
    // ramming can still be read.
    EXPECT_EQ(battle->transform()->parent(), game::MGameController::Instance->playerCarPool.Get());
    EXPECT_FALSE(battle->activeSelf());
    EXPECT_EQ(PlayerTag(), "Player");
}

}  // namespace
