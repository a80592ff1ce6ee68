/*
 * Feeds a rider's animator from the motorcycle. Update samples speed, steering and ground contact;
 * the animator's IK pass calls back into OnAnimatorIK, which pins hands and feet to the bike using
 * the speed Update last stored.
 */
#include "player_vehicles/MyBiker.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Physics.h"

namespace game {

void MyBiker::OnEnable() {
    if (!animator)
        animator = GetComponent<kits::Animator>();
    if (animator) {
        // The callback holds a Ref instead of a bare this, so a pass that outlives the rider does
        // nothing.
        engine::Ref<MyBiker> self = this;
        animator->AddIKPass(this, [self](int layer) {
            if (self)
                self->OnAnimatorIK(layer);
        });
    }
}

void MyBiker::Update() {
    if (wln)
        speed = wln->currentGear < 1 ? -wln->speed : wln->speed;
    if (animator)
        animator->SetFloat("right", steer);
    // The ray starts 0.1 above the origin and is 0.3 long, so ground up to 0.2 below the origin
    // counts.
    grounded = engine::Physics::Raycast(transform()->position() + engine::Vector3::up() * 0.1f,
                                        engine::Vector3::down(), 0.3f);
}

void MyBiker::OnAnimatorIK(int /*layer*/) {
    if (!animator || !animator->enabled() || !ikActive)
        return;
    auto place = [this](kits::AvatarIKGoal goal, engine::Transform* point) {
        animator->SetIKPositionWeight(goal, 1.0f);
        animator->SetIKRotationWeight(goal, 1.0f);
        if (!point)
            return;
        animator->SetIKPosition(goal, point->position());
        animator->SetIKRotation(goal, point->rotation());
    };
    place(kits::AvatarIKGoal::RightHand, IKPoints.rightHand);
    place(kits::AvatarIKGoal::LeftHand, IKPoints.leftHand);
    place(kits::AvatarIKGoal::RightFoot, IKPoints.rightFoot);
    animator->SetIKPositionWeight(kits::AvatarIKGoal::LeftFoot, 1.0f);
    animator->SetIKRotationWeight(kits::AvatarIKGoal::LeftFoot, 1.0f);
    // Both speeds are tested because only the stored one carries the gear's sign: 10 in gear 0 is
    // stored as -10 and fails the first test, though wln->speed passes the second.
    if (speed > -1.0f && IKPoints.leftFoot && wln && wln->speed > 3.0f) {
        animator->SetIKPosition(kits::AvatarIKGoal::LeftFoot, IKPoints.leftFoot->position());
        animator->SetIKRotation(kits::AvatarIKGoal::LeftFoot, IKPoints.leftFoot->rotation());
    }
}

}  // namespace game
