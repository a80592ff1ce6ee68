#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"

namespace game {

/// Puts the seated pilot figure's hands and feet on the helicopter's controls through its
/// animator's IK pass, and the figure on the seat when it wakes. Main thread only.
class DriverAnimation : public engine::MonoBehaviour {
public:
    struct IKPointsClass {
        engine::Ref<engine::Transform> rightHand;
        engine::Ref<engine::Transform> leftHand;
        engine::Ref<engine::Transform> rightFoot;
        engine::Ref<engine::Transform> leftFoot;
    };

    engine::Ref<kits::Animator> animator;
    engine::Ref<engine::Transform> player;
    bool ikActive = true;
    IKPointsClass IKPoints;
    engine::Ref<engine::Transform> PlayerPos;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimatorIK(int layer);
};

}  // namespace game
