/*
 * Writes the police report: first the cars, then the officers, then the escape zone if one is
 * active. Every distance is measured from the player, so without a player the whole report is
 * empty. An officer sitting in a car shows up as part of the car's line, and gets a line of his
 * own once his script is enabled or he is dead.
 */
#include "app/PoliceReport.h"

#include <cstdio>

#include "flow/MGameController.h"
#include "missions_npc/A_MPoliceController.h"
#include "missions_npc/MPoliceCar.h"
#include "missions_npc/MPoliceMan.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/JaspenAIInitializer.h"
#include "platform/kits/JaspenAISystem.h"

namespace app {

namespace {

std::string Metres(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// The return after the switch gives a value outside the listed states a defined answer.
const char* CarState(const game::MPoliceCar& car) {
    switch (car.state()) {
        case game::MPoliceCar::State::Pending:
            return "pending";
        case game::MPoliceCar::State::Hunting:
            return "hunting";
        case game::MPoliceCar::State::Stopped:
            return "stopped";
        case game::MPoliceCar::State::Plain:
            return "plain";
    }
    return "plain";
}

}  // namespace

std::vector<std::string> PoliceLines() {
    std::vector<std::string> lines;
    game::MGameController* gc = game::MGameController::Instance.Get();
    if (!gc || !gc->player)
        return lines;
    const engine::Vector3 player = gc->player->position();
    // The player's position is read once, above, so all lines measure from the same point.
    auto distance = [&player](const engine::Transform* t) {
        return Metres(engine::Vector3::Distance(player, t->position()));
    };
    for (game::MPoliceCar* car : engine::Object::FindObjectsOfType<game::MPoliceCar>()) {
        // A driver in the seat takes precedence; only with the seat empty does officerOut decide
        // between out and none.
        const bool seated = car->vKTDriveSource && car->vKTDriveSource->tDriver;
        const char* officer = seated ? "seated" : (car->officerOut() ? "out" : "none");
        lines.push_back("car " + car->gameObject()->name() + " state=" + CarState(*car) +
                        " officer=" + officer + " distance=" + distance(car->transform()));
    }
    for (game::MPoliceMan* man : engine::Object::FindObjectsOfType<game::MPoliceMan>()) {
        const kits::JaspenAISystem* system = man->jaspenAISystem.Get();
        // An officer without an AI system cannot count as dead, and his health prints as 0.00.
        const bool dead = system && system->IsDead();
        // Death is let through here because a dead man's script may be disabled too, and he would
        // otherwise drop out of the report.
        if (!man->enabled() && !dead)
            continue;  // still in his car
        // Dead is tested before the AI set is looked at, so a dead officer is not reported as
        // fighting.
        const char* state =
            dead ? "dead" : (kits::JaspenAIInitializer::SetRuns(*man->gameObject()) ? "fighting" : "out");
        lines.push_back("officer " + man->gameObject()->name() + " state=" + state + " health=" +
                        Metres(system ? system->health : 0.0f) + " distance=" + distance(man->transform()));
    }
    // The zone needs an active controller object, the controller component on it and an active
    // point; if one is missing the line is left out. A player 30 m from the point of a 50 m zone
    // gets radius=50.00 distance=30.00.
    if (gc->policeController && gc->policeController->activeInHierarchy()) {
        if (auto* police = gc->policeController->GetComponent<game::A_MPoliceController>();
            police && police->activePoint) {
            lines.push_back("escape: radius=" + Metres(police->EscapeRadius()) +
                            " distance=" + distance(police->activePoint->transform()));
        }
    }
    return lines;
}

}  // namespace app
