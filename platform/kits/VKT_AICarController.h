#pragma once

#include <functional>
#include <vector>

#include "platform/engine/CachedComponent.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace kits {

class VKT_CarControllerV3;

/// The car-physics package's AI driver: chases `target` with the car controller on its object,
/// writing that controller's inputs (it sets `externalController`). When it starts it makes its
/// child "Navigator" with a navigation agent (radius 1, speed 1, angular speed and acceleration
/// 100000, height 1, avoidance priority 99) and starts the engine. On a navigation mesh the
/// navigator, kept where the car is, finds the way to the target and the car steers at its path's
/// next corner; with no mesh or no path it steers at the target itself. It slows down toward the
/// target and brakes within `stopDistance` of it, or without one. Switched off or destroyed, it hands the
/// controller back.
class VKT_AICarController : public engine::MonoBehaviour {
public:
    /// What the car chases; may be empty.
    engine::Ref<engine::Transform> target;
    float stopDistance = 6.0f;
    /// Top chasing speed (m/s); the AI slows down as the target gets near, so it can stop in time.
    float chaseSpeed = 20.0f;

    // The navigator's agent settings.
    float navigatorRadius = 1.0f;
    float navigatorSpeed = 1.0f;
    float navigatorAngularSpeed = 100000.0f;
    float navigatorAcceleration = 100000.0f;
    float navigatorHeight = 1.0f;
    int navigatorAvoidancePriority = 99;
    engine::Ref<engine::GameObject> navigator;

    /// The game's set-up after the package's own, run once when the AI starts.
    std::function<void(VKT_AICarController& ai)> onStarted;

    VKT_AICarController() = default;
    /// A copy (Instantiate) takes the settings, not the start hook or the navigator.
    VKT_AICarController(const VKT_AICarController& other);

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    [[nodiscard]] VKT_CarControllerV3* car() const;

private:
    /// Where to steer and how far there is still to go along the way.
    bool Lead(const engine::Vector3& from, const engine::Vector3& goal, engine::Vector3& aim, float& left);

    engine::CachedComponent<VKT_CarControllerV3> car_;
    std::vector<engine::Vector3> corners_;
    engine::Vector3 plannedFor_{};
    int replanIn_ = 0;
};

}  // namespace kits
