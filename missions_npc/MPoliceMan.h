#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/JaspenAIBehaviors.h"
#include "platform/kits/JaspenAIDetection.h"
#include "platform/kits/JaspenAIEventsManager.h"
#include "platform/kits/JaspenAIInitializer.h"
#include "platform/kits/JaspenAILookAtController.h"
#include "platform/kits/JaspenAISystem.h"
#include "platform/nav/NavMeshAgent.h"

namespace game {

/// The officer seated in a police car (switched off while he sits): he gets out, a second later
/// the NPC combat AI on him wakes and hunts the player, and each of its attack events comes to
/// `Shoot`, which fires once a second in magazines. Main thread only.
class MPoliceMan : public engine::MonoBehaviour {
public:
    MPoliceMan();

    // --- fields, in declared order -------------------------------------------------------------
    engine::Ref<engine::NavMeshAgent> agent;
    /// Triggers "Exit"; bools "Walk" and "Shoot"; layer 1 is the seated pose.
    engine::Ref<kits::Animator> anim;
    /// The NPC combat AI's animator set-up; nothing reads it.
    engine::Ref<engine::Object> JaspenAnimator;
    engine::Ref<kits::JaspenAISystem> jaspenAISystem;
    engine::Ref<kits::JaspenAIDetection> jaspenAIDetection;
    engine::Ref<kits::JaspenAIInitializer> jaspenAIInitializer;
    engine::Ref<kits::JaspenAIBehaviors> jaspenAIBehaviors;
    engine::Ref<kits::JaspenAIEventsManager> jaspenAIEventsManager;
    engine::Ref<kits::JaspenAILookAtController> jaspenAILookAtController;
    engine::Ref<engine::Transform> target;
    /// Seconds that must gather between two shots.
    float shootDelay = 1.0f;
    float tempDelay = 0.0f;
    engine::Ref<engine::Transform> shootPoint;
    engine::AudioClip shootClip;
    engine::AudioClip reloadClip;
    engine::Ref<engine::AudioSource> audioSource;
    /// Half-width of the random offset added to each axis of the unit forward vector.
    float spreadFactor = 100.0f;
    int magazineSize = 30;
    int bulletCount = 0;
    float damage = 3.0f;
    float reloadTime = 1.0f;
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Vector3 p{};
    engine::Vector3 direction{};
    bool isReloading = false;

    static constexpr float kShotRange = 100.0f;

    void OnEnable() override;

    /// Gets out of the car and walks out at `pos` a second later.
    void PoliceDriver(const engine::Vector3& pos);
    void SwitchJaspen();
    void SetAnimatorLayer();
    void UpdateSpawnPosition();
    /// Bound to the combat AI's attack event: counts frame time and fires once past `shootDelay`.
    void Shoot();

    /// Shots fired so far.
    [[nodiscard]] int shotsFired() const { return shotsFired_; }

private:
    engine::Routine Reload();
    void SetJaspen(bool on);

    int shotsFired_ = 0;
};

}  // namespace game
