#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Animator.h"

namespace game {

class RescueGF;

/// Beside the hostage of story level 8: the player reaching her completes the level 1.5 s later
/// (no analytics event), once per activation.
class RescuePoint : public engine::MonoBehaviour {
public:
    RescuePoint();

    engine::Ref<kits::Animator> Hostage;
    /// The level this point completes (the scene's RescueGF when unset).
    engine::Ref<RescueGF> level;

    void OnTriggerEnter(engine::Collider* other) override;
    void Rescued();

private:
    [[nodiscard]] RescueGF* Level() const;
};

}  // namespace game
