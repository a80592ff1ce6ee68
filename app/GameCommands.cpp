/*
 * Gives the runner its commands for playing and inspecting the game: walking, driving, flying, the
 * countdown and the listings. Each handler checks its arguments first, then looks up the world,
 * player or vehicle it needs, and answers a refusal with a line starting "error:". Walk, Drive and
 * Fly set a destination or hold an input, run the engine clock in kFrame steps, and let go before
 * they print the result, so nothing stays held for the next command. No state is kept here between
 * calls; handlers find their objects anew through MGameController, the scene manager or a scene
 * search.
 */
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AddonCommands.h"
#include "app/AdsScript.h"
#include "app/ConsentScript.h"
#include "app/DealerReport.h"
#include "app/GolemCommands.h"
#include "app/GunCommands.h"
#include "app/HeliCommands.h"
#include "app/HudReport.h"
#include "app/MenuCommands.h"
#include "app/PetReport.h"
#include "app/PoliceReport.h"
#include "app/PropsReport.h"
#include "app/RideReport.h"
#include "app/Runner.h"
#include "app/ShowroomReport.h"
#include "app/TouchCommands.h"
#include "app/TrafficReport.h"
#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/FlyingHorseController.h"
#include "platform/kits/Health.h"
#include "platform/kits/TouchInput.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/kits/VKT_InputManager.h"
#include "platform/kits/VKT_SceneManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/ui/Slider.h"
#include "player_vehicles/HeliManager.h"
#include "player_vehicles/JetPackDriveSource.h"
#include "player_vehicles/TankDriveSource.h"
#include "player_vehicles/VKTDriveSource.h"
#include "player_vehicles/WLNDriveSource.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Farthest walk one command takes, in metres.
constexpr float kMaxWalk = 2000.0f;
/// A walk stops once the player made no way for this long (seconds).
constexpr float kStuckSeconds = 1.0f;
/// A path that ends farther than this from the asked point (metres) did not reach it.
constexpr float kOffMesh = 0.3f;
/// Longest drive one command holds, in seconds.
constexpr float kMaxDrive = 3600.0f;

// Empty for text that is no plain number and for sizes beyond 1e30, which keeps the narrowing to
// float inside its range of about 3.4e38.
std::optional<float> Number(const std::string& text) {
    auto v = Runner::PlainNumber(text);
    if (!v || std::fabs(*v) > 1e30)
        return std::nullopt;
    return static_cast<float>(*v);
}

// The cut at 0.005 is half the last printed digit: -0.004 shows as 0.00, -0.006 as -0.01.
std::string Position(const engine::Vector3& p) {
    char buf[96];
    // No "-0.00" for a rounding error under the feet.
    auto shown = [](float v) { return std::fabs(v) < 0.005f ? 0.0f : v; };
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f", shown(p.x), shown(p.y), shown(p.z));
    return buf;
}

// Null when there is no open world, no player, or no locomotion component on the player's object;
// Walk reports all three alike.
kits::UltimateCharacterLocomotion* PlayerLocomotion() {
    game::MGameController* gc = game::MGameController::Instance.Get();
    if (!gc || !gc->player)
        return nullptr;
    return gc->player->gameObject()->GetComponent<kits::UltimateCharacterLocomotion>();
}

