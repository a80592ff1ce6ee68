#pragma once

#include "platform/engine/Fwd.h"

namespace engine {
struct Collision;
}

namespace game {

/// What the helicopter's rounds and missiles do to what they strike.
class RoundHit {
public:
    /// Damages the Health of what `round` struck by `damage`, logs its name and destroys `round`.
    /// False, with nothing done, when what was struck has no Health: the round flies on.
    static bool DamageHealth(engine::GameObject& round, const engine::Collision& collision, float damage);
};

}  // namespace game
