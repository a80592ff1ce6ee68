#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// A car's camera values. Enabling it (the car drive source does while the player drives) writes
/// them into the car camera MGameController::vktCamera: distance and height as both the third-person
/// and the default values, pitch angle and vertical offset as the third-person ones.
class VKT_CameraConfig : public engine::MonoBehaviour {
public:
    float distance = 6.0f;
    float height = 2.0f;
    float pitchAngle = 7.0f;
    float offset = 0.5f;

    void OnEnable() override;
};

}  // namespace game
