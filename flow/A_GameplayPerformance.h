#pragma once

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Shortens the far plane of the gameplay cameras when the device can't keep 24 frames a second:
/// checks 10 s after each enable (250 m), and again 10 s later (150 m).
class A_GameplayPerformance : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Camera>> allCamera;
    float avgFrameRate = 0.0f;

    void OnEnable() override;

    static constexpr float kMinFrameRate = 24.0f;

private:
    engine::Routine Check();
    void Measure();
    void SetFarPlanes(float metres);
};

}  // namespace game
