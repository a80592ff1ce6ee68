/*
 * Only a collider tagged ParkingPoint counts, and nothing here shows the marker again afterwards.
 */
#include "missions_npc/DestoryMapMarker.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void DestoryMapMarker::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag("ParkingPoint") && LargeMapmarker)
        LargeMapmarker->SetActive(false);
}

}  // namespace game
