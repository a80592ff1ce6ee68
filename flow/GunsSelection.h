#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/kits/Animator.h"

namespace game {

/// Shows the gun picked on the gun screen in the hands of the menu character and plays its
/// short show-off animation. The main menu swaps the character (animator and guns) when the
/// carousel switches.
class GunsSelection : public engine::MonoBehaviour {
public:
    GunsSelection();

    static inline engine::Ref<GunsSelection> Instance;
    /// The last gun number shown (1-based).
    static inline int GunsNumberGp = 0;

    engine::Ref<kits::Animator> myAnimator;
    /// The character's gun models: gun number k at index k - 1.
    std::vector<engine::Ref<engine::GameObject>> Guns;

    void Awake() override;

    /// Shows gun number `GunsNumber` (1-based), hides the others, and plays "anim" for 1 s.
    void UpdateWeapons(int GunsNumber);
    /// Back to the idle animation.
    void setAnim();

private:
    static inline engine::ResetHook resetStatics{[] {
        Instance.Reset();
        GunsNumberGp = 0;
    }};
};

}  // namespace game