/// `walk X Z`: walks the player to (X, Z) on the ground at its walking speed, running the clock
/// until it arrives (or has had twice the time it needs).
void Walk(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) {
        out << "error: walk takes 2 arguments\n";
        return;
    }
    const auto x = Number(args[0]);
    const auto z = Number(args[1]);
    if (!x || !z) {
        out << "error: walk needs two numbers (metres), got '" << Runner::Echo(args[0]) << "' '"
            << Runner::Echo(args[1]) << "'\n";
        return;
    }
    kits::UltimateCharacterLocomotion* loco = PlayerLocomotion();
    if (!loco) {
        out << "error: there is no player on foot to walk\n";
        return;
    }
    if (loco->isDead()) {
        out << "error: the player is dead\n";
        return;
    }
    // On a ride his on-foot controls are put away.
    if (!CurrentRide().empty()) {
        out << "error: the player is on a ride\n";
        return;
    }
    // Walk plans in the ground plane: the target borrows the player's current height, and the
    // distances below set y to 0 so that slopes do not count.
    const engine::Vector3 from = loco->transform()->position();
    const engine::Vector3 target{*x, from.y, *z};
    // Measured in a straight line, so the route round buildings may be longer than kMaxWalk.
    if (engine::Vector3::Distance({from.x, 0.0f, from.z}, {*x, 0.0f, *z}) > kMaxWalk) {
        out << "error: walk goes at most " << kMaxWalk << " m at a time\n";
        return;
    }
    // Round buildings on the navigation mesh; straight where it has no way (off the mesh, or the
    // last stretch to a point it cannot reach).
    std::vector<engine::Vector3> legs;
    engine::NavMeshPath path;
    if (engine::NavMesh::CalculatePath(from, target, engine::NavMesh::AllAreas, path) &&
        path.corners.size() >= 2) {
        // Corner 0 is where the path starts, at the player himself, so the legs begin at corner 1.
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            legs.push_back({path.corners[i].x, from.y, path.corners[i].z});
        // The path ends on the mesh point nearest the target; a target off the mesh (inside a parked
        // car) is still walked at, so he stops against what is there instead of "arriving" beside it.
        const engine::Vector3 end = path.corners.back();
        // Both tests are needed, as a complete path can still end beside the target. If it ends
        // 0.5 m away, over kOffMesh, the target becomes a last straight leg; at 0.2 m it is left
        // out.
        if (path.status != engine::NavMeshPathStatus::PathComplete ||
            engine::Vector3::Distance({end.x, 0.0f, end.z}, {*x, 0.0f, *z}) > kOffMesh)
            legs.push_back(target);
    } else {
        legs.push_back(target);
    }
    float length = 0.0f;
    engine::Vector3 at{from.x, 0.0f, from.z};
    for (const engine::Vector3& leg : legs) {
        length += engine::Vector3::Distance(at, {leg.x, 0.0f, leg.z});
        at = {leg.x, 0.0f, leg.z};
    }
    // Twice the time needed at walking speed plus one second: 30 m at 1.5 m/s gives 2 * 30 / 1.5 +
    // 1 = 41 s. The floor of 0.1 avoids a division by zero, and the added second leaves some time
    // for a route of almost no length.
    const float budget = 2.0f * length / std::max(0.1f, loco->walkSpeed) + 1.0f;
    // Shared by all legs, so the budget covers the whole route and a slow leg eats into the time
    // of the later ones.
    float walked = 0.0f;
    bool arrived = true;
    for (const engine::Vector3& leg : legs) {
        // The height is read again for each leg because the ground may have risen or fallen since
        // the start.
        if (!loco->SetDestination({leg.x, loco->transform()->position().y, leg.z})) {
            // A refusal on the first leg means he could not walk at all, so it is an error; on a
            // later leg it only ends the walk, and the position reached is still reported.
            // Comparing addresses works because `legs` does not change during the loop.
            if (&leg == &legs.front()) {
                out << "error: the player is in a vehicle\n";
                return;
            }
            arrived = false;
            break;
        }
        // Something in the way (a car): give up after a second without getting any closer.
        for (; walked < budget && loco->hasDestination() && loco->stuckTime() < kStuckSeconds;
             walked += kFrame)
            engine::Runtime::Step(kFrame);
        // A destination still set means the stepping ended on the budget or on being stuck. Death
        // is tested separately, since it may end a leg with no destination left.
        if (loco->hasDestination() || loco->isDead()) {
            arrived = false;
            break;
        }
    }
    // Runs on both outcomes: an abandoned leg may still have its destination set, and he would go
    // on walking when the clock next runs.
    loco->Stop();
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.2f", walked);
    out << (arrived ? "arrived: " : "stopped: ") << Position(loco->transform()->position()) << " after "
        << secs << " s" << (!arrived && loco->isDead() ? " (the player died)" : "") << "\n";
}

/// The motorbike the player rides, or null.
kits::BikeControl* RiddenBike() {
    for (game::WLNDriveSource* source : engine::Object::FindObjectsOfType<game::WLNDriveSource>()) {
        // A source with no m_Character has nobody on it and is passed over, and one with no
        // controller gives Drive nothing to read a speed from.
        if (source->m_Character && source->m_BikeController)
            return source->m_BikeController;
    }
    return nullptr;
}

// The jetpack, balloon or helicopter with somebody aboard, or null. Fly finds the rewarded
// helicopter and the horse by other calls.
game::JetPackDriveSource* FlownFlyer() {
    for (game::JetPackDriveSource* source : engine::Object::FindObjectsOfType<game::JetPackDriveSource>()) {
        if (source->m_Character)
            return source;
    }
    return nullptr;
}

