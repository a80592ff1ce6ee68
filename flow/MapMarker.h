#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Image.h"

namespace game {

/// Puts its object on the radar: an icon under the radar's marker group, shown while the owner
/// keeps `isActive` and the object is within the radar distance. Main thread only.
class MapMarker : public engine::MonoBehaviour {
public:
    std::string markerSprite;
    float markerSize = 6.5f;
    /// The owner's switch: an inactive marker is never shown.
    bool isActive = true;
    engine::Ref<engine::Image> markerImage;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void show();
    void hide();
    /// Whether the icon is switched on.
    [[nodiscard]] bool isVisible() const;
    /// The marked object's world position.
    [[nodiscard]] engine::Vector3 getPosition() const;
    void setLocalPos(const engine::Vector3& position);
    void setOpacity(float opacity);
    [[nodiscard]] engine::Image* MarkerImage() const { return markerImage; }

private:
    engine::Ref<engine::GameObject> icon_;
};

}  // namespace game
