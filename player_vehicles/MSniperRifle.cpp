/*
 * Awake looks up the camera controller once and takes its camera from it. Enabling and disabling
 * then flip the controller's flag, and each frame compares the camera's field of view with the
 * limit to switch the mesh.
 */
#include "player_vehicles/MSniperRifle.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/kits/CameraController.h"

namespace game {

namespace {
constexpr float kHideBelowFieldOfView = 25.0f;
}  // namespace

void MSniperRifle::Awake() {
    cameraController = engine::Object::FindObjectOfType<kits::CameraController>(true);
    cam = cameraController ? cameraController->camera() : nullptr;
}

void MSniperRifle::OnEnable() {
    if (cameraController)
        cameraController->isSniperActive = true;
    engine::Debug::Log("Sniper Active");
}

void MSniperRifle::OnDisable() {
    if (cameraController)
        cameraController->isSniperActive = false;
}

void MSniperRifle::Update() {
    if (!cam || !sniperRenderer)
        return;
    const float fov = cam->fieldOfView();
    // isRenderOff remembers the last switch, so the renderer is touched only when the limit is
    // crossed: going from 60 to 20 hides the mesh once, and at exactly 25 neither branch runs.
    if (fov < kHideBelowFieldOfView && !isRenderOff) {
        sniperRenderer->SetEnabled(false);
        isRenderOff = true;
    } else if (fov > kHideBelowFieldOfView && isRenderOff) {
        sniperRenderer->SetEnabled(true);
        isRenderOff = false;
    }
}

}  // namespace game
