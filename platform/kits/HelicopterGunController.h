#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The helicopter-flight package's gun controller: a machine gun and a missile launcher under the
/// nose, fired by buttons while the component is enabled. Each shot makes a round (or a missile)
/// from its template at the next muzzle, pointed at the aim point, or along the flight camera's
/// view when none is set (`cameraSource`, else the helicopter's nose), and keeps it clear of the
/// helicopter's own colliders. The gun is paced by `fireInterval`, the launcher by
/// `missileInterval` and its `missiles` in store, all in game time. Main thread only.
class HelicopterGunController : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> gunMuzzles;
    std::vector<engine::Ref<engine::Transform>> missileLaunchers;
    engine::Prefab bulletPrefab;
    engine::Prefab missilePrefab;
    float fireInterval = 0.1f;
    float missileInterval = 1.0f;
    int missiles = 12;
    /// How far ahead a shot along the camera's view is aimed (metres).
    float aimDistance = 150.0f;
    /// The camera the player looks through (the game's system manager supplies it).
    std::function<engine::Transform*()> cameraSource;

    /// Points both weapons at `point` until ClearAim.
    void AimAt(const engine::Vector3& point) { aimPoint_ = point; }
    void ClearAim() { aimPoint_.reset(); }
    [[nodiscard]] std::optional<engine::Vector3> aimPoint() const { return aimPoint_; }

    HelicopterGunController();

    /// One machine-gun round; nothing when disabled, paced out or without a template. Bound to a button.
    void FireMachineGun();
    /// One missile; nothing when disabled, paced out, out of missiles or without a template.
    void FireMissile();
    /// What the last shot that left made (empty once it is gone).
    [[nodiscard]] engine::GameObject* lastLaunched() const { return last_.Get(); }
    /// Game seconds until the gun may fire again (0 when ready).
    [[nodiscard]] float gunCooldown() const;

private:
    engine::GameObject* Launch(const engine::Prefab& prefab,
                               std::vector<engine::Ref<engine::Transform>>& from, std::size_t& next);
    [[nodiscard]] engine::Vector3 AimFrom(const engine::Vector3& muzzle) const;

    std::optional<engine::Vector3> aimPoint_;
    engine::Ref<engine::GameObject> last_;
    float nextShot_ = 0.0f;
    float nextMissile_ = 0.0f;
    std::size_t nextGun_ = 0;
    std::size_t nextLauncher_ = 0;
};

}  // namespace kits
