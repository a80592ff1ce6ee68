#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Collider;
}

namespace kits {

class Health;
class UltimateCharacterLocomotion;

/// A hitscan gun of the character-controller package, on a child object of the character (its
/// muzzle). Each shot is a ray from the muzzle toward the aim point (the character's forward
/// when none is set) that damages the first Health on or above the collider it meets; the
/// character's own colliders and triggers are passed through. Shots are paced and reloads take
/// time, both in game time, so a paused game neither fires nor reloads. It fires only while its
/// object is active (equipped) and the character is alive and on foot. Main thread only.
class Gun : public engine::MonoBehaviour {
public:
    /// The character's item set this gun belongs to (the gun screens' index).
    int itemSetIndex = 0;
    /// Hit points each shot takes from what it hits.
    float damage = 25.0f;
    /// Longest shot, metres.
    float range = 100.0f;
    /// Seconds between two shots.
    float fireInterval = 0.25f;
    /// Rounds one magazine holds, rounds in it now and rounds carried besides.
    int clipSize = 12;
    int clipAmmo = 12;
    int reserveAmmo = 96;
    /// Seconds a reload takes.
    float reloadTime = 1.5f;
    /// Layers a shot can hit.
    int hitLayers = ~(1 << 2);

    enum class Outcome {
        Hit,        // the ray met a collider (`health` set when it carries one)
        Missed,     // nothing within range
        NotReady,   // the last shot is too recent
        Reloading,  // a reload is under way
        Empty,      // no rounds left at all
        Unusable,   // not equipped, the character dead or in a vehicle
    };
    struct Shot {
        Outcome outcome = Outcome::Unusable;
        engine::Collider* collider = nullptr;  // valid until the end of the frame
        Health* health = nullptr;
        engine::Vector3 point;
        float distance = 0.0f;
        /// This shot took the target's last hit points.
        bool killed = false;
        [[nodiscard]] bool fired() const { return outcome == Outcome::Hit || outcome == Outcome::Missed; }
    };

    /// Aims at a world point and turns the character (about the vertical) to face it.
    void Aim(const engine::Vector3& point);
    /// Back to shooting along the character's forward.
    void ClearAim() { hasAim_ = false; }
    [[nodiscard]] bool hasAimPoint() const { return hasAim_; }
    [[nodiscard]] engine::Vector3 aimPoint() const { return aim_; }
    /// Where shots start and their (unit) direction now.
    [[nodiscard]] engine::Vector3 MuzzlePosition() const;
    [[nodiscard]] engine::Vector3 AimDirection() const;
    /// What a shot fired now would meet, without firing (collider null when nothing in range).
    [[nodiscard]] Shot LineOfFire() const;

    /// Pulls the trigger once. An empty magazine starts a reload by itself.
    Shot Fire();
    /// Starts a reload; false when one runs, the magazine is full or nothing is carried.
    bool Reload();
    [[nodiscard]] bool isReloading() const { return reloading_; }
    /// Game seconds until the gun can fire again (the shot pacing or the reload), 0 when ready.
    [[nodiscard]] float TimeUntilReady() const;
    [[nodiscard]] bool CanFire() const;
    /// Shots fired since the scene started.
    [[nodiscard]] int shotsFired() const { return shotsFired_; }

    void Update() override;
    void OnDisable() override;

private:
    [[nodiscard]] UltimateCharacterLocomotion* Owner() const;
    [[nodiscard]] bool Usable() const;
    void FinishReload();

    engine::Vector3 aim_;
    bool hasAim_ = false;
    float sinceShot_ = 1e9f;
    float reloadLeft_ = 0.0f;
    bool reloading_ = false;
    int shotsFired_ = 0;
};

}  // namespace kits
