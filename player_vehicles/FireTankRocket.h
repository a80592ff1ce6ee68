#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace game {

/// The tank's rocket launcher, on its fire button (so it runs only while the button shows). Every
/// frame a sphere cast along `orgionalFireRotation` looks for a car, a pedestrian or an enemy less
/// than 30° off its axis: the turret (`fireRotation`) turns to a point 4 m above it and the target
/// indicator is shown on it, seen through the car camera the tank is watched through. Anything
/// else, or nothing, puts the turret back to rest and hides the indicator; a target at 30° or more
/// changes nothing. `Fire` sends a rocket from the fire point along the turret. Main thread only.
class FireTankRocket : public engine::MonoBehaviour {
public:
    static constexpr float kLockAngle = 30.0f;
    /// How far above a target's origin the turret aims (metres).
    static constexpr float kAimHeight = 4.0f;

    FireTankRocket();

    engine::Ref<engine::Transform> firePoint;
    engine::Ref<engine::Transform> fireRotation;
    engine::Ref<engine::Transform> orgionalFireRotation;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::AudioSource> shootingAudioSource;
    float aimAssistSize = 2.0f;
    engine::Ref<engine::RectTransform> enemyIdicator;
    float range = 100.0f;
    /// Layers the aim-assist cast can hit.
    int ignoreMask = ~0;

    void Awake() override;
    void OnEnable() override;
    /// Hides the target indicator: it must not stay on screen once the tank is left.
    void OnDisable() override;
    void Update() override;
    /// One shot; bound to the tank's fire buttons.
    void Fire();

    /// The tags the launcher locks on.
    [[nodiscard]] static bool IsTarget(const std::string& tag);

private:
    void ShowIndicator(bool show);
};

}  // namespace game
