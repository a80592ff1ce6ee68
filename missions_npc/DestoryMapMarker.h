#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Hides the large map marker when a parking point ("ParkingPoint") enters its trigger.
class DestoryMapMarker : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> LargeMapmarker;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
