/*
 * Copies a car's view settings into the shared car camera when enabled, so the last config enabled
 * wins; without a controller or camera nothing is written.
 */
#include "player_vehicles/VKT_CameraConfig.h"

#include "flow/MGameController.h"

namespace game {

void VKT_CameraConfig::OnEnable() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->vktCamera)
        return;
    kits::CarFollowCamera* camera = gc->vktCamera;
    camera->TPSDistance = distance;
    camera->defaultDistance = distance;
    camera->TPSHeight = height;
    camera->defaultHeight = height;
    camera->TPSPitchAngle = pitchAngle;
    camera->TPSOffset = offset;
}

}  // namespace game
