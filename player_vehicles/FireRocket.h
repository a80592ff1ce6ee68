#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/RectTransform.h"

namespace game {

/// The rocket launcher of the drone and of vehicles, fired by a HUD button (`Fire`). Every frame a
/// sphere cast along `orgionalFireRotation` looks for a target: one less than 30° off the cast's
/// axis turns the hub's fire point at it and shows the target indicator on it (aim assist); one at
/// 30° or more changes nothing, so the last lock holds. Without a lock a shot flies where the
/// crosshair points. Rockets come from the hub's rocket pool. Main thread only.
class FireRocket : public engine::MonoBehaviour {
public:
    /// Targets at this angle off the cast's axis, or more, are not locked (degrees).
    static constexpr float kLockAngle = 30.0f;
    /// How far the crosshair ray looks, and where it aims when it meets nothing (metres).
    static constexpr float kCrossHairRange = 500.0f;

    FireRocket();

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
    /// Layers the crosshair ray can hit.
    int ignoreMaskForCrossHair = ~0;
    float hitTreshold = 1.0f;
    bool isAimAssistFire = false;
    engine::Ref<engine::Transform> crossHair;
    bool isDroneFire = true;
    engine::Ref<engine::GameObject> tempRocket;
    engine::Vector3 direction;
    engine::RaycastHit hitInfo;
    engine::Ray ray;
    engine::Vector3 dir;
    engine::Vector3 ePos;
    float angleToPlayer = 0.0f;
    bool isNewDrone = false;
    engine::Ref<engine::Camera> newDroneCam;
    engine::RaycastHit hit;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// One shot; bound to a fire button.
    void Fire();

    /// Takes a rocket from the hub's pool (or makes one from its template when the pool is empty),
    /// places it at `position` facing `rotation`, sends it off and keeps it clear of the vehicle
    /// `firePoint` sits on. Null without a hub or a rocket.
    static engine::GameObject* LaunchRocket(const engine::Vector3& position,
                                            const engine::Quaternion& rotation, engine::Transform* firePoint);

private:
    void ShowIndicator(bool show);
};

}  // namespace game
