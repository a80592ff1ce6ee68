/*
 * Describes three kinds of mission dealer as text, each found by a scene search. The templates
 * Report and Status do the same work for each dealer type, relying on members those types share by
 * name, such as missions and missionLabel. DealerLines collects a line per dealer plus one for the
 * briefing camera, while DealerStatus condenses the same check to the first running level it
 * finds.
 */
#include "app/DealerReport.h"

#include <cstdio>

#include "flow/MGameController.h"
#include "missions_npc/CarStollenDealer.h"
#include "missions_npc/CarStuntsDealer.h"
#include "missions_npc/DealerMission.h"
#include "missions_npc/MOfficersDealer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/SplineFollower.h"

namespace app {

namespace {

/// The dealer's active level, or null.
template <class TDealer>
engine::GameObject* RunningLevel(const TDealer& dealer) {
    // Slots may be empty, hence the null test. The first active level wins if several are active.
    for (const auto& level : dealer.missions) {
        if (level && level->activeInHierarchy())
            return level.Get();
    }
    return nullptr;
}

template <class TDealer>
void Report(std::vector<std::string>& lines, const engine::Vector3& here) {
    for (TDealer* dealer : engine::Object::FindObjectsOfType<TDealer>()) {
        const engine::Vector3 p = dealer->transform()->position();
        std::string running;
        if (engine::GameObject* level = RunningLevel(*dealer)) {
            // A level without a DealerMission component counts as in play, since there is no
            // briefing flag to read.
            const auto* mission = level->template GetComponent<game::DealerMission>();
            running = " running=" + level->name() + (mission && mission->briefing() ? " briefing" : " play");
        }
        char buf[160];
        std::snprintf(buf, sizeof buf, " distance=%.2f position=%.2f %.2f %.2f",
                      engine::Vector3::Distance(here, p), p.x, p.y, p.z);
        lines.push_back("dealer " + dealer->gameObject()->name() + " label=" + dealer->missionLabel() +
                        " shown=" + (dealer->shown() ? "yes" : "no") +
                        " level=" + std::to_string(dealer->Progress()) + " of " +
                        std::to_string(dealer->missions.size()) + running + buf);
    }
}

// Stops at the first dealer with a running level; an empty string means this type has none.
template <class TDealer>
std::string Status() {
    for (TDealer* dealer : engine::Object::FindObjectsOfType<TDealer>()) {
        if (engine::GameObject* level = RunningLevel(*dealer)) {
            const auto* mission = level->template GetComponent<game::DealerMission>();
            return "dealer: " + dealer->missionLabel() +
                   (mission && mission->briefing() ? " briefing" : " play");
        }
    }
    return "";
}

}  // namespace

std::vector<std::string> DealerLines() {
    std::vector<std::string> lines;
    game::MGameController* gc = game::MGameController::Instance.Get();
    // Without a world or a player, distances are measured from the origin and the dealers are
    // still listed.
    const engine::Vector3 here = gc && gc->player ? gc->player->position() : engine::Vector3::zero();
    Report<game::MOfficersDealer>(lines, here);
    Report<game::CarStollenDealer>(lines, here);
    Report<game::CarStuntsDealer>(lines, here);
    if (gc && gc->objectCamera && gc->objectCamera->activeInHierarchy()) {
        const engine::Vector3 p = gc->objectCamera->transform()->position();
        const auto* follower = gc->objectCamera->GetComponent<kits::SplineFollower>();
        char buf[160];
        std::snprintf(buf, sizeof buf, "camera objectCamera progress=%.2f position=%.2f %.2f %.2f",
                      follower ? follower->progress() : 0.0f, p.x, p.y, p.z);
        lines.emplace_back(buf);
    }
    return lines;
}

std::string DealerStatus() {
    // All three searches run before the loop starts, since the braced list is built first; its
    // order decides which type is reported if two have a level running.
    for (const std::string& line : {Status<game::MOfficersDealer>(), Status<game::CarStollenDealer>(),
                                    Status<game::CarStuntsDealer>()}) {
        if (!line.empty())
            return line;
    }
    return "";
}

}  // namespace app
