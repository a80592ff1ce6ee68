/*
 * Tracks hit points through damage, death and revival. Damage, ImmediateDeath and the public Die
 * all end in the private Die, which clears alive_ once and then runs the layer change, player
 * handler, listeners, spawned objects and delayed deactivation in that order. ResetMe undoes this
 * from the values Awake captured, and it runs on every enable, so switching the object off and on
 * revives it.
 */
#include "platform/kits/Health.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/AttributeManager.h"
#include "platform/physics/Rigidbody.h"

namespace kits {

// Die and ResetMe schedule and cancel DeactivateAfterDeath by its name, so the string here must
// match theirs.
Health::Health() {
    RegisterMethod("ImmediateDeath", &Health::ImmediateDeath);
    RegisterMethod("ResetMe", &Health::ResetMe);
    RegisterMethod("DeactivateAfterDeath", &Health::DeactivateAfterDeath);
}

// alive_ and startCaptured_ keep their defaults, so a copy starts alive and captures its own start
// values. The playerCharacter link is not carried over either.
Health::Health(const Health& other)
    : engine::MonoBehaviour(other),
      health(other.health),
      shield(other.shield),
      deactivateOnDeath(other.deactivateOnDeath),
      deactivateOnDeathDelay(other.deactivateOnDeathDelay),
      spawnedObjectsOnDeath(other.spawnedObjectsOnDeath),
      IsTruck(other.IsTruck),
      DestroyOnDead(other.DestroyOnDead),
      deathLayerMask(other.deathLayerMask) {}

std::function<void()>& Health::PlayerDeathHandler() {
    // A function-local static is built on first use, so it is ready whatever order other static
    // objects are initialized in.
    static std::function<void()> handler;
    return handler;
}

namespace {
engine::ResetHook resetPlayerDeathHandler{[] { Health::SetPlayerDeathHandler(nullptr); }};
}  // namespace

void Health::SetPlayerDeathHandler(std::function<void()> handler) {
    PlayerDeathHandler() = std::move(handler);
}

void Health::AssignePlayer(engine::GameObject* player) {
    playerCharacter = player ? player->transform() : nullptr;
}

void Health::Awake() {
    // ResetMe may have called this already; a second capture could overwrite the start values with
    // later ones.
    if (startCaptured_)
        return;
    startCaptured_ = true;
    aliveLayer_ = gameObject()->layer();
    startHealth_ = HealthValue();
    startShield_ = shield;
}

void Health::OnEnable() {
    ResetMe();
}

// The attribute wins when there is one; a manager without that attribute falls back to the plain
// field.
float Health::HealthValue() const {
    if (auto* set = GetComponent<AttributeManager>()) {
        if (const Attribute* a = set->GetAttribute(AttributeManager::kHealth))
            return a->value;
    }
    return health;
}

void Health::SetHealthValue(float value) {
    health = std::max(0.0f, value);
    if (auto* set = GetComponent<AttributeManager>())
        set->SetValue(AttributeManager::kHealth, health);
}

void Health::Damage(float amount, engine::GameObject* attacker) {
    if (!alive_ || amount <= 0.0f)
        return;
    lastDamage_ = amount;
    lastAttacker_ = attacker;
    // With shield 30 and health 100, a hit of 50 takes the whole shield and 20 health, leaving 80.
    // Listeners still receive the full 50.
    const float absorbed = std::min(shield, amount);
    shield -= absorbed;
    SetHealthValue(HealthValue() - (amount - absorbed));
    // Iterates over a copy, so a listener can register another without invalidating the loop; the
    // new one first hears the next hit.
    auto listeners = damageListeners_;
    for (auto& listener : listeners)
        listener(amount);
    if (HealthValue() <= 0.0f)
        Die();
}

void Health::ImmediateDeath() {
    if (!alive_)
        return;
    shield = 0.0f;
    SetHealthValue(0.0f);
    Die();
}

void Health::Die(const engine::Vector3& position, const engine::Vector3& force,
                 engine::GameObject* attacker) {
    if (!alive_)
        return;
    lastAttacker_ = attacker;
    shield = 0.0f;
    SetHealthValue(0.0f);
    deathPosition_ = position;
    deathForce_ = force;
    // Tells the private Die to keep this position and force instead of using the object's own
    // position and no force.
    placedDeath_ = true;
    if (auto* body = GetComponent<engine::Rigidbody>(); body && force.sqrMagnitude() > 0.0f)
        body->AddForceAtPosition(force, position, engine::ForceMode::Impulse);
    Die();
}

void Health::Die() {
    // With IsTruck the object stays alive here even when its health has reached 0.
    if (!alive_ || IsTruck)
        return;
    // Cleared before any callback runs, so a listener that deals damage or kills again returns at
    // once instead of dying twice.
    alive_ = false;
    if (!placedDeath_) {
        deathPosition_ = transform()->position();
        deathForce_ = engine::Vector3::zero();
    }
    placedDeath_ = false;
    if (deathLayerMask != 0) {
        // Takes the lowest set bit: a mask of 48 (bits 4 and 5) moves the object to layer 4.
        for (int layer = 0; layer < 32; ++layer) {
            if (deathLayerMask & (1 << layer)) {
                gameObject()->SetLayer(layer);
                break;
            }
        }
    }
    if (playerCharacter) {
        if (auto handler = PlayerDeathHandler())
            handler();
    }
    auto listeners = deathListeners_;
    for (auto& listener : listeners)
        listener();
    SpawnDeathObjects(deathPosition_);
    if (deactivateOnDeath)
        Invoke("DeactivateAfterDeath", deactivateOnDeathDelay);
}

void Health::SpawnDeathObjects(const engine::Vector3& position) {
    spawned_.clear();
    const engine::Quaternion rotation = transform()->rotation();
    for (const engine::Prefab& prefab : spawnedObjectsOnDeath) {
        if (prefab)
            spawned_.emplace_back(engine::Object::Instantiate(prefab, position, rotation, nullptr));
    }
}

void Health::DeactivateAfterDeath() {
    // A death listener can call ResetMe before Die schedules this call, so cancelling there is not
    // enough and a revived object must be spared here.
    if (alive_)
        return;
    if (DestroyOnDead) {
        engine::Object::Destroy(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

void Health::ResetMe() {
    if (!startCaptured_)
        Awake();
    // Without this, a deactivation pending from the last death could hit the object after a new
    // one, too early.
    CancelInvoke("DeactivateAfterDeath");
    shield = startShield_;
    if (auto* set = GetComponent<AttributeManager>()) {
        set->ResetValue(AttributeManager::kHealth);
        health = HealthValue();
    } else {
        health = startHealth_;
    }
    alive_ = true;
    if (deathLayerMask != 0)
        gameObject()->SetLayer(aliveLayer_);
    deathPosition_ = engine::Vector3::zero();
    deathForce_ = engine::Vector3::zero();
}

}  // namespace kits
