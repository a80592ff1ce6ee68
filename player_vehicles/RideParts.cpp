/*
 * Stateless helpers for the rides; the scene controller and the monetization layer are looked up
 * at each call, so either may be absent.
 */
#include "player_vehicles/RideParts.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "services/AdsManager.h"

namespace game {

void RideParts::ShowRideCamera(engine::Camera* camera, bool value) {
    if (!camera)
        return;
    camera->gameObject()->SetActive(value);
    camera->SetDepth(value ? kShownDepth : kHiddenDepth);
}

void RideParts::ShowPlayerCamera(bool value) {
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->Camera_Player)
        gc->Camera_Player->gameObject()->SetActive(value);
}

void RideParts::Entrance(engine::Collider* other, engine::GameObject* button, bool entering) {
    if (!other || !button || !other->CompareTag("Player"))
        return;
    // Leaving is handled before the hidden check, so the button goes away even while the player is
    // hidden.
    if (!entering) {
        button->SetActive(false);
        return;
    }
    MGameController* gc = MGameController::Instance.Get();
    // Without a scene controller the player counts as visible.
    if (!(gc && gc->isPlayerHidden()))
        button->SetActive(true);
}

void RideParts::Log(const std::string& event) {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(event);
}

}  // namespace game
