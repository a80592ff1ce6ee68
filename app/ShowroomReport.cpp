/*
 * Turns the live scene into text lines about the showroom, reading it afresh on each call and
 * keeping nothing between calls. ShowroomLines adds the sale first, then the parking spots, then
 * the garage slots; a part whose objects are missing adds no lines and does not stop the others.
 * SaleState picks the sale's word, ParkedCopy finds what stands in a slot, and At writes the
 * position text that spots and slots share.
 */
#include "app/ShowroomReport.h"

#include <cmath>
#include <cstdio>

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "player_vehicles/ShowRoom.h"
#include "player_vehicles/ShowRoomData.h"
#include "player_vehicles/TriggerDetactor.h"

namespace app {

namespace {

/// A copy stands in a slot when it is this close to it (metres).
constexpr float kInSlot = 0.5f;

std::string At(const engine::Vector3& p) {
    // Anything under half the last printed digit becomes plain 0, so -0.003 prints as 0.00 and not
    // -0.00.
    auto shown = [](float v) { return std::fabs(v) < 0.005f ? 0.0f : v; };
    char buf[96];
    std::snprintf(buf, sizeof buf, "position=%.2f %.2f %.2f", shown(p.x), shown(p.y), shown(p.z));
    return buf;
}

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

// The first match wins: with the camera on and the deal panel showing, the answer is "deal", not
// "cutscene".
const char* SaleState(const game::ShowRoom& showroom) {
    if (Shown(showroom.Welcomepanel))
        return "welcome";
    if (Shown(showroom.SuccefulDeal))
        return "deal";
    return Shown(showroom.Camera) ? "cutscene" : "idle";
}

std::string ParkedCopy(const engine::Transform* slot) {
    const std::string suffix = "(Clone)";
    for (engine::GameObject* go : engine::GameObject::All()) {
        const std::string& name = go->name();
        // Only active root objects count. The length test must come before compare: for a name
        // shorter than the suffix the subtraction would wrap around and compare would throw.
        if (!go->activeInHierarchy() || go->transform()->parent() || name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        if (engine::Vector3::Distance(go->transform()->position(), slot->position()) < kInSlot)
            return name;
    }
    return "empty";
}

}  // namespace

std::vector<std::string> ShowroomLines() {
    std::vector<std::string> lines;
    game::ShowRoom* showroom = game::ShowRoom::instance.Get();
    if (showroom) {
        lines.push_back("showroom " + showroom->gameObject()->name() + " state=" + SaleState(*showroom) +
                        " camera=" + (Shown(showroom->Camera) ? "on" : "off"));
    }
    const game::MGameController* gc = game::MGameController::Instance.Get();
    const engine::Transform* player = gc ? gc->player.Get() : nullptr;
    for (game::TriggerDetactor* spot : engine::Object::FindObjectsOfType<game::TriggerDetactor>(true)) {
        // An inactive spot is "off" whatever its collider says; an active spot without a collider
        // counts as "free".
        const char* state = !spot->gameObject()->activeInHierarchy()                     ? "off"
                            : spot->TriggerCollider && !spot->TriggerCollider->enabled() ? "taken"
                                                                                         : "free";
        const engine::Vector3 p = spot->transform()->position();
        char distance[48];
        // With no controller or player the distance reads 0.00, the same as standing on the spot.
        std::snprintf(distance, sizeof distance, " distance=%.2f",
                      player ? engine::Vector3::Distance(player->position(), p) : 0.0f);
        lines.push_back("spot " + spot->gameObject()->name() + " state=" + state +
                        " vehicle=" + (spot->trigerdObject ? spot->trigerdObject->name() : "none") + " " +
                        At(p) + distance);
    }
    for (game::ShowRoomData* data : engine::Object::FindObjectsOfType<game::ShowRoomData>(true)) {
        const engine::Transform* slots = data->transform()->Find("GarageSlots");
        if (!slots)
            continue;
        for (const engine::Transform* slot : slots->children())
            lines.push_back("slot " + slot->gameObject()->name() + " car=" + ParkedCopy(slot) + " " +
                            At(slot->position()));
    }
    return lines;
}

}  // namespace app
