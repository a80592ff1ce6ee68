#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Animator.h"

namespace kits {

/// The four limb targets of a rider on a bike.
struct BikeIKPoints {
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> leftFoot;
    engine::Ref<engine::Transform> rightFoot;
};

/// The motorbike kit's rider animation, on a rider model: while enabled, the rider's animator's IK
/// pass puts both hands on the handlebar and both feet on the pegs given in `IKPoints` (each goal
/// with weight 1 when its point is set). `eventPoint` and `crashSound` are where and how the rider
/// reacts to a crash. Main thread only.
class BikeAnimation : public engine::MonoBehaviour {
public:
    BikeIKPoints IKPoints;
    engine::Ref<engine::Transform> eventPoint;
    engine::Ref<engine::AudioSource> crashSound;

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceLimbs();
};

}  // namespace kits
