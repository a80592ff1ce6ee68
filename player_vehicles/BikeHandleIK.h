#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Animator.h"
#include "platform/kits/CharacterIK.h"

namespace game {

/// On the player character: while enabled it switches the character package's IK off and, in the
/// animator's IK pass while `activeIK` is set, puts the right hand and then the left hand on the
/// handlebar transforms. The motorcycle-physics controller hands it the handlebar.
class BikeHandleIK : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<kits::CharacterIK> m_characterIKBase;
    engine::Ref<kits::Animator> animator;
    bool activeIK = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Sets activeIK and the two handlebar transforms.
    void UpdateBikeHanks(engine::Transform* left, engine::Transform* right);
    void OnAnimatorIK(int layer);
};

}  // namespace game
