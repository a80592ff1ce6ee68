/*
 * Replaces a helicopter controller's damage and collision callbacks: damage does nothing, while
 * collisions mark ground contact and can set off the explosion.
 */
#include "player_vehicles/HelicopterControllerEdits.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/kits/HelicopterFuel.h"

namespace game {

void HelicopterControllerEdits::Install(kits::HelicopterController& controller) {
    controller.onDamage = [](kits::HelicopterController&, float) {};
    controller.onCollision = &HelicopterControllerEdits::OnCollision;
}

void HelicopterControllerEdits::OnCollision(kits::HelicopterController& controller,
                                            const engine::Collision& collision) {
    if (collision.gameObject) {
        const int layer = collision.gameObject->layer();
        // Other layers leave the flag as it was; it is not cleared here.
        if (layer == engine::LayerMask::NameToLayer("BuildingHouses") ||
            layer == engine::LayerMask::NameToLayer("Road"))
            controller.IsOnGround = true;
    }
    // Checked on a collision with any layer. Only exactly zero counts: 0.1 left does not explode.
    if (kits::HelicopterFuel* fuel = kits::HelicopterFuel::Instance.Get(); fuel && fuel->CurrentFuel == 0.0f)
        controller.Explode();
}

}  // namespace game
