/*
 * Shortens the cameras' view distance in up to two steps, to 250 and then 150, when the average
 * frame rate is below the minimum 10 and 20 seconds after enabling.
 */
#include "flow/A_GameplayPerformance.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace game {

void A_GameplayPerformance::OnEnable() {
    StartCoroutine(Check());
}

engine::Routine A_GameplayPerformance::Check() {
    co_await engine::WaitForSeconds(10.0f);
    Measure();
    if (avgFrameRate < kMinFrameRate)
        SetFarPlanes(250.0f);
    co_await engine::WaitForSeconds(5.0f);
    Measure();
    co_await engine::WaitForSeconds(5.0f);
    Measure();
    if (avgFrameRate < kMinFrameRate)
        SetFarPlanes(150.0f);
}

void A_GameplayPerformance::Measure() {
    // Frames and game time both count from application start, the menu included.
    float seconds = engine::Time::time();
    // 600 frames in 20 seconds give 30; at time zero the result is 0 instead of a division by
    // zero.
    avgFrameRate = seconds > 0.0f ? static_cast<float>(engine::Time::frameCount()) / seconds : 0.0f;
}

void A_GameplayPerformance::SetFarPlanes(float metres) {
    for (auto& camera : allCamera) {
        if (camera)
            camera->SetFarClipPlane(metres);
    }
}

}  // namespace game
