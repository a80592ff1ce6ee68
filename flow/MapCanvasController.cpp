/*
 * Keeps the radar centred on the player: each frame it moves the minimap camera and turns either
 * the map or the arrow to the player's heading. Markers call `checkIn` from their own updates, and
 * it decides whether their icon shows and where it sits. Both paths need `playerTransform`, and
 * icon placement also uses the inner map radius read on enable.
 */
#include "flow/MapCanvasController.h"

#include <cmath>

#include "flow/InnerMap.h"
#include "flow/MGameController.h"
#include "flow/MapArrow.h"
#include "flow/MapMarker.h"
#include "flow/MarkerGroup.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace game {

MapCanvasController* MapCanvasController::Instance() {
    if (_instance)
        return _instance;
    const auto all = engine::Object::FindObjectsOfType<MapCanvasController>();
    // Several controllers give null and are not cached, so the search and the error repeat on each
    // call until one is left.
    if (all.size() > 1) {
        engine::Debug::LogError("You have more than one MapCanvasController in the scene.");
        return nullptr;
    }
    if (all.empty())
        return nullptr;
    _instance = all.front();
    return _instance;
}

void MapCanvasController::OnEnable() {
    engine::Debug::LogError("...........");
    if (!playerTransform && MGameController::Instance)
        playerTransform = MGameController::Instance->player;
    mapRect = engine::RectTransform::Of(gameObject());
    innerMap = GetComponentInChildren<game::InnerMap>(true);
    if (!innerMap)
        engine::Debug::LogError("InnerMap component is missing from children");
    mapArrow = GetComponentInChildren<game::MapArrow>(true);
    if (!mapArrow)
        engine::Debug::LogError("MapArrow component is missing from children");
    markerGroup = GetComponentInChildren<game::MarkerGroup>(true);
    if (!markerGroup)
        engine::Debug::LogError("MerkerGroup component is missing. It must be a child of InnerMap");
    // Measured once per enable; a later change of the map's size is not seen until the next one.
    if (innerMap)
        innerMapRadius = innerMap->getMapRadius();
}

void MapCanvasController::Update() {
    if (!playerTransform && MGameController::Instance)
        playerTransform = MGameController::Instance->player;  // the player spawns after the HUD wakes
    if (!playerTransform)
        return;
    if (mini_map_cam)
        mini_map_cam->SetPosition(playerTransform->position() + engine::Vector3{0.0f, 20.0f, 0.0f});
    const float heading = playerTransform->eulerAngles().y;
    if (rotateMap) {
        // When the map itself turns, the arrow stays unrotated. Otherwise the map stands still and
        // the arrow turns by the negated heading: a player at heading 90 gets an arrow at -90,
        // pointing right.
        transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, heading));
        if (mapArrow)
            mapArrow->rotate(engine::Quaternion::identity());
    } else if (mapArrow) {
        mapArrow->rotate(engine::Quaternion::Euler(0.0f, 0.0f, -heading));
    }
}

float MapCanvasController::distanceToPlayer(const engine::Vector3& position) const {
    if (!playerTransform)
        return 0.0f;
    const engine::Vector3 p = playerTransform->position();
    // Height is left out: a marker 3 m away in x and 4 m in z is 5 m away, however high it stands.
    return std::sqrt((position.x - p.x) * (position.x - p.x) + (position.z - p.z) * (position.z - p.z));
}

void MapCanvasController::checkIn(MapMarker* marker) {
    if (!marker || !playerTransform)
        return;
    if (!marker->isActive) {
        if (marker->isVisible())
            marker->hide();
        return;
    }
    const float r = radarDistance * scale;
    const float m = maxRadarDistance * scale;
    const engine::Vector3 position = marker->getPosition();
    float d = distanceToPlayer(position);
    if (d > r) {
        // With both distances at 10 and scale 1, a marker at 12 m is hidden. With
        // `hideOutOfRadius` off and a maximum of 20, one at 15 m stays, and its distance is cut to
        // 10 to pin it to the rim.
        if (hideOutOfRadius || d > m) {
            if (marker->isVisible())
                marker->hide();
            return;
        }
        d = r;
    }
    if (!marker->isVisible())
        marker->show();
    const engine::Vector3 p = playerTransform->position();
    // World x and z become the radar's x and y.
    engine::Vector3 direction{position.x - p.x, position.z - p.z, 0.0f};
    const float length = direction.magnitude();
    // A marker right on the player has no direction; zero avoids dividing by a vanishing length
    // and puts its icon in the centre.
    direction = length > 1e-5f ? direction / length : engine::Vector3::zero();
    // The fraction of the radar distance is scaled to the map radius less a quarter of the icon
    // size. With r 10, d 5, a map radius of 100 and size 6.5, that is 0.5 × 98.375, about 49.2.
    const float radius = r > 0 ? (d / r) * (innerMapRadius - marker->markerSize / 4.0f) : 0.0f;
    marker->setLocalPos(direction * radius);
}

}  // namespace game
