#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// The park point of the car-stealing mission: driving into it completes the mission.
class MParkingPoint : public engine::MonoBehaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool reached_ = false;
};

}  // namespace game
