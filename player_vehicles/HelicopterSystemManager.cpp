/*
 * Applies the chosen control scheme and camera in one pass: activeheli reads controllerType and
 * cameraType when it is called, so a later change to either shows in the scene only after another
 * call, while GetCamera follows cameraType at once. Awake and OnDestroy keep the shared Instance.
 */
#include "player_vehicles/HelicopterSystemManager.h"

#include "platform/engine/Cursor.h"

namespace game {

void HelicopterSystemManager::Awake() {
    Instance = this;
}

void HelicopterSystemManager::OnDestroy() {
    // If another manager has woken since and taken over Instance, destroying this one must leave
    // that registration alone.
    if (Instance.Get() == this)
        Instance.Reset();
}

void HelicopterSystemManager::activeheli() {
    if (controllerType == ControllerType::Mobile) {
        if (CanvasObj)
            CanvasObj->SetActive(true);
        if (gameCanvas)
            gameCanvas->Configure_For_Mobile();
    } else if (controllerType == ControllerType::KeyboardMouse) {
        if (gameCanvas)
            gameCanvas->Configure_For_PCConsole();
        engine::Cursor::visible = false;
        engine::Cursor::lockState = engine::CursorLockMode::Locked;
    }
    // Stays null without a canvas, so the cameras still switch and only the cockpit move is
    // skipped.
    engine::RectTransform* cockpit = gameCanvas ? gameCanvas->CockpitUI.Get() : nullptr;
    if (cameraType == CameraType::Outdoor_TPS) {
        if (cameraFPS)
            cameraFPS->SetActive(false);
        if (cameraTPS)
            cameraTPS->SetActive(true);
        if (cockpit)
            cockpit->SetAnchoredPosition(kCockpitOutdoor);
    } else if (cameraType == CameraType::Interior_FPS) {
        if (cameraFPS)
            cameraFPS->SetActive(true);
        if (cameraTPS)
            cameraTPS->SetActive(false);
        if (cockpit)
            cockpit->SetAnchoredPosition(kCockpitInterior);
    }
}

engine::Transform* HelicopterSystemManager::GetCamera() const {
    const engine::Ref<engine::GameObject>& camera =
        cameraType != CameraType::Interior_FPS ? cameraTPS : cameraFPS;
    return camera ? camera->transform() : nullptr;
}

}  // namespace game
