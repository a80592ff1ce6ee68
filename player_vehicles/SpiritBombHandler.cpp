/*
 * Holds a projectile still for a delay, then moves it forward each frame and sends a death message
 * to what it touches, until its timed destruction.
 */
#include "player_vehicles/SpiritBombHandler.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SendMessageOptions.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"

namespace game {

void SpiritBombHandler::Awake() {
    StartCoroutine(Fly());
    engine::Object::Destroy(gameObject(), 3.0f);
}

engine::Routine SpiritBombHandler::Fly() {
    co_await engine::WaitForSeconds(DelayMove);
    Flag = true;
    co_await engine::WaitForSeconds(0.1f);
}

void SpiritBombHandler::Update() {
    if (Flag)
        transform()->SetPosition(transform()->position() +
                                 transform()->forward() * (zSpeed * engine::Time::deltaTime()));
}

void SpiritBombHandler::OnTriggerEnter(engine::Collider* other) {
    // Explodelayer is a bit mask: layer 8 gives 1 << 8 = 256, so that bit must be set. Touches
    // before the launch are ignored.
    if (!Flag || !other || (Explodelayer & (1 << other->gameObject()->layer())) == 0)
        return;
    other->gameObject()->SendMessageUpwards("ImmediateDeath",
                                            engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game
