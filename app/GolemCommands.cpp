/*
 * Answers the `golem` command. RegisterGolemCommands hands Golem to the Runner; each call looks up
 * the golems afresh, works out one state word for each through State, and prints a line per golem.
 * Nothing is kept between calls.
 */
#include "app/GolemCommands.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "flow/MGameController.h"
#include "missions_npc/GiantGolemController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"

namespace app {

namespace {

// The order of the tests is the priority: death beats attacking, and attacking beats following. A
// golem without a Health counts as alive as long as its controller is enabled.
std::string State(const game::GiantGolemController& golem, const kits::Health* health) {
    if (!golem.enabled() || (health && !health->IsAlive()))
        return "dead";
    if (golem.isAttacking)
        return "attacking";
    return golem.shouldFollowPlayer ? "following" : "roaming";
}

/// `golem`: one line per golem, `golem NAME state=S health=H distance=D position=X Y Z`.
void Golem(const std::vector<std::string>& args, std::ostream& out) {
    if (!args.empty()) {
        out << "error: golem takes 0 arguments\n";
        return;
    }
    game::MGameController* gc = game::MGameController::Instance.Get();
    // With no controller or player the distance is taken from the world origin, so a golem at 3 0
    // 4 reports distance=5.00.
    const engine::Vector3 here = gc && gc->player ? gc->player->position() : engine::Vector3::zero();
    for (auto* golem : engine::Object::FindObjectsOfType<game::GiantGolemController>()) {
        const auto* health = golem->gameObject()->GetComponent<kits::Health>();
        const engine::Vector3 at = golem->transform()->position();
        char line[160];
        // Only numbers go through the fixed buffer; the name is streamed separately, so its length
        // cannot cut the line short.
        std::snprintf(line, sizeof line, " health=%.0f distance=%.2f position=%.2f %.2f %.2f",
                      health ? health->HealthValue() : 0.0f, engine::Vector3::Distance(here, at), at.x, at.y,
                      at.z);
        out << "golem " << golem->gameObject()->name() << " state=" << State(*golem, health) << line << "\n";
    }
}

}  // namespace

void RegisterGolemCommands(Runner& runner) {
    runner.AddCommand("golem", "golem: the giant golem's state, health, distance and position", Golem);
}

}  // namespace app
