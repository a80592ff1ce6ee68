/*
 * Pins a seated figure's limbs to scene points through an IK pass that is registered on its
 * animator only while the component is enabled. Awake must find the animator first, because
 * OnEnable and OnDisable skip a missing one. The pass then drives both hands and both feet with
 * the same helper.
 */
#include "player_vehicles/DriverAnimation.h"

#include "platform/engine/GameObject.h"

namespace game {

namespace {

void Place(kits::Animator& animator, kits::AvatarIKGoal goal, const engine::Ref<engine::Transform>& point) {
    animator.SetIKPositionWeight(goal, 1.0f);
    animator.SetIKRotationWeight(goal, 1.0f);
    if (!point)
        return;
    animator.SetIKPosition(goal, point->position());
    animator.SetIKRotation(goal, point->rotation());
}

}  // namespace

void DriverAnimation::Awake() {
    if (player)
        animator = player->GetComponent<kits::Animator>();
    if (PlayerPos)
        transform()->SetPosition(PlayerPos->position());
}

void DriverAnimation::OnEnable() {
    if (animator)
        animator->AddIKPass(this, [this](int layer) { OnAnimatorIK(layer); });
}

void DriverAnimation::OnDisable() {
    if (animator)
        animator->RemoveIKPass(this);
}

void DriverAnimation::OnAnimatorIK(int /*layer*/) {
    // The animator is looked up on player again in every pass, so the goals stop being written
    // once player is gone or its animator is disabled.
    kits::Animator* onPlayer = player ? player->GetComponent<kits::Animator>() : nullptr;
    if (!onPlayer || !onPlayer->enabled() || !animator)
        return;
    if (!ikActive) {
        animator->SetIKPositionWeight(kits::AvatarIKGoal::RightHand, 0.0f);
        animator->SetIKRotationWeight(kits::AvatarIKGoal::RightHand, 0.0f);
        return;
    }
    Place(*animator, kits::AvatarIKGoal::RightHand, IKPoints.rightHand);
    Place(*animator, kits::AvatarIKGoal::LeftHand, IKPoints.leftHand);
    Place(*animator, kits::AvatarIKGoal::RightFoot, IKPoints.rightFoot);
    Place(*animator, kits::AvatarIKGoal::LeftFoot, IKPoints.leftFoot);
}

}  // namespace game
