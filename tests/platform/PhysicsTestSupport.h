/*
 * Builds small physics scenes and logs the callbacks that reach an object. Box and Ball create a
 * GameObject, place it and give it one collider; Record attaches a Recorder that appends enters
 * and exits to the test's list, while stays only raise counters. The recorder keeps just the
 * list's address, so the list must outlive the last callback.
 */
#pragma once

// Scene helpers and a recording probe for the physics tests.

#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "tests/support/GameTest.h"

namespace physics_test {

using namespace engine;

// Adds a collider but no Rigidbody; a test that needs a moving body adds one itself.
inline GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1},
                       Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

inline GameObject* Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    return go;
}

/// Writes every physics callback it gets as "<id>.<callback>:<other object>" to a shared list.
class Recorder : public MonoBehaviour {
public:
    // Stays null until Record sets it; with no list, Add drops the line, but the counters and
    // enters still fill.
    std::vector<std::string>* out = nullptr;
    std::string id;
    std::vector<Collision> enters;  // OnCollisionEnter records, copied

    void OnTriggerEnter(Collider* other) override { Add("TriggerEnter", other->gameObject()->name()); }
    void OnTriggerStay(Collider* other) override {
        // Counted rather than listed, so the expected list doesn't depend on how many steps a
        // contact lasts.
        ++triggerStays;
        (void)other;
    }
    void OnTriggerExit(Collider* other) override { Add("TriggerExit", other->gameObject()->name()); }
    void OnCollisionEnter(const Collision& c) override {
        enters.push_back(c);
        Add("CollisionEnter", c.gameObject->name());
    }
    void OnCollisionStay(const Collision& c) override {
        ++collisionStays;
        (void)c;
    }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.gameObject->name()); }

    int triggerStays = 0;
    int collisionStays = 0;

private:
    void Add(const char* what, const std::string& other) {
        if (out) {
            out->push_back(id + "." + what + ":" + other);
        }
    }
};

// An empty id falls back to the object's name, so an object "ball" entering trigger "gate" logs
// "ball.TriggerEnter:gate".
inline Recorder* Record(GameObject* go, std::vector<std::string>& out, std::string id = "") {
    auto* r = go->AddComponent<Recorder>();
    r->out = &out;
    r->id = id.empty() ? go->name() : std::move(id);
    return r;
}

}  // namespace physics_test
