#include "player_vehicles/TriggerDetactor.h"

#include "platform/physics/Rigidbody.h"
#include "player_vehicles/CarInfo.h"
#include "player_vehicles/ShowRoom.h"

namespace game {

void TriggerDetactor::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag(detectionTag))
        return;
    engine::GameObject* arrived = other->gameObject();
    ShowRoom* showroom = ShowRoom::instance.Get();
    if (!arrived->GetComponent<CarInfo>()) {
        // The player on foot, or a vehicle the showroom does not buy.
        if (showroom)
            showroom->MessagePopuup();
        return;
    }
    if (!trigerdObject) {
        trigerdObject = arrived;
    } else if (trigerdObject.Get() != arrived) {
        // The spot still remembers the vehicle declined before: this one is not taken, and the one
        // remembered (perhaps driving somewhere else) is left alone.
        if (showroom)
            showroom->MessagePopuup();
        return;
    }
    if (TriggerCollider)
        TriggerCollider->SetEnabled(false);
    if (auto* body = trigerdObject->GetComponent<engine::Rigidbody>())
        body->SetIsKinematic(true);
    if (showroom) {
        showroom->trigerdector = this;
        showroom->showroomdata = showroomdata;
    }
    onTriggerEnter.Invoke();
}

void TriggerDetactor::OnTriggerExit(engine::Collider* other) {
    if (other && other->CompareTag(detectionTag))
        onTriggerExit.Invoke();
}

}  // namespace game
