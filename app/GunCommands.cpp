/*
 * Carries out `aim` and `fire`. Both check their arguments first, then pass the work to the
 * helicopter functions if the player flies a rewarded helicopter, and otherwise ask PlayerGun for
 * the gun held on foot or the reason there is none. Aim turns the gun and reports what stands in
 * its line of fire. Fire steps the game's clock itself between shots, so the gun, the player and
 * the targets can all change while the command runs, and it checks them again on each pass.
 */
#include "app/GunCommands.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/HeliCommands.h"
#include "app/Runner.h"
#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Gun.h"
#include "platform/kits/Health.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/physics/Collider.h"
#include "player_vehicles/HeliManager.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Most shots one `fire` takes.
constexpr int kMaxShots = 100;

// Anything nearer zero than 0.005 becomes plain zero, so -0.001 prints as 0.00 and not as -0.00.
std::string Fixed(float v, int digits = 2) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", digits, std::fabs(v) < 0.005f ? 0.0f : v);
    return buf;
}

std::string Point(const engine::Vector3& p) {
    return Fixed(p.x) + " " + Fixed(p.y) + " " + Fixed(p.z);
}

/// The equipped gun of the player on foot, or null with the reason in `why`.
kits::Gun* PlayerGun(std::string& why, const char* verb) {
    game::MGameController* gc = game::MGameController::Instance.Get();
    if (!gc || !gc->player) {
        why = std::string("there is no player on foot to ") + verb;
        return nullptr;
    }
    engine::GameObject* player = gc->player->gameObject();
    auto* loco = player->GetComponent<kits::UltimateCharacterLocomotion>();
    // A player without a locomotion component passes this test, just as one without a Health
    // passes the next: each test refuses only on what it can read.
    if (loco && loco->MovementBlocked()) {
        why = "the player is in a vehicle";
        return nullptr;
    }
    if (auto* health = player->GetComponent<kits::Health>(); health && !health->IsAlive()) {
        why = "the player is dead";
        return nullptr;
    }
    // The search covers the player's children too, so the gun may hang anywhere below the player
    // object.
    kits::Gun* gun = player->GetComponentInChildren<kits::Gun>();
    if (!gun)
        why = "the player has no gun";
    return gun;
}

/// The name a player would give what the shot met: the object that carries the hit points, or
/// the collider's object.
std::string NameOf(const kits::Gun::Shot& shot) {
    if (shot.health)
        return shot.health->gameObject()->name();
    return shot.collider ? shot.collider->gameObject()->name() : std::string("nothing");
}

std::string Ammo(const kits::Gun& gun) {
    return "ammo: " + std::to_string(gun.clipAmmo) + "/" + std::to_string(gun.reserveAmmo);
}

void Aim(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 3) {
        out << "error: aim takes 3 arguments\n";
        return;
    }
    std::optional<double> v[3];
    for (std::size_t i = 0; i < 3; ++i)
        v[i] = Runner::PlainNumber(args[i]);
    // The empty results must be tested first, since the range tests dereference them. The range is
    // checked while the values are still doubles, before they are narrowed to float: 100000 passes
    // and 100001 is refused.
    if (!v[0] || !v[1] || !v[2] || std::fabs(*v[0]) > 1e5 || std::fabs(*v[1]) > 1e5 ||
        std::fabs(*v[2]) > 1e5) {
        out << "error: aim needs three numbers (a point in metres), got '" << Runner::Echo(args[0]) << "' '"
            << Runner::Echo(args[1]) << "' '" << Runner::Echo(args[2]) << "'\n";
        return;
    }
    // The flown helicopter takes the command before PlayerGun gets to judge the player as someone
    // on foot.
    if (game::HeliManager* heli = FlownRewardedHeli()) {
        AimHeliGuns(*heli, {static_cast<float>(*v[0]), static_cast<float>(*v[1]), static_cast<float>(*v[2])},
                    out);
        return;
    }
    std::string why;
    kits::Gun* gun = PlayerGun(why, "aim");
    if (!gun) {
        out << "error: " << why << "\n";
        return;
    }
    const engine::Vector3 point{static_cast<float>(*v[0]), static_cast<float>(*v[1]),
                                static_cast<float>(*v[2])};
    // Aiming comes first, because the muzzle distance and the line of fire below are read from the
    // gun as it then stands.
    gun->Aim(point);
    out << "aim: " << Point(point)
        << " distance=" << Fixed(engine::Vector3::Distance(gun->MuzzlePosition(), point)) << "\n";
    const kits::Gun::Shot sight = gun->LineOfFire();
    // No collider means a clear line, which is an answer and not an error; the gun's range tells
    // how far it was looked along.
    if (!sight.collider) {
        out << "in sight: nothing within " << Fixed(gun->range, 0) << " m\n";
        return;
    }
    out << "in sight: " << NameOf(sight) << " distance=" << Fixed(sight.distance);
    if (sight.health)
        out << " health=" << Fixed(sight.health->HealthValue(), 0);
    out << "\n";
}

