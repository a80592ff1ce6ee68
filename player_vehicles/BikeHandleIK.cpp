/*
 * Holds the character's hands on a handlebar through the animator's IK pass. OnEnable silences the
 * other IK component and registers the pass, but the pass does nothing until UpdateBikeHanks
 * supplies the two transforms and sets activeIK. OnDisable gives control back to the other IK.
 */
#include "player_vehicles/BikeHandleIK.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace game {

void BikeHandleIK::Awake() {
    m_characterIKBase = GetComponent<kits::CharacterIK>();
    if (!animator)
        animator = GetComponent<kits::Animator>();
}

void BikeHandleIK::OnEnable() {
    if (m_characterIKBase)
        m_characterIKBase->SetEnabled(false);
    if (animator) {
        // The callback captures a Ref instead of a bare `this`, so a call that comes after the
        // component is destroyed finds it null and does nothing.
        engine::Ref<BikeHandleIK> self = this;
        animator->AddIKPass(this, [self](int layer) {
            if (self)
                self->OnAnimatorIK(layer);
        });
    }
}

void BikeHandleIK::OnDisable() {
    if (m_characterIKBase)
        m_characterIKBase->SetEnabled(true);
    // Enabling again does not restore the hold by itself: UpdateBikeHanks has to be called once
    // more.
    activeIK = false;
}

void BikeHandleIK::UpdateBikeHanks(engine::Transform* left, engine::Transform* right) {
    activeIK = true;
    leftHand = left;
    rightHand = right;
}

void BikeHandleIK::OnAnimatorIK(int /*layer*/) {
    if (!activeIK || !animator)
        return;
    // Weight 1 puts the hand fully on its target. A missing transform skips that hand and leaves
    // its weights untouched.
    auto hold = [this](kits::AvatarIKGoal goal, engine::Transform* hand) {
        if (!hand)
            return;
        animator->SetIKPositionWeight(goal, 1.0f);
        animator->SetIKRotationWeight(goal, 1.0f);
        animator->SetIKPosition(goal, hand->position());
        animator->SetIKRotation(goal, hand->rotation());
    };
    hold(kits::AvatarIKGoal::RightHand, rightHand);
    hold(kits::AvatarIKGoal::LeftHand, leftHand);
}

}  // namespace game
