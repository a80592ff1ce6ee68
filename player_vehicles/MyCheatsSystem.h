#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The cheat wheel: seven rewards, each paid for with a rewarded offer. Vehicles come from the
/// scene's own arrays (the jetpack is made new) and land by the player's "SpawnPoint1" or
/// "SpawnPoint2", flagged on their drive source so boarding them shows no interstitial. Main
/// thread only.
class MyCheatsSystem : public engine::MonoBehaviour {
public:
    /// What each wheel button (watchad's num) hands out.
    enum Reward { Car = 0, Bike = 1, JetPack = 2, Flyer = 3, Powers = 4, Tank = 5, Guns = 6 };
    static constexpr float kCloseDelay = 0.2f;

    MyCheatsSystem();

    /// The wheel, once it woke.
    static inline engine::Ref<MyCheatsSystem> Instance;
    /// The reward chosen last, handed out when its offer pays.
    static inline int rewardno = 0;

    engine::Ref<engine::GameObject> cheatdialouge;
    std::vector<engine::Ref<engine::GameObject>> cars;
    std::vector<engine::Ref<engine::GameObject>> bikes;
    std::vector<engine::Ref<engine::GameObject>> heli;
    std::vector<engine::Ref<engine::GameObject>> tanks;
    engine::Prefab jetPack;
    engine::Ref<engine::GameObject> CheatsWheel;
    engine::Ref<engine::GameObject> GunsWheel;
    /// The index of the vehicle picked last.
    int rand = 0;

    void Awake() override;
    void OnDestroy() override;

    /// A wheel button: records the reward and runs the rewarded offer (video, else interstitial,
    /// else the not-available toast) that pays it.
    void watchad(int num);
    /// Hands out the reward for rewardno; the dialog closes 0.2 s later except for the gun wheel.
    void OnRewardDone();
    void CloseCheatDialog();

private:
    void DeliverFromArray(const std::vector<engine::Ref<engine::GameObject>>& vehicles, const char* spot,
                          bool resetRotation, void (*flag)(engine::GameObject&));
    void DeliverJetPack();
    void DeliverTank();
    [[nodiscard]] engine::Transform* PlayerSpot(const char* name) const;

    static inline engine::ResetHook resetStatics{[] {
        Instance.Reset();
        rewardno = 0;
    }};
};

}  // namespace game
