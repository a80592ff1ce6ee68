/*
 * Builds a snapshot of the game as text lines, leaving many out when what they describe is absent.
 * StatusLines begins with scene, time scale and coins, stops there when no player exists, and
 * otherwise goes on through the player, whatever is ridden or flown, missions, the training course
 * and the police. Number, Position and MovementState format single values; StoryMission returns an
 * empty string when it has nothing to say, while TrainingLines appends to the caller's list
 * itself. Values are read at call time, and the order of the pushes is the order of the answer.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/DealerReport.h"
#include "app/HeliCommands.h"
#include "app/RideReport.h"
#include "app/Runner.h"
#include "flow/A_MMainMenu.h"
#include "flow/MGameController.h"
#include "missions_npc/A_Busted.h"
#include "missions_npc/A_MPoliceController.h"
#include "missions_npc/CheckpointController.h"
#include "missions_npc/CheckpointControllerSkate.h"
#include "missions_npc/LevelsManager.h"
#include "missions_npc/MissionP1Point.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/FlyingHorseController.h"
#include "platform/kits/Health.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/kits/VKT_SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player_vehicles/HeliManager.h"
#include "player_vehicles/JetPackDriveSource.h"
#include "player_vehicles/StaminaController.h"
#include "player_vehicles/WLNDriveSource.h"
#include "player_vehicles/WaterTrigger.h"

namespace app {

namespace {

// %g keeps at most six significant digits and drops trailing zeros: 1.0 prints "1", 0.25 prints
// "0.25".
std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string Position(const engine::Vector3& p) {
    char buf[96];
    // No "-0.00" for a rounding error under the feet.
    auto shown = [](float v) { return std::fabs(v) < 0.005f ? 0.0f : v; };
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f", shown(p.x), shown(p.y), shown(p.z));
    return buf;
}

// The flags are tested in a fixed order and the first one set decides: flying and on a bike
// together read "flying". With none set the answer is "foot".
std::string MovementState(const game::MGameController& gc) {
    if (gc.isPlayerFlying)
        return "flying";
    if (gc.isPlayerOnBike)
        return "bike";
    if (gc.isPlayerInCar)
        return "car";
    return "foot";
}

/// `mission: LEVEL part=1|2` while a story level runs: part 1 until the briefing's part is put
/// away by the file's start button.
std::string StoryMission() {
    game::LevelsManager* levels = game::LevelsManager::Instance.Get();
    if (!levels || !levels->IsAnyLevelActive || !levels->ActiveLevel())
        return "";
    engine::GameObject* root = levels->ActiveLevel();
    // The level's number is its zero-based index in Levels, found by comparing objects. It stays
    // -1 when the active level is not in the list, and then no line is made. The loop runs to the
    // end, so a level listed twice gets its later index.
    int number = -1;
    for (std::size_t i = 0; i < levels->Levels.size(); ++i) {
        if (levels->Levels[i].Get() == root)
            number = static_cast<int>(i);
    }
    if (number < 0)
        return "";
    // Part 2 is the default: a level without a MissionP1Point, or with its first part switched
    // off, reads as part 2.
    int part = 2;
    if (auto* p1 = root->GetComponentInChildren<game::MissionP1Point>(true)) {
        // When Part1 is not set, the object holding the MissionP1Point is checked in its place.
        engine::GameObject* part1 = p1->Part1 ? p1->Part1.Get() : p1->gameObject();
        if (part1->activeInHierarchy())
            part = 1;
    }
    return "mission: " + std::to_string(number) + " part=" + std::to_string(part);
}

/// In the training school: `course: NUMBER NAME active=yes|no` (`course: done` once all five are),
/// then `checkpoints: PASSED/TOTAL` while a course's checkpoint shows.
void TrainingLines(std::vector<std::string>& lines) {
    game::TrainingSchoolMissions* school = game::TrainingSchoolMissions::Instance.Get();
    if (!school || !game::A_MMainMenu::IsLevelFromMainmenu_TS)
        return;
    const int course = game::A_MMainMenu::LevelNumber_TS;
    const std::string name = game::TrainingSchoolMissions::CourseName(course);
    // An empty course name is what marks the training as finished; then neither number nor active
    // flag is printed.
    if (name.empty()) {
        lines.push_back("course: done");
    } else {
        lines.push_back("course: " + std::to_string(course) + " " + name +
                        " active=" + (school->IsAnyLevelActive ? "yes" : "no"));
    }
    // The later match wins, so if both controllers show their checkpoint the plain one is
    // reported, not the skate one. The cast gives both list entries the same type, which a braced
    // list in a range-for needs.
    game::CheckpointController* running = nullptr;
    for (game::CheckpointController* c :
         {static_cast<game::CheckpointController*>(game::CheckpointControllerSkate::Instance.Get()),
          game::CheckpointController::Instance.Get()}) {
        if (c && c->CheckpointPrefab && c->CheckpointPrefab->activeInHierarchy())
            running = c;
    }
    if (running)
        lines.push_back("checkpoints: " + std::to_string(running->Counter) + "/" +
                        std::to_string(running->length));
}

}  // namespace

std::vector<std::string> StatusLines() {
    std::vector<std::string> lines;
    lines.push_back("scene: " + engine::SceneManager::GetActiveScene().name);
    lines.push_back("time_scale: " + Number(engine::Time::timeScale()));
    lines.push_back("coins: " + std::to_string(engine::PlayerPrefs::GetInt("coins", 0)));
    game::MGameController* gc = game::MGameController::Instance.Get();
    // The lines below dereference gc and its player, so without them the answer is just the three
    // lines above.
    if (!gc || !gc->player)
        return lines;
    lines.push_back("player: " + gc->player->name());
    lines.push_back("position: " + Position(gc->player->position()));
    lines.push_back("state: " + MovementState(*gc));
    // Rounded to hundredths before printing: 66.6667 becomes 66.67, where %g alone would show
    // 66.6667.
    if (auto* health = gc->player->gameObject()->GetComponent<kits::Health>())
        lines.push_back("health: " + Number(std::round(health->HealthValue() * 100.0) / 100.0));
    if (game::StaminaController* stamina = game::StaminaController::Instance.Get()) {
        char buf[32];
        // A bar just run dry sits a hair below 0; no "-0.000".
        const float shown = std::fabs(stamina->smoothValue) < 0.0005f ? 0.0f : stamina->smoothValue;
        std::snprintf(buf, sizeof buf, "%.3f", shown);
        lines.push_back(std::string("stamina: ") + buf);
    }
    lines.push_back(std::string("skate: ") + (gc->isSkate ? "on" : "off"));
    lines.push_back(std::string("power: ") + (gc->Playerotp != 0 ? "on" : "off"));
    lines.push_back(std::string("water: ") + (game::WaterTrigger::isInWater ? "in" : "out"));
    if (gc->DroneFullSetup && gc->DroneFullSetup->activeInHierarchy() && gc->DroneObject)
        lines.push_back("drone: " + Position(gc->DroneObject->transform()->position()));
    // A `speed:` line carries no name, so here it must directly follow its `vehicle:` line;
    // several bikes may be reported one after another. A bike counts only while it has both a
    // character and a controller.
    for (game::WLNDriveSource* bike : engine::Object::FindObjectsOfType<game::WLNDriveSource>()) {
        if (!bike->m_Character || !bike->m_BikeController)
            continue;
        char speed[32];
        // Dividing by 3.6 turns km/h into m/s: 36 prints as 10.00.
        std::snprintf(speed, sizeof speed, "%.2f", bike->m_BikeController->speed() / 3.6f);
        lines.push_back("vehicle: " + bike->gameObject()->name());
        lines.push_back(std::string("speed: ") + speed);
    }
    for (game::JetPackDriveSource* flyer : engine::Object::FindObjectsOfType<game::JetPackDriveSource>()) {
        if (!flyer->m_Character)
            continue;
        char buf[64];
        // Speed is the length of the whole velocity, climbing included, and 0.00 when rigid is not
        // set.
        std::snprintf(buf, sizeof buf, "%.2f", flyer->rigid ? flyer->rigid->velocity().magnitude() : 0.0f);
        lines.push_back("vehicle: " + flyer->gameObject()->name());
        lines.push_back(std::string("speed: ") + buf);
        // buf can be refilled because the speed was already copied into its own string.
        std::snprintf(buf, sizeof buf, "%.2f", flyer->transform()->position().y);
        lines.push_back(std::string("altitude: ") + buf);
    }
    // Needs both a flown helicopter and its controller. Fuel and missiles are optional, each
    // printed only when its part is set.
    if (game::HeliManager* heli = FlownRewardedHeli(); heli && heli->controller) {
        const kits::HelicopterController& flight = *heli->controller;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", flight.rigid ? flight.rigid->velocity().magnitude() : 0.0f);
        lines.push_back("vehicle: " + heli->gameObject()->name());
        lines.push_back(std::string("speed: ") + buf);
        std::snprintf(buf, sizeof buf, "%.2f", heli->transform()->position().y);
        lines.push_back(std::string("altitude: ") + buf);
        if (heli->gasoline) {
            std::snprintf(buf, sizeof buf, "%.1f", heli->gasoline->CurrentFuel);
            lines.push_back(std::string("fuel: ") + buf);
        }
        if (heli->gunController)
            lines.push_back("missiles: " + std::to_string(heli->gunController->missiles));
    }
    if (const std::string ride = CurrentRide(); !ride.empty())
        lines.push_back("ride: " + ride);
    // No `vehicle:` line is written for the horse here; its speed and altitude come without a
    // name.
    if (kits::FlyingHorseController* horse = RiddenHorse()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", horse->rigid ? horse->rigid->velocity().magnitude() : 0.0f);
        lines.push_back(std::string("speed: ") + buf);
        std::snprintf(buf, sizeof buf, "%.2f", horse->transform()->position().y);
        lines.push_back(std::string("altitude: ") + buf);
    }
    if (kits::VKT_CarControllerV3* car = kits::VKT_SceneManager::activePlayerVehicle()) {
        char speed[32];
        std::snprintf(speed, sizeof speed, "%.2f", car->speed() / 3.6f);
        lines.push_back("vehicle: " + car->gameObject()->name());
        lines.push_back(std::string("speed: ") + speed);
        if (car->useFuelConsumption) {
            char fuel[32];
            std::snprintf(fuel, sizeof fuel, "%.1f", car->fuelTank);
            lines.push_back(std::string("fuel: ") + fuel);
        }
    }
    // The countdown needs both a started timer and an active object: a started timer on a hidden
    // object gives no line.
    if (gc->timer && gc->timer->isTimeStart && gc->timer->gameObject()->activeInHierarchy())
        lines.push_back("countdown: " + gc->timer->DisplayText());
    if (const std::string mission = StoryMission(); !mission.empty())
        lines.push_back(mission);
    TrainingLines(lines);
    if (const std::string dealer = DealerStatus(); !dealer.empty())
        lines.push_back(dealer);
    // Stars are read only while the police object is active, so a missing line and `stars: 0` mean
    // different things.
    if (gc->policeController && gc->policeController->activeInHierarchy()) {
        if (auto* police = gc->policeController->GetComponent<game::A_MPoliceController>())
            lines.push_back("stars: " + std::to_string(police->activeStar));
    }
    if (gc->bustedObj && gc->bustedObj->activeInHierarchy()) {
        if (auto* busted = gc->bustedObj->GetComponent<game::A_Busted>(); busted && busted->bustedBar) {
            char fill[32];
            std::snprintf(fill, sizeof fill, "%.2f", busted->bustedBar->fillAmount());
            lines.push_back(std::string("busted: ") + fill);
        }
    }
    return lines;
}

}  // namespace app