void Fire(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 1) {
        out << "error: fire takes 1 argument\n";
        return;
    }
    const auto n = Runner::PlainNumber(args[0]);
    // The floor test refuses fractions: 2.5 lies in the range but is not a whole number, while 0
    // and 101 fail on the range. After this the cast to int loses nothing.
    if (!n || *n < 1 || *n > kMaxShots || *n != std::floor(*n)) {
        out << "error: fire needs a whole number of shots from 1 to " << kMaxShots << ", got '"
            << Runner::Echo(args[0]) << "'\n";
        return;
    }
    if (game::HeliManager* heli = FlownRewardedHeli()) {
        if (engine::Time::timeScale() <= 0.0f)
            out << "error: the game is paused\n";
        else
            FireHeliGun(*heli, static_cast<int>(*n), out);
        return;
    }
    std::string why;
    kits::Gun* gun = PlayerGun(why, "fire");
    if (!gun) {
        out << "error: " << why << "\n";
        return;
    }
    if (engine::Time::timeScale() <= 0.0f) {
        out << "error: the game is paused\n";
        return;
    }
    // The steps below run the game, which may remove the gun, so the loop holds it through a Ref
    // and tests that on each pass instead of trusting the raw pointer.
    const engine::Ref<kits::Gun> held = gun;
    const int shots = static_cast<int>(*n);
    // Holding the trigger: every wait the gun needs, and a little slack for a pause that comes.
    const float budget = static_cast<float>(shots) * (gun->fireInterval + gun->reloadTime) + 2.0f;
    // Game time stepped so far, measured against the budget. Ten shots with a 0.1 s interval and a
    // 2 s reload allow 10 * 2.1 + 2 = 23 s.
    float waited = 0.0f;
    int fired = 0;
    while (fired < shots) {
        // PlayerGun is asked again only for its refusals: the player may have died or entered a
        // vehicle since the last frame. When the gun itself is gone the call is skipped and `why`
        // stays unset, hence the fixed text.
        if (!held || !PlayerGun(why, "fire")) {
            out << "stopped: " << (held ? why : std::string("the gun is gone")) << "\n";
            break;
        }
        // An empty clip and reserve do not end the burst while a reload is running, since that
        // reload may still fill the clip.
        if (held->clipAmmo <= 0 && held->reserveAmmo <= 0 && !held->isReloading()) {
            out << "out of ammunition\n";
            break;
        }
        // The budget is looked at only while the gun is not ready, so it limits waiting and does
        // not cut off a gun that can fire. A waiting frame goes back to the top and counts no
        // shot.
        if (!held->CanFire()) {
            if (waited >= budget) {
                out << "stopped: the gun did not get ready\n";
                break;
            }
            engine::Runtime::Step(kFrame);
            waited += kFrame;
            continue;
        }
        const kits::Gun::Shot shot = held->Fire();
        // Counted before the outcome is known, so a miss uses up one of the N shots as well.
        ++fired;
        out << "shot " << fired << ": ";
        if (shot.outcome == kits::Gun::Outcome::Hit) {
            out << "hit " << NameOf(shot) << " distance=" << Fixed(shot.distance);
            if (shot.health)
                out << " health=" << Fixed(shot.health->HealthValue(), 0) << (shot.killed ? " killed" : "");
        } else {
            out << "missed";
        }
        out << "\n";
        if (held->isReloading())
            out << "reloading\n";
        // What the shot set off (a death, the level's count) happens before the next one.
        engine::Runtime::Step(kFrame);
        waited += kFrame;
    }
    // Printed after an early stop too, unless the gun no longer exists.
    if (held)
        out << Ammo(*held) << "\n";
}

}  // namespace

void RegisterGunCommands(Runner& runner) {
    runner.AddCommand(
        "aim", "aim X Y Z: point the player's gun at a point (metres) and see what is in the line of fire",
        Aim);
    // The 1 to 100 in the help text is written out by hand and has to follow kMaxShots.
    runner.AddCommand(
        "fire", "fire N: hold the trigger for N shots (1 to 100), waiting out the gun's pace and reloads",
        Fire);
}

}  // namespace app