/// `fly FORWARD STRAFE CLIMB SECONDS`: holds the flying stick and the climb slider.
void Fly(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 4) {
        out << "error: fly takes 4 arguments\n";
        return;
    }
    std::optional<float> v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = Number(args[static_cast<std::size_t>(i)]);
    // Runs before any lookup, so bad numbers are reported even when nobody is flying. The tests
    // for missing values come first because the later ones dereference them.
    if (!v[0] || !v[1] || !v[2] || !v[3] || std::fabs(*v[0]) > 1.0f || std::fabs(*v[1]) > 1.0f ||
        std::fabs(*v[2]) > 1.0f || *v[3] < 0.0f || *v[3] > kMaxDrive) {
        out << "error: fly needs FORWARD, STRAFE and CLIMB from -1 to 1 and SECONDS from 0 to " << kMaxDrive
            << "\n";
        return;
    }
    // All three sources lead to a QD_DroneController, so the rest of Fly needs no separate cases.
    // The first one found wins: drive source, then rewarded helicopter, then horse.
    kits::QD_DroneController* drone = nullptr;
    if (game::JetPackDriveSource* flyer = FlownFlyer())
        drone = flyer->m_DroneController.Get();
    else if (game::HeliManager* heli = FlownRewardedHeli())
        drone = heli->controller.Get();
    else if (kits::FlyingHorseController* horse = RiddenHorse())
        drone = horse;
    if (!drone) {
        out << "error: the player is not flying\n";
        return;
    }
    // Held as a Ref because the craft can be destroyed while the clock runs. After Advance the
    // craft is reached only through `flown`, which tests false once it is gone; the raw `drone`
    // would still look valid.
    const engine::Ref<kits::QD_DroneController> flown = drone;
    engine::Slider* slider = drone->diveValue.Get();
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, *v[0]);
    kits::TouchInput::SetAxis(kits::TouchInput::kHorizontal, *v[1]);
    if (slider)
        slider->SetValue(*v[2]);
    engine::Runtime::Advance(*v[3], kFrame);
    kits::TouchInput::ReleaseAll();
    // The climb slider is set apart from the touch axes, so it has to be put back to its middle,
    // 0, on its own.
    if (slider)
        slider->SetValue(0.0f);
    if (!flown) {
        out << "the helicopter is gone\n";
        return;
    }
    char line[64];
    const engine::Vector3 at = flown->transform()->position();
    const float speed = flown->rigid ? flown->rigid->velocity().magnitude() : 0.0f;
    std::snprintf(line, sizeof line, "altitude: %.2f\nspeed: %.2f\n", at.y, speed);
    out << line;
}

// Picks the kind from the drive component on the object; whatever carries none of the three tested
// types is called a car. For flyers isJetPack outranks isAirBalloon, and with neither flag set the
// answer is helicopter.
std::string KindOf(engine::GameObject* vehicle) {
    if (auto* flyer = vehicle->GetComponent<game::JetPackDriveSource>())
        return flyer->isJetPack ? "jetpack" : flyer->isAirBalloon ? "balloon" : "helicopter";
    if (auto* tank = vehicle->GetComponent<game::TankDriveSource>())
        return tank->isTank ? "tank" : "battlecar";
    if (vehicle->GetComponent<game::WLNDriveSource>())
        return "bike";
    return "car";
}

