/*
 * Re-enables the box through a cached lookup, doing nothing without one.
 */
#include "player_vehicles/WaterTrigger_sk.h"

namespace game {

void WaterTrigger_sk::FixedUpdate() {
    if (engine::BoxCollider* box = box_.Get(*this))
        box->SetEnabled(true);
}

}  // namespace game
