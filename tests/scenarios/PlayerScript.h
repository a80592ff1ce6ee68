#pragma once

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/engine/Vector3.h"
#include "tests/support/GameTest.h"

/// A player at the runner: commands in, printed lines out, and the lines the runner's listings
/// give read back into numbers, as a player reads the screen.
class PlayerScript : public GameTest {
protected:
    struct Listed {
        std::string kind;  // "car" or "pedestrian"
        std::string name;
        std::string state;
        float speed = 0.0f;
        engine::Vector3 position;
    };

    void Boot(app::RunnerOptions options) { ASSERT_TRUE(runner_.Boot(options)); }

    /// Runs one command; returns what it printed (the game's log included).
    std::string Run(const std::string& line) {
        const std::size_t from = out_.str().size();
        runner_.Execute(line);
        script_ += line + "\n";
        return out_.str().substr(from);
    }
    static bool HasLine(const std::string& output, const std::string& line) {
        std::istringstream in(output);
        for (std::string l; std::getline(in, l);) {
            if (l == line)
                return true;
        }
        return false;
    }
    /// The value of a `key: value` line of `status`.
    std::string Status(const std::string& key) {
        std::istringstream in(Run("status"));
        for (std::string l; std::getline(in, l);) {
            if (l.rfind(key + ": ", 0) == 0)
                return l.substr(key.size() + 2);
        }
        return {};
    }
    engine::Vector3 Position() {
        engine::Vector3 p;
        std::sscanf(Status("position").c_str(), "%f %f %f", &p.x, &p.y, &p.z);
        return p;
    }
    std::string Walk(float x, float z) {
        char line[64];
        std::snprintf(line, sizeof line, "walk %.2f %.2f", x, z);
        return Run(line);
    }
    /// Holds the pedals for `seconds`; returns the speed the runner reports after.
    float Drive(float throttle, float steer, float seconds) {
        char line[80];
        std::snprintf(line, sizeof line, "drive %.2f %.2f %.2f", throttle, steer, seconds);
        float speed = -1.0f;
        std::sscanf(Run(line).c_str(), "speed: %f", &speed);
        return speed;
    }
    /// The `vehicles` line of the vehicle named `name`, empty when there is none.
    std::string ListedVehicle(const std::string& name) {
        std::istringstream in(Run("vehicles"));
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("vehicle " + name + " ", 0) == 0)
                return l;
        }
        return {};
    }
    /// The ` position=X Y Z` of a listing line (zero when it has none).
    static engine::Vector3 ListedAt(const std::string& line) {
        engine::Vector3 p;
        const std::size_t at = line.find(" position=");
        if (at != std::string::npos)
            std::sscanf(line.c_str() + at, " position=%f %f %f", &p.x, &p.y, &p.z);
        return p;
    }
    /// The ` distance=D` of a listing line (-1 when it has none).
    static float ListedDistance(const std::string& line) {
        float d = -1.0f;
        const std::size_t at = line.find(" distance=");
        if (at != std::string::npos)
            std::sscanf(line.c_str() + at, " distance=%f", &d);
        return d;
    }
    /// `markers`: enemies alive on the radar by name, and the indicator's target and its position.
    struct Markers {
        std::map<std::string, engine::Vector3> enemies;
        std::string indicatorTarget;
        engine::Vector3 indicatorAt;
    };
    Markers ReadMarkers() {
        Markers m;
        std::istringstream in(Run("markers"));
        for (std::string l; std::getline(in, l);) {
            engine::Vector3 p;
            const std::size_t at = l.find(" position=");
            if (at == std::string::npos ||
                std::sscanf(l.c_str() + at, " position=%f %f %f", &p.x, &p.y, &p.z) != 3)
                continue;
            if (l.rfind("marker ", 0) == 0 && l.find(" kind=enemy active=yes ") != std::string::npos)
                m.enemies[l.substr(7, l.find(" kind=") - 7)] = p;
            if (l.rfind("indicator ", 0) == 0) {
                const std::size_t t = l.find(" target=") + 8;
                m.indicatorTarget = l.substr(t, l.find(" distance=", t) - t);
                m.indicatorAt = p;
            }
        }
        return m;
    }
    /// The walk ended where it was going (the game's log may come before the answer).
    static bool Arrived(const std::string& walked) {
        std::istringstream in(walked);
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("arrived: ", 0) == 0)
                return true;
        }
        return false;
    }
    /// One of `fired`'s shot lines took `name`'s last hit points.
    static bool Felled(const std::string& fired, const std::string& name) {
        std::istringstream in(fired);
        for (std::string l; std::getline(in, l);) {
            if (l.find(": hit " + name + " ") != std::string::npos && l.size() > 7 &&
                l.compare(l.size() - 7, 7, " killed") == 0)
                return true;
        }
        return false;
    }
    /// Goes after one enemy as he moves: aims where the radar shows him, fires a burst when he is
    /// in the line of fire, else waits for him to come into view; true once he falls. `hunted_`
    /// keeps what the hunt saw and did, for a failure's message.
    bool Hunt(const std::string& name, int tries) {
        hunted_.clear();
        for (int i = 0; i < tries; ++i) {
            const Markers now = ReadMarkers();
            if (!now.enemies.count(name))
                return true;
            const engine::Vector3 at = now.enemies.at(name);
            char aim[80];
            std::snprintf(aim, sizeof aim, "aim %.2f %.2f %.2f", at.x, at.y + 1.2f, at.z);
            const std::string sighted = Run(aim);
            hunted_ += sighted;
            if (sighted.find("in sight: " + name + " ") == std::string::npos) {
                Run("wait 1");  // on his round he comes into view
                continue;
            }
            const std::string fired = Run("fire 4");
            hunted_ += fired;
            if (Felled(fired, name))
                return true;  // (a passer-by may fall instead)
        }
        return false;
    }
    /// The `traffic` listing.
    std::vector<Listed> Traffic() {
        std::vector<Listed> all;
        std::istringstream in(Run("traffic"));
        for (std::string l; std::getline(in, l);) {
            // KIND [SLOT] NAME state=S speed=V position=X Y Z; names may hold blanks.
            Listed t;
            const std::size_t kindEnd = l.find(' ');
            const std::size_t stateAt = l.find(" state=");
            if (kindEnd == std::string::npos || stateAt == std::string::npos || stateAt < kindEnd)
                continue;
            t.kind = l.substr(0, kindEnd);
            std::string name = l.substr(kindEnd + 1, stateAt - kindEnd - 1);
            if (t.kind == "car")
                name = name.substr(name.find(' ') + 1);
            t.name = name;
            char state[32];
            if (std::sscanf(l.c_str() + stateAt, " state=%31s speed=%f position=%f %f %f", state, &t.speed,
                            &t.position.x, &t.position.y, &t.position.z) != 5)
                continue;
            t.state = state;
            all.push_back(t);
        }
        return all;
    }
    int CountPedestrians(const std::string& state) {
        int n = 0;
        for (const Listed& t : Traffic())
            n += t.kind == "pedestrian" && t.state == state;
        return n;
    }

    std::ostringstream out_;
    app::Runner runner_{out_};
    std::string script_;
    std::string hunted_;
};
