#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

/// An arrow-and-distance marker on the HUD that follows a mission target through the view
/// camera and, while the target is off screen, sticks to the screen border pointing towards it.
/// Its position is in screen pixels. It destroys itself when its target is gone. Main thread only.
class ScreenIndicator : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Text> distanceText;
    engine::Color onScreenColor = engine::Color::white();
    engine::Color offScreenColor = engine::Color::yellow();
    float indicatorOffscreenBorder = 0.075f;
    engine::Ref<engine::RectTransform> indicator;
    engine::Ref<engine::Image> IndicatorImage;

    bool _isElementOnScreen = false;
    float _distance = 0.0f;
    bool onScreenColorChanged = false;
    bool offScreenColorChanged = false;

    /// The camera to project with and the target to follow.
    void SetValues(engine::Camera* c, engine::Transform* t) {
        cam = c;
        target = t;
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Strictly inside the screen and in front of the camera.
    [[nodiscard]] bool IsVisibleOnScreen(const engine::Vector3& screenPosition) const;
    void ChangeColor(bool isOnScreen);
    /// Takes the camera of the player's movement mode.
    void OnCameraChangedDone();

    /// The point on screen (pixels) where an off-screen target at `screen` is shown: mirrored
    /// when behind the camera, then pushed onto the border band of `width` × `height`.
    [[nodiscard]] static engine::Vector2 BorderPoint(engine::Vector3 screen, float width, float height,
                                                     float border);
};

}  // namespace game
