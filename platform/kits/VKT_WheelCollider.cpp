#include "platform/kits/VKT_WheelCollider.h"

namespace kits {

void VKT_WheelCollider::Awake() {
    if (!wheelCollider)
        wheelCollider = GetComponent<engine::WheelCollider>();
}

void VKT_WheelCollider::Update() {
    if (!wheelModel || !wheelCollider)
        return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    wheelCollider->GetWorldPose(position, rotation);
    wheelModel->SetPositionAndRotation(position, rotation);
}

}  // namespace kits
