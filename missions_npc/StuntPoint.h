#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// A capture point of the stunt mission: touched in a car, on a bike or flying it counts once and
/// goes; the mission passes once enough are taken. A failed or left mission takes it away.
class StuntPoint : public engine::MonoBehaviour {
public:
    StuntPoint();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void DestroyMe();

private:
    bool taken_ = false;
};

}  // namespace game
