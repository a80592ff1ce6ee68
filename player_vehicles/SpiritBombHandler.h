#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

namespace game {

/// The spirit ball of power 1: it lives 3 s, flies from `DelayMove` seconds on and kills every
/// character on `Explodelayer` it passes through until it expires. Main thread only.
class SpiritBombHandler : public engine::MonoBehaviour {
public:
    float zSpeed = 1.0f;
    float DelayMove = 1.0f;
    bool Flag = false;
    int Explodelayer = 0;
    float radius = 0.0f;
    int ExplosionTriggerLayers = 0;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine Fly();
};

}  // namespace game
