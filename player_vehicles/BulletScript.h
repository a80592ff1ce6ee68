#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// A helicopter machine-gun round: gone 3 s after it starts; what it hits that has a Health logs
/// its name and takes 10, and the round goes. Anything else it meets leaves it alone.
class BulletScript : public engine::MonoBehaviour {
public:
    static constexpr float kDamage = 10.0f;
    static constexpr float kLifetime = 3.0f;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
