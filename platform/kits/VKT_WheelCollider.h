#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/physics/WheelCollider.h"

namespace kits {

/// The car-physics package's wheel: drives one physics wheel for its car controller and turns the
/// wheel model to the wheel's pose each frame. The controller works only the wheels whose
/// component and physics wheel are both enabled.
class VKT_WheelCollider : public engine::MonoBehaviour {
public:
    /// The physics wheel; taken from this object when it wakes and is not set.
    engine::Ref<engine::WheelCollider> wheelCollider;
    /// The visible wheel, posed from the physics wheel; may be empty.
    engine::Ref<engine::Transform> wheelModel;
    bool canSteer = false;
    bool canPower = false;
    bool canBrake = true;
    bool canHandbrake = false;

    void Awake() override;
    void Update() override;
    /// This component and its physics wheel are enabled.
    [[nodiscard]] bool working() const { return enabled() && wheelCollider && wheelCollider->enabled(); }
};

}  // namespace kits
