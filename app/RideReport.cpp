/*
 * Reports the fairground rides and the flying horse as text, and tells callers which ride is in
 * use. Whether a ride runs comes from static flags on the ride classes, while speeds and positions
 * come from the instances found in the scene. RideLines writes the full listing, CurrentRide turns
 * the same flags into one word, and RiddenHorse goes from the riding flag to the flight controller
 * of the horse in use.
 */
#include "app/RideReport.h"

#include <cmath>
#include <cstdio>

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/kits/FlyingHorseController.h"
#include "player_vehicles/FerresWheelController.h"
#include "player_vehicles/Pegasus.h"
#include "player_vehicles/RailController.h"
#include "player_vehicles/RollerCoasterController.h"

namespace app {

namespace {

std::string Fixed(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v) < 0.005f ? 0.0f : v);
    return buf;
}

std::string Position(const engine::Vector3& p) {
    return Fixed(p.x) + " " + Fixed(p.y) + " " + Fixed(p.z);
}

void Emojis(const game::EmojiController* strip, std::vector<std::string>& lines) {
    // A missing or hidden panel adds no lines at all.
    if (!strip || !strip->gameObject()->activeInHierarchy())
        return;
    for (const auto& emoji : strip->AllEmojis) {
        if (emoji && emoji->activeInHierarchy())
            lines.push_back("emoji " + emoji->name());
    }
}

}  // namespace

std::vector<std::string> RideLines() {
    std::vector<std::string> lines;
    for (auto* rail : engine::Object::FindObjectsOfType<game::RailController>()) {
        const kits::Locomotive* train = rail->trainController.Get();
        std::string line =
            std::string("ride Train state=") + (game::RailController::IsTrainActive ? "riding" : "idle");
        // These fields need the locomotive; without one the line ends after the state.
        if (train) {
            line += std::string(" engine=") + (train->isEngineOn() ? "on" : "off") +
                    " speed=" + Fixed(train->speed()) +
                    " position=" + Position(train->transform()->position());
        }
        lines.push_back(line);
    }
    for (auto* coaster : engine::Object::FindObjectsOfType<game::RollerCoasterController>()) {
        std::string line = std::string("ride RollerCoaster state=") +
                           (game::RollerCoasterController::IsRollerCoasterActive ? "riding" : "idle");
        // The list may be empty or start with a null entry. The empty test must come first,
        // because front() on an empty vector is undefined.
        if (!coaster->CartAnimationComponents.empty() && coaster->CartAnimationComponents.front())
            line += " cart=" + Position(coaster->CartAnimationComponents.front()->transform()->position());
        lines.push_back(line);
    }
    for (auto* wheel : engine::Object::FindObjectsOfType<game::FerresWheelController>()) {
        std::string line = std::string("ride FerresWheel state=") +
                           (game::FerresWheelController::IsFerresWheelActive ? "riding" : "idle");
        if (wheel->WheelAnimator)
            line += " speed=" + Fixed(wheel->WheelAnimator->speed);
        if (wheel->WheelPlayer)
            line += " rider=" + Position(wheel->WheelPlayer->transform()->position());
        lines.push_back(line);
    }
    game::MGameController* gc = game::MGameController::Instance.Get();
    // Without a controller or a player, the horse's distance is measured from the world's origin.
    const engine::Vector3 here = gc && gc->player ? gc->player->position() : engine::Vector3::zero();
    for (auto* horse : engine::Object::FindObjectsOfType<game::Pegasus>()) {
        // The riding flag is tested before isFlying, so a horse nobody rides reads as standing
        // whatever its isFlying says.
        const char* state = !game::Pegasus::isRidingPegasus ? "standing"
                            : horse->isFlying               ? "flying"
                                                            : "mounted";
        const engine::Vector3 at = horse->transform()->position();
        lines.push_back(std::string("horse ") + horse->gameObject()->name() + " state=" + state +
                        " position=" + Position(at) +
                        " distance=" + Fixed(engine::Vector3::Distance(here, at)));
    }
    // The rails and wheels are searched a second time so that the emoji lines come after the horse
    // lines.
    for (auto* rail : engine::Object::FindObjectsOfType<game::RailController>())
        Emojis(rail->TrainEmojiController.Get(), lines);
    for (auto* wheel : engine::Object::FindObjectsOfType<game::FerresWheelController>())
        Emojis(wheel->WheelEmojiController.Get(), lines);
    return lines;
}

std::string CurrentRide() {
    // The order of the tests decides the answer if more than one flag is set: the train wins, the
    // horse comes last.
    if (game::RailController::IsTrainActive)
        return "train";
    if (game::RollerCoasterController::IsRollerCoasterActive)
        return "rollercoaster";
    if (game::FerresWheelController::IsFerresWheelActive)
        return "ferriswheel";
    if (game::Pegasus::isRidingPegasus)
        return "pegasus";
    return "";
}

kits::FlyingHorseController* RiddenHorse() {
    if (!game::Pegasus::isRidingPegasus)
        return nullptr;
    // The flag alone does not say which horse is ridden, so the first one with an active
    // PegasusPlayer is taken. If none is active the result is null even while the flag is set, so
    // callers must test it.
    for (auto* horse : engine::Object::FindObjectsOfType<game::Pegasus>()) {
        if (horse->PegasusPlayer && horse->PegasusPlayer->activeInHierarchy())
            return horse->PegasusPlayer->GetComponent<kits::FlyingHorseController>();
    }
    return nullptr;
}

}  // namespace app
