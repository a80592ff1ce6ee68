#pragma once

#include "platform/engine/Engine.h"

namespace game {

/// Hides the large map marker when a parking point ("ParkingPoint") enters its trigger.
class DestoryMapMarker : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> LargeMapmarker;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
