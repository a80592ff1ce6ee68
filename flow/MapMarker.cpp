/*
 * Builds one radar icon per marker and keeps it apart from the marked object, under the radar's
 * marker group. Each update hands the marker to the radar controller, whose `checkIn` calls back
 * into `show`, `hide` and `setLocalPos`. The icon's life is tied to the marker by hand: disabling
 * hides it and destroying removes it.
 */
#include "flow/MapMarker.h"

#include "flow/MapCanvasController.h"
#include "flow/MarkerGroup.h"
#include "flow/ScaleAnimation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace game {

void MapMarker::Start() {
    // An empty sprite name is just reported; the icon is still built.
    if (markerSprite.empty())
        engine::Debug::LogError(" Please, specify the marker sprite.");
    auto* icon = engine::GameObject::Create("Marker");
    auto* image = icon->AddComponent<engine::Image>();
    icon_ = icon;
    MapCanvasController* controller = MapCanvasController::Instance();
    if (!controller || !controller->MarkerGroup()) {
        // Without a radar only the icon and this marker go: the object it marks (a dealer, an
        // enemy) stays in the game.
        engine::Object::Destroy(icon);
        engine::Object::Destroy(this);
        return;
    }
    icon->transform()->SetParent(controller->MarkerGroup()->transform(), false);
    markerImage = image;
    image->SetSprite(markerSprite);
    icon->transform()->SetLocalPosition(engine::Vector3::zero());
    icon->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    engine::RectTransform::Of(icon)->SetSizeDelta({markerSize, markerSize});
    icon->AddComponent<ScaleAnimation>();
    // Starts hidden, so it does not flash in the centre before the first `checkIn` has placed it.
    icon->SetActive(false);
}

void MapMarker::Update() {
    MapCanvasController* controller = MapCanvasController::Instance();
    if (!controller)
        return;
    controller->checkIn(this);
    if (icon_)
        icon_->transform()->SetRotation(engine::Quaternion::identity());
}

void MapMarker::OnDisable() {
    // A disabled marker gets no more updates, so `checkIn` could not hide its icon later.
    hide();
}

void MapMarker::OnDestroy() {
    // The icon is a child of the marker group, not of this object, so it would otherwise stay on
    // the radar after its owner has gone.
    if (icon_)
        engine::Object::Destroy(icon_.Get());
}

void MapMarker::show() {
    if (icon_)
        icon_->SetActive(true);
}

void MapMarker::hide() {
    if (icon_)
        icon_->SetActive(false);
}

bool MapMarker::isVisible() const {
    return icon_ && icon_->activeSelf();
}

engine::Vector3 MapMarker::getPosition() const {
    return transform()->position();
}

void MapMarker::setLocalPos(const engine::Vector3& position) {
    if (icon_)
        icon_->transform()->SetLocalPosition(position);
}

void MapMarker::setOpacity(float opacity) {
    // The colour is set to white, so the sprite keeps its own colours and just the alpha changes.
    if (markerImage)
        markerImage->SetColor({1, 1, 1, opacity});
}

}  // namespace game
