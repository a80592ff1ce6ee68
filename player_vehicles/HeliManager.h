#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/kits/HelicopterController.h"
#include "platform/kits/HelicopterFuel.h"
#include "platform/kits/HelicopterGunController.h"

namespace game {

/// The rewarded helicopter's boarding: near it the player gets a button, a rewarded video seats
/// him (hidden, with the on-foot camera and controls) and the helicopter's controller, guns, fuel
/// and engine sounds run until he leaves by the exit button or by landing in water; the water
/// takes the helicopter 3 s later. Main thread only.
class HeliManager : public engine::MonoBehaviour {
public:
    static constexpr float kWaterRemoveDelay = 3.0f;

    HeliManager();

    // --- fields, in declared order -------------------------------------------------------------
    engine::Ref<engine::Transform> PlayerOutPosition;
    /// The player flies a rewarded helicopter (shared by all of them).
    static inline bool isPlayerInHeli = false;
    engine::Ref<kits::HelicopterController> controller;
    engine::Ref<kits::HelicopterGunController> gunController;
    engine::Ref<kits::HelicopterFuel> gasoline;
    engine::Ref<engine::AudioSource> audio1;
    engine::Ref<engine::AudioSource> audio2;
    /// True once the player has left; an exit is honoured only while false.
    bool OnTime = false;
    engine::Ref<engine::GameObject> GetInHeliBtn;
    engine::Ref<engine::GameObject> GetOutHeliBtn;
    engine::Ref<engine::GameObject> PlayerControls;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// Bound to GetInHeliBtn: asks for the rewarded video.
    void OnEnter();
    /// Bound to GetOutHeliBtn.
    void OnExit();
    /// The video's reward: seats the player.
    void EnterCarAfterAd();
    void OnOut();
    void OnEnterWaterExit();
    /// This helicopter is the one the player flies.
    [[nodiscard]] bool carriesPlayer() const { return aboard_; }

private:
    void SetFlying(bool on);

    static inline engine::ResetHook resetStatics{[] { isPlayerInHeli = false; }};
    /// This helicopter carries the player (isPlayerInHeli is shared by all of them).
    bool aboard_ = false;
};

}  // namespace game