/// `vehicles`: every placed or parked player vehicle, then the pools and counters.
void Vehicles(const std::vector<std::string>& args, std::ostream& out) {
    if (!args.empty()) {
        out << "error: vehicles takes 0 arguments\n";
        return;
    }
    game::MGameController* gc = game::MGameController::Instance.Get();
    if (!gc) {
        out << "error: there is no open world\n";
        return;
    }
    const engine::Vector3 here = gc->player ? gc->player->position() : engine::Vector3::zero();
    // Shared by the four searches below. A null `driver` means nobody is aboard, and `isTraffic`
    // drops vehicles that belong to the city and not to the player.
    auto report = [&](engine::GameObject* vehicle, engine::GameObject* driver, bool isTraffic) {
        if (isTraffic || !vehicle->activeInHierarchy())
            return;
        // Parked until the player has been in it; left once its distance watch runs.
        std::string s = driver ? "driven" : "parked";
        if (!driver) {
            // Each drive type keeps its own distance watch, so all four are asked; with none of
            // them running the state stays "parked".
            if (auto* car = vehicle->GetComponent<game::VKTDriveSource>(); car && car->watchingDistance())
                s = "left";
            if (auto* tank = vehicle->GetComponent<game::TankDriveSource>(); tank && tank->watchingDistance())
                s = "left";
            if (auto* bike = vehicle->GetComponent<game::WLNDriveSource>(); bike && bike->watchingDistance())
                s = "left";
            if (auto* jet = vehicle->GetComponent<game::JetPackDriveSource>(); jet && jet->watchingDistance())
                s = "left";
        }
        char dist[32];
        std::snprintf(dist, sizeof dist, "%.2f",
                      engine::Vector3::Distance(here, vehicle->transform()->position()));
        out << "vehicle " << vehicle->name() << " kind=" << KindOf(vehicle) << " state=" << s
            << " position=" << Position(vehicle->transform()->position()) << " distance=" << dist;
        // Health, damage and fuel are printed only where the vehicle has them, so the lines differ
        // in their number of fields.
        if (auto* health = vehicle->GetComponent<kits::Health>()) {
            char hp[32];
            std::snprintf(hp, sizeof hp, "%.0f", health->HealthValue());
            out << " health=" << hp;
        }
        if (auto* car = vehicle->GetComponent<kits::VKT_CarControllerV3>()) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " damage=%.0f", car->damage);
            out << buf;
            if (car->useFuelConsumption) {
                std::snprintf(buf, sizeof buf, " fuel=%.1f", car->fuelTank);
                out << buf;
            }
        }
        out << "\n";
    };
    // VKT and WLN sources also serve traffic and police cars, hence the flags; tank and jetpack
    // sources are passed with false and count as the player's.
    for (auto* s : engine::Object::FindObjectsOfType<game::VKTDriveSource>())
        report(s->gameObject(), s->m_Character, s->isTrafficCar || s->isPoliceCar);
    for (auto* s : engine::Object::FindObjectsOfType<game::WLNDriveSource>())
        report(s->gameObject(), s->m_Character, s->isTrafficCar || s->isPoliceCar);
    for (auto* s : engine::Object::FindObjectsOfType<game::TankDriveSource>())
        report(s->gameObject(), s->m_Character, false);
    for (auto* s : engine::Object::FindObjectsOfType<game::JetPackDriveSource>())
        report(s->gameObject(), s->m_Character, false);
    // Idle vehicles are the children of the pool's transform, and a pool that is not set counts as
    // 0. The spawned figure beside it is the controller's own counter, not derived from this
    // count.
    auto count = [](engine::Transform* pool) { return pool ? pool->childCount() : 0; };
    out << "pool playerCarPool idle=" << count(gc->playerCarPool) << " spawned=" << gc->spawnedPlayerCars
        << "\n";
    out << "pool heliPool idle=" << count(gc->heliPool) << " spawned=" << gc->spawnedHeliCount << "\n";
    out << "pool jetPackCarPool idle=" << count(gc->jetPackCarPool) << " spawned=" << gc->spawnedJetPacks
        << "\n";
}

/// `drive THROTTLE STEER SECONDS`: holds the car's pedals and steering for SECONDS of the clock,
/// then lets go. THROTTLE -1 (brake, then reverse) to 1, STEER -1 (left) to 1 (right).
void Drive(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 3) {
        out << "error: drive takes 3 arguments\n";
        return;
    }
    const auto throttle = Number(args[0]);
    const auto steer = Number(args[1]);
    const auto seconds = Number(args[2]);
    if (!throttle || !steer || !seconds || std::fabs(*throttle) > 1.0f || std::fabs(*steer) > 1.0f ||
        *seconds < 0.0f || *seconds > kMaxDrive) {
        out << "error: drive needs THROTTLE and STEER from -1 to 1 and SECONDS from 0 to " << kMaxDrive
            << "\n";
        return;
    }
    kits::VKT_CarControllerV3* car = kits::VKT_SceneManager::activePlayerVehicle();
    kits::BikeControl* bike = RiddenBike();
    if (!car && !bike) {
        out << "error: the player is not driving a car\n";
        return;
    }
    // A bike takes its input from the touch axes, a car from the VKT input manager. If both are
    // found the bike gets the input, and the speed printed below is the bike's too.
    if (bike) {
        kits::TouchInput::SetAxis(kits::TouchInput::kVertical, *throttle);
        kits::TouchInput::SetAxis(kits::TouchInput::kHorizontal, *steer);
    } else {
        kits::VKT_InputManager::SetDriving(*throttle, *steer);
    }
    engine::Runtime::Advance(*seconds, kFrame);
    // Both inputs are released whichever was set, so neither stays held once the command returns.
    kits::VKT_InputManager::Release();
    kits::TouchInput::ReleaseAll();
    char speed[32];
    // Dividing by 3.6 converts km/h to m/s: a speed() of 72 prints as 20.00.
    std::snprintf(speed, sizeof speed, "%.2f", (bike ? bike->speed() : car->speed()) / 3.6f);
    out << "speed: " << speed << "\n";
}

