#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace kits {

/// How the helicopter-flight package moves its machine-gun rounds and missiles: straight along the
/// forward axis at `speed` (no drop), gone after `lifetime` game seconds. What it touches and does
/// not stop on, it passes through and flies on. The game's scripts on the same object decide what a
/// hit does. Main thread only.
class HelicopterProjectile : public engine::MonoBehaviour {
public:
    float speed = 150.0f;
    float lifetime = 3.0f;
    engine::Ref<engine::Rigidbody> body;

    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool timed_ = false;
};

}  // namespace kits
