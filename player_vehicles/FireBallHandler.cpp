/*
 * Flies a projectile forward after a delay and sends ImmediateDeath to whatever its blast reaches.
 * Flag opens both movement and collision handling, so contacts during the delay are ignored. The
 * flight ends in a timed blast or an earlier hit.
 */
#include "player_vehicles/FireBallHandler.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SendMessageOptions.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace game {

void FireBallHandler::KillBlast(const engine::Vector3& point, float radius, int layers) {
    // Receivers may destroy other objects in the list, so the colliders are held as Refs and
    // tested again before each message.
    std::vector<engine::Ref<engine::Collider>> reached;
    for (engine::Collider* c : engine::Physics::OverlapSphere(point, radius, layers))
        reached.emplace_back(c);
    for (auto& c : reached) {
        if (c)
            c->gameObject()->SendMessageUpwards("ImmediateDeath",
                                                engine::SendMessageOptions::DontRequireReceiver);
    }
}

void FireBallHandler::Awake() {
    StartCoroutine(Fly());
    // These two seconds run from Awake and include DelayMove, so the delay must leave time for the
    // flight.
    engine::Object::Destroy(gameObject(), 2.0f);
}

engine::Routine FireBallHandler::Fly() {
    co_await engine::WaitForSeconds(DelayMove);
    Flag = true;
    co_await engine::WaitForSeconds(0.15f);
    // Read after the wait, so the blast is centred where the flight has ended.
    const engine::Vector3 at = transform()->position();
    if (Explosion) {
        if (engine::GameObject* blast =
                engine::Object::Instantiate(Explosion->gameObject(), at, engine::Quaternion::identity())) {
            blast->SetActive(true);
            engine::Object::Destroy(blast, 2.0f);
        }
    }
    KillBlast(at, radius, ExplosionTriggerLayers);
}

void FireBallHandler::Update() {
    if (Flag)
        transform()->SetPosition(transform()->position() +
                                 transform()->forward() * (zSpeed * engine::Time::deltaTime()));
}

void FireBallHandler::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* hit = collision.gameObject;
    // Explodelayer is a bit mask: layer 9 passes only if bit 9 (512) is set.
    if (!Flag || !hit || (Explodelayer & (1 << hit->layer())) == 0)
        return;
    KillBlast(hit->transform()->position(), radius, ExplosionTriggerLayers);
    // Clearing Flag keeps a further contact from causing a second blast before the object is gone.
    Flag = false;
    engine::Object::Destroy(gameObject());
}

}  // namespace game
