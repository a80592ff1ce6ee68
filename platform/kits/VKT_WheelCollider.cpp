/*
 * Finds the physics wheel on waking, then copies its world pose to the visible wheel every frame.
 */
#include "platform/kits/VKT_WheelCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace kits {

void VKT_WheelCollider::Awake() {
    // A wheel assigned beforehand is kept; the lookup only fills an empty reference.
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
