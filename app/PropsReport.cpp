/*
 * Turns the loaded scene's props, switches and texture scrollers into the text lines of one
 * command answer. PropLines is the entry point: it looks up three groups of components in turn,
 * asks PropState for a prop's state word and uses Scroll for two different scroller types, so both
 * share one line format. Nothing is kept between calls and the objects are only read.
 */
#include "app/PropsReport.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "player_vehicles/Animationtexture.h"
#include "player_vehicles/RigidObject.h"
#include "player_vehicles/ToggleActiveState.h"
#include "player_vehicles/WaterfallUVScroller.h"

namespace app {

namespace {

// Values within 0.005 of zero become plain zero, so -0.003 prints as 0.00 and not as -0.00.
float Shown(float v) {
    return std::fabs(v) < 0.005f ? 0.0f : v;
}

const char* PropState(const game::RigidObject& prop) {
    if (prop.isRunning)
        return "knocked";
    // go supplies the rest pose, so without it there is nothing to compare with.
    if (!prop.go)
        return "standing";
    const engine::Transform* rest = prop.go->transform();
    const engine::Transform* now = prop.transform();
    // Either test is enough: a prop turned 5 degrees on the spot has moved, and so has one slid 10
    // cm without turning.
    const bool away = engine::Vector3::Distance(rest->position(), now->position()) > 0.05f ||
                      engine::Quaternion::Angle(rest->rotation(), now->rotation()) > 2.0f;
    return away ? "moved" : "standing";
}

std::string Scroll(const std::string& name, float u, float v) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "scroll %s offset=%.2f %.2f", name.c_str(), Shown(u), Shown(v));
    return buf;
}

}  // namespace

std::vector<std::string> PropLines() {
    std::vector<std::string> lines;
    for (game::RigidObject* prop : engine::Object::FindObjectsOfType<game::RigidObject>()) {
        const engine::Vector3 p = prop->transform()->position();
        char buf[200];
        std::snprintf(buf, sizeof buf, "prop %s state=%s position=%.2f %.2f %.2f",
                      prop->gameObject()->name().c_str(), PropState(*prop), Shown(p.x), Shown(p.y),
                      Shown(p.z));
        lines.emplace_back(buf);
    }
    for (game::ToggleActiveState* toggle : engine::Object::FindObjectsOfType<game::ToggleActiveState>()) {
        // Both the target's name and the on/off word come from the target, so a switch without one
        // gets no line.
        if (!toggle->targetObject)
            continue;
        engine::GameObject* target = toggle->targetObject.Get();
        lines.push_back("switch " + toggle->gameObject()->name() + " target=" + target->name() +
                        (target->activeSelf() ? " on" : " off"));
    }
    for (game::WaterfallUVScroller* s : engine::Object::FindObjectsOfType<game::WaterfallUVScroller>())
        lines.push_back(Scroll(s->gameObject()->name(), s->timeWentX, s->timeWentY));
    for (game::Animationtexture* s : engine::Object::FindObjectsOfType<game::Animationtexture>())
        lines.push_back(Scroll(s->gameObject()->name(), s->uvOffset.x, s->uvOffset.y));
    return lines;
}

}  // namespace app
