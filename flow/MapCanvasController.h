#pragma once

#include "flow/InnerMap.h"
#include "flow/MapArrow.h"
#include "flow/MarkerGroup.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace game {

class MapMarker;

/// The radar minimap on the HUD: the player's arrow in the centre, one icon per marked object
/// within `radarDistance` × `scale`, and the top-down minimap camera kept 20 m above the player.
/// The inner map, the arrow and the marker group are found among its children. Main thread only.
class MapCanvasController : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> playerTransform;
    float radarDistance = 10.0f;
    bool hideOutOfRadius = true;
    bool useOpacity = true;
    float maxRadarDistance = 10.0f;
    bool rotateMap = false;
    float scale = 1.0f;
    float minimalOpacity = 0.3f;
    engine::Ref<engine::RectTransform> mapRect;
    engine::Ref<game::InnerMap> innerMap;
    engine::Ref<game::MapArrow> mapArrow;
    engine::Ref<game::MarkerGroup> markerGroup;
    float innerMapRadius = 0.0f;
    engine::Ref<engine::Transform> mini_map_cam;

    /// The scene's one controller; none (with a logged error) when there are several.
    [[nodiscard]] static MapCanvasController* Instance();

    void OnEnable() override;
    void Update() override;

    [[nodiscard]] game::InnerMap* InnerMapComponent() const { return innerMap; }
    [[nodiscard]] game::MarkerGroup* MarkerGroup() const { return markerGroup; }
    void UpdatePlayerTransform(engine::Transform* player) { playerTransform = player; }
    /// Shows, places or hides one marker's icon for this frame.
    void checkIn(MapMarker* marker);
    /// Ground-plane (x, z) distance from the player.
    [[nodiscard]] float distanceToPlayer(const engine::Vector3& position) const;

private:
    static inline engine::Ref<MapCanvasController> _instance;
    static inline engine::ResetHook resetInstance{[] { _instance.Reset(); }};
};

}  // namespace game
