#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// On a wreck: when it appears it plays the car explosion and is thrown by
/// MGameManager::direction × destroyedForce, applied at a random spot up to 20 m off its centre
/// along x and z; it is destroyed 10 s later.
class MDestroyedCars : public engine::MonoBehaviour {
public:
    static constexpr float kLifetime = 10.0f;

    float force = 10.0f;

    void OnEnable() override;
};

}  // namespace game
