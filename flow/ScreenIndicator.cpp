/*
 * Places a UI marker over a world target each frame, or on an inset screen border when the target
 * is out of view. The camera-changed event picks the camera that Update projects through, so the
 * subscription lasts only while the component is enabled. Update then tests visibility, recolours
 * on a change, and writes the distance and position.
 */
#include "flow/ScreenIndicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace game {

void ScreenIndicator::OnEnable() {
    indicator = engine::RectTransform::Of(gameObject());
    IndicatorImage = gameObject()->GetComponentInChildren<engine::Image>();
    if (!player && MGameController::Instance)
        player = MGameController::Instance->player;
    engine::Ref<ScreenIndicator> self = this;
    MGameController::onCameraChanged.Subscribe(this, [self] {
        if (self)
            self->OnCameraChangedDone();
    });
}

void ScreenIndicator::OnDisable() {
    MGameController::onCameraChanged.Unsubscribe(this);
}

bool ScreenIndicator::IsVisibleOnScreen(const engine::Vector3& p) const {
    // z is the depth in front of the camera; a point behind it can still have x and y inside the
    // screen.
    return p.z > 0 && p.x > 0 && p.y > 0 && p.x < static_cast<float>(engine::Screen::width()) &&
           p.y < static_cast<float>(engine::Screen::height());
}

void ScreenIndicator::ChangeColor(bool isOnScreen) {
    if (IndicatorImage)
        IndicatorImage->SetColor(isOnScreen ? onScreenColor : offScreenColor);
    // The two flags are opposites once set, so Update recolours only when visibility flips.
    onScreenColorChanged = isOnScreen;
    offScreenColorChanged = !isOnScreen;
}

void ScreenIndicator::OnCameraChangedDone() {
    engine::Debug::Log("Camear Change");
    MGameController* gc = MGameController::Instance.Get();
    if (!gc)
        return;
    // The order decides when several flags are set: car, then bike, then flying, then on foot.
    if (gc->isPlayerInCar)
        cam = gc->Camera_Car;
    else if (gc->isPlayerOnBike)
        cam = gc->Camera_Bike;
    else if (gc->isPlayerFlying)
        cam = gc->drone_Camera;
    else
        cam = gc->Camera_Player;
}

// Follows the ray from the screen centre to the point until it meets the inset rectangle. For 1000
// by 600 and border 0.1, the inset is 30; a point at (1500, 800) has slope 0.5, so the top edge
// gives offset (540, 270), past the 470 limit, and the side gives (470, 235), returned as (970,
// 535).
engine::Vector2 ScreenIndicator::BorderPoint(engine::Vector3 screen, float width, float height,
                                             float border) {
    // Projection mirrors points behind the camera, so both axes are flipped back.
    if (screen.z < 0) {
        screen.x = width - screen.x;
        screen.y = height - screen.y;
    }
    const float cx = width / 2.0f;
    const float cy = height / 2.0f;
    const float angle = std::atan2(screen.y - cy, screen.x - cx) - std::numbers::pi_v<float> / 2.0f;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const float b = std::min(cx, cy) * std::clamp(border, 0.0f, 1.0f);
    // The quarter turn in the angle makes this equal to dy / dx from the centre.
    const float m = c / -s;
    float ny = c > 0 ? cy - b : -(cy - b);
    float nx = ny / m;
    if (nx > cx - b) {
        nx = cx - b;
        ny = m * nx;
    } else if (nx < -(cx - b)) {
        nx = -(cx - b);
        ny = m * nx;
    }
    return {cx + nx, cy + ny};
}

void ScreenIndicator::Update() {
    if (!target) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (!cam)
        return;
    const engine::Vector3 goal = target->position();
    engine::Vector3 screen = cam->WorldToScreenPoint(goal);
    _isElementOnScreen = IsVisibleOnScreen(screen);
    if (player) {
        const engine::Vector3 from = player->position();
        // Height is ignored, and without a player the last distance stays.
        _distance = std::sqrt((goal.x - from.x) * (goal.x - from.x) + (goal.z - from.z) * (goal.z - from.z));
    }
    if (_isElementOnScreen) {
        if (!onScreenColorChanged)
            ChangeColor(true);
    } else {
        if (!offScreenColorChanged)
            ChangeColor(false);
        const engine::Vector2 p =
            BorderPoint(screen, static_cast<float>(engine::Screen::width()),
                        static_cast<float>(engine::Screen::height()), indicatorOffscreenBorder);
        screen.x = p.x;
        screen.y = p.y;
    }
    // The cast drops the fraction, so 12.9 shows as "12m".
    if (distanceText)
        distanceText->SetText(std::to_string(static_cast<int>(_distance)) + "m");
    transform()->SetPosition({screen.x, screen.y, 0.0f});
}

}  // namespace game
