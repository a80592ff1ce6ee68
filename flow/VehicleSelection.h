#pragma once

#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/kits/Animator.h"
#include "platform/ui/UI.h"

namespace game {

/// The gun screen: picks the gun the character starts the open world with. Gun 0 is always
/// owned; each other gun is unlocked for good by two rewarded videos. Button n selects item set
/// n, except button 3, which selects item set 4.
class VehicleSelection : public engine::MonoBehaviour {
public:
    VehicleSelection();

    static inline engine::Ref<VehicleSelection> Instance;

    static constexpr int kVideosToUnlock = 2;

    engine::Ref<engine::RectTransform> carhiglighter;
    engine::Ref<engine::Text> watchToUnock_Counter;
    engine::Ref<engine::GameObject> PurchaseSuccessMsg;
    engine::Ref<engine::GameObject> DontEnoughMsg;
    engine::Ref<engine::GameObject> watchBtn;
    engine::Ref<engine::GameObject> SelectBtn;
    std::vector<engine::Ref<kits::Animator>> gunAnim;
    bool isReward = false;
    std::vector<engine::Ref<engine::GameObject>> highlighters;
    std::vector<engine::Ref<engine::GameObject>> guns;
    std::vector<engine::Ref<engine::GameObject>> specs;
    /// Lock icons by item-set index (0 to 4).
    std::vector<engine::Ref<engine::GameObject>> locks;

    /// "guns" + item-set index: 1 when owned.
    [[nodiscard]] static std::string GunKey(int itemSet) { return "guns" + std::to_string(itemSet); }
    /// "watchtounock" + item-set index: videos watched towards the unlock.
    [[nodiscard]] static std::string WatchKey(int itemSet) {
        return "watchtounock" + std::to_string(itemSet);
    }
    /// The item set a gun button selects.
    [[nodiscard]] static int ItemSetForButton(int button) { return button == 3 ? 4 : button; }

    void Awake() override;
    void OnEnable() override;

    void GunIndexSelect(int no);
    void TurnOnHighlighter(int n);
    void CheckUnlockGuns();
    void Check_WatchToUnlock();
    void WatchToUnlock_Reward();
    /// The reward of a completed video.
    void WatchToUnlock();
    void Rewarded() {}
    void SelectedCircle(int /*index*/) {}

private:
    engine::Routine HideSuccessMessage();
    void SetLock(int itemSet, bool shown);

    static inline engine::ResetHook resetStatics{[] { Instance.Reset(); }};
};

}  // namespace game
