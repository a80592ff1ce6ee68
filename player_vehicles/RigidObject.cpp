#include "player_vehicles/RigidObject.h"

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collision.h"

namespace game {

namespace {

bool Knocks(const engine::GameObject* go) {
    return go && (go->CompareTag("Player") || go->CompareTag("TrafficCar"));
}

}  // namespace

void RigidObject::Awake() {
    rigid = GetComponent<engine::Rigidbody>();
    engine::GameObject* marker = engine::GameObject::Create(gameObject()->name() + " rest pose");
    marker->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    // Inactive, so it is found by no search and takes part in nothing.
    marker->SetActive(false);
    go = marker;
}

void RigidObject::OnEnable() {
    wait7s = kResetDelay;
    if (rigid)
        rigid->Sleep();
}

void RigidObject::OnDisable() {
    // Routines end with the object, so no reset is pending any more.
    isRunning = false;
    pending_ = {};
}

void RigidObject::OnDestroy() {
    if (go)
        engine::Object::Destroy(go.Get());
}

void RigidObject::OnCollisionEnter(const engine::Collision& collision) {
    // A car's collider may sit on a child of the tagged root: the body's object counts too.
    if (!Knocks(collision.gameObject) && !Knocks(collision.hitObject()))
        return;
    if (pending_)
        StopCoroutine(pending_);
    pending_ = StartCoroutine(ResetAfterWait());
}

engine::Routine RigidObject::ResetAfterWait() {
    isRunning = true;
    co_await engine::WaitForSeconds(wait7s);
    isRunning = false;
    pending_ = {};
    if (!go)
        co_return;
    const engine::Vector3 position = go->transform()->position();
    const engine::Quaternion rotation = go->transform()->rotation();
    if (rigid) {
        rigid->SetPosition(position);
        rigid->SetRotation(rotation);
        rigid->Sleep();
    } else {
        transform()->SetPositionAndRotation(position, rotation);
    }
}

}  // namespace game
