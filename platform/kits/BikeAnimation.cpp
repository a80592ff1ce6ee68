/*
 * Registers an IK pass with the rider's animator while enabled; at each run the pass copies the
 * limb points' current world poses into the animator's goals, so the limbs follow the bike as it
 * moves and steers.
 */
#include "platform/kits/BikeAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace kits {

void BikeAnimation::OnEnable() {
    auto* animator = GetComponent<Animator>();
    if (!animator)
        animator = GetComponentInChildren<Animator>();
    if (animator) {
        // The pass holds a Ref instead of a bare this, so a call after the component is destroyed
        // does nothing.
        engine::Ref<BikeAnimation> self = this;
        animator->AddIKPass(this, [self](int) {
            if (self)
                self->PlaceLimbs();
        });
    }
}

void BikeAnimation::OnDisable() {
    if (auto* animator = GetComponent<Animator>())
        animator->RemoveIKPass(this);
}

void BikeAnimation::PlaceLimbs() {
    auto* animator = GetComponent<Animator>();
    if (!animator)
        animator = GetComponentInChildren<Animator>();
    if (!animator)
        return;
    // The animator clears the weights before each run, so both are set again here. A missing point
    // returns early and leaves that limb at weight 0, under the animation.
    auto place = [animator](AvatarIKGoal goal, engine::Transform* point) {
        if (!point)
            return;
        animator->SetIKPositionWeight(goal, 1.0f);
        animator->SetIKRotationWeight(goal, 1.0f);
        animator->SetIKPosition(goal, point->position());
        animator->SetIKRotation(goal, point->rotation());
    };
    place(AvatarIKGoal::LeftHand, IKPoints.leftHand);
    place(AvatarIKGoal::RightHand, IKPoints.rightHand);
    place(AvatarIKGoal::LeftFoot, IKPoints.leftFoot);
    place(AvatarIKGoal::RightFoot, IKPoints.rightFoot);
}

}  // namespace kits
