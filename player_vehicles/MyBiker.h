#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Animator.h"
#include "platform/kits/WLNRealisticMotorcycleController.h"

namespace game {

/// On a rider model of a motorcycle-physics bike: each frame `speed` follows the bike (negated
/// below gear 1) and the animator's float "right" gets `steer`; in the IK pass, while `ikActive`,
/// the hands and the right foot follow their IK points and the left foot its point only while the
/// bike rolls forward faster than 3 km/h.
class MyBiker : public engine::MonoBehaviour {
public:
    struct IKPointsRecord {
        engine::Ref<engine::Transform> leftHand;
        engine::Ref<engine::Transform> rightHand;
        engine::Ref<engine::Transform> leftFoot;
        engine::Ref<engine::Transform> rightFoot;
    };

    engine::Ref<kits::Animator> animator;
    engine::Ref<engine::Transform> myBike;
    engine::Ref<engine::Transform> player;
    IKPointsRecord IKPoints;
    bool ikActive = false;
    float steer = 0.0f;
    float speed = 0.0f;
    bool grounded = true;
    engine::Ref<kits::WLNRealisticMotorcycleController> wln;

    void OnEnable() override;
    void Update() override;
    void OnAnimatorIK(int layer);
};

}  // namespace game
