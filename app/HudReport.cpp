/*
 * Builds the text for the map commands from live scene objects. MinimapLines reports what the
 * radar draws, so it needs a radar and skips hidden markers; MarkerLines reports every marker and
 * screen indicator found, whether shown or not. Both format the numbers in a fixed buffer and join
 * object names as strings, so long names are not cut.
 */
#include "app/HudReport.h"

#include <cstdio>

#include "flow/MGameController.h"
#include "flow/MapCanvasController.h"
#include "flow/MapMarker.h"
#include "flow/ScreenIndicator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace app {

namespace {

const char* YesNo(bool b) {
    return b ? "yes" : "no";
}

}  // namespace

std::vector<std::string> MinimapLines() {
    std::vector<std::string> lines;
    game::MapCanvasController* radar = game::MapCanvasController::Instance();
    if (!radar)
        return lines;
    char buf[200];
    const float heading = radar->playerTransform ? radar->playerTransform->eulerAngles().y : 0.0f;
    // The printed range is the product of both settings: a radarDistance of 50 at scale 2 gives
    // range=100.00.
    std::snprintf(buf, sizeof buf, "radar range=%.2f heading=%.1f rotate=%s",
                  radar->radarDistance * radar->scale, heading, YesNo(radar->rotateMap));
    lines.emplace_back(buf);
    for (game::MapMarker* marker : engine::Object::FindObjectsOfType<game::MapMarker>()) {
        // The image test also guards the next step, which reads the icon's place from that image.
        if (!marker->isVisible() || !marker->MarkerImage())
            continue;
        // The local position is the icon's place within its parent on the map, not a place in the
        // world.
        const engine::Vector3 p = marker->MarkerImage()->transform()->localPosition();
        std::snprintf(buf, sizeof buf, "icon %s x=%.2f y=%.2f target=", marker->markerSprite.c_str(), p.x,
                      p.y);
        lines.push_back(buf + marker->gameObject()->name());
    }
    return lines;
}

std::vector<std::string> MarkerLines() {
    std::vector<std::string> lines;
    char buf[200];
    game::MapCanvasController* radar = game::MapCanvasController::Instance();
    for (game::MapMarker* marker : engine::Object::FindObjectsOfType<game::MapMarker>()) {
        const engine::Vector3 p = marker->getPosition();
        // Without a radar the markers are still listed, each with distance=0.00.
        const float d = radar ? radar->distanceToPlayer(p) : 0.0f;
        std::snprintf(buf, sizeof buf, " kind=%s active=%s shown=%s distance=%.2f position=%.2f %.2f %.2f",
                      marker->markerSprite.c_str(), YesNo(marker->isActive), YesNo(marker->isVisible()), d,
                      p.x, p.y, p.z);
        lines.push_back("marker " + marker->gameObject()->name() + buf);
    }
    for (game::ScreenIndicator* indicator : engine::Object::FindObjectsOfType<game::ScreenIndicator>()) {
        // The indicator's own position is its place on the screen; the place in the world comes
        // from its target, further down.
        const engine::Vector3 p = indicator->transform()->position();
        const std::string target = indicator->target ? indicator->target->name() : "(none)";
        // This is the text the player sees, copied as it stands and not worked out again, and it
        // is empty when the indicator has no text object.
        const std::string distance = indicator->distanceText ? indicator->distanceText->text() : "";
        std::snprintf(buf, sizeof buf, " onscreen=%s screen=%.0f %.0f", YesNo(indicator->_isElementOnScreen),
                      p.x, p.y);
        // Stays empty without a target, so the line then ends after the screen position.
        std::string where;
        if (indicator->target) {
            const engine::Vector3 t = indicator->target->position();
            char at[96];
            std::snprintf(at, sizeof at, " position=%.2f %.2f %.2f", t.x, t.y, t.z);
            where = at;
        }
        lines.push_back("indicator " + indicator->gameObject()->name() + " target=" + target +
                        " distance=" + distance + buf + where);
    }
    return lines;
}

}  // namespace app