/// `countdown MIN SEC`: starts the mission countdown the way a mission does.
void Countdown(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) {
        out << "error: countdown takes 2 arguments\n";
        return;
    }
    const auto min = Number(args[0]);
    const auto sec = Number(args[1]);
    // Comparing with floor rejects fractions such as 1.5, so the casts to int below drop nothing.
    // The longest countdown is 99 minutes 59 seconds.
    if (!min || !sec || *min < 0 || *sec < 0 || *min > 99 || *sec > 59 || *min != std::floor(*min) ||
        *sec != std::floor(*sec)) {
        out << "error: countdown needs whole MIN from 0 to 99 and SEC from 0 to 59\n";
        return;
    }
    game::MGameController* gc = game::MGameController::Instance.Get();
    if (!gc || !gc->timer) {
        out << "error: there is no mission countdown outside the open world\n";
        return;
    }
    gc->SetTime(static_cast<int>(*min), static_cast<int>(*sec));
    out << "countdown: " << gc->timer->DisplayText() << "\n";
}

/// A listing command without arguments.
Runner::Command Listing(const char* name, std::vector<std::string> (*lines)()) {
    // Captures copies, since the command outlives this call. `name` is copied as a pointer only,
    // so it must point to text that lasts as long as the command, as the string literals passed
    // below do.
    return [name, lines](const std::vector<std::string>& args, std::ostream& out) {
        if (!args.empty()) {
            out << "error: " << name << " takes 0 arguments\n";
            return;
        }
        // `lines` is called anew on each use, so the listing shows the state at that moment and
        // not at registration.
        for (const auto& line : lines())
            out << line << '\n';
    };
}

}  // namespace

// Some modules add their commands through a Register function of their own; the handlers above and
// the plain listings are added directly. A new listing needs only a function without parameters
// that returns its lines, wrapped in Listing.
void RegisterGameCommands(Runner& runner) {
    // Each subsystem's commands are added here as they become playable.
    AdsScript::Register(runner);
    ConsentScript::Register(runner);
    // Behaves as a Listing command does: the same refusal of arguments, then one output line per
    // entry.
    runner.AddCommand("traffic", "traffic: the city's cars and pedestrians, one line each",
                      [](const std::vector<std::string>& args, std::ostream& out) {
                          if (!args.empty()) {
                              out << "error: traffic takes 0 arguments\n";
                              return;
                          }
                          for (const auto& line : TrafficLines())
                              out << line << '\n';
                      });
    runner.AddCommand("walk", "walk X Z: walk the player on foot to (X, Z), at most 2000 m", Walk);
    runner.AddCommand("countdown", "countdown MIN SEC: start the mission countdown as a mission does",
                      Countdown);
    runner.AddCommand("minimap", "minimap: the radar's range and the icons on it, one line each",
                      Listing("minimap", MinimapLines));
    runner.AddCommand("markers", "markers: the radar markers and the screen indicators, one line each",
                      Listing("markers", MarkerLines));
    runner.AddCommand(
        "drive",
        "drive THROTTLE STEER SECONDS: hold the car's, tank's or bike's throttle and steering (-1 to 1)",
        Drive);
    RegisterMenuCommands(runner);
    RegisterTouchCommands(runner);
    runner.AddCommand(
        "fly", "fly FORWARD STRAFE CLIMB SECONDS: hold the flying stick and climb slider (-1 to 1)", Fly);
    runner.AddCommand("vehicles", "vehicles: every placed or parked player vehicle, then the pools",
                      Vehicles);
    runner.AddCommand("police", "police: the police cars, the officers on foot and the escape circle",
                      Listing("police", PoliceLines));
    runner.AddCommand("props", "props: the street props, the arrival switches and the texture scrollers",
                      Listing("props", PropLines));
    runner.AddCommand("pet", "pet: the pet beside the player and the ball in play", Listing("pet", PetLines));
    runner.AddCommand("showroom", "showroom: the sale, the parking spot and the garage slots, one line each",
                      Listing("showroom", ShowroomLines));
    runner.AddCommand("rides", "rides: the fairground rides, the flying horse and the emojis shown",
                      Listing("rides", RideLines));
    RegisterGunCommands(runner);
    RegisterAddonCommands(runner);
    runner.AddCommand("dealers",
                      "dealers: the dealers, their next levels and the briefing camera, one line each",
                      Listing("dealers", DealerLines));
    RegisterGolemCommands(runner);
}

}  // namespace app
