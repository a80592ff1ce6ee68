#include "platform/kits/Health.h"

#include <algorithm>

#include "platform/kits/AttributeManager.h"

namespace kits {

Health::Health() {
    RegisterMethod("ImmediateDeath", &Health::ImmediateDeath);
    RegisterMethod("ResetMe", &Health::ResetMe);
    RegisterMethod("DeactivateAfterDeath", &Health::DeactivateAfterDeath);
}

Health::Health(const Health& other)
    : engine::MonoBehaviour(other),
      health(other.health),
      shield(other.shield),
      deactivateOnDeath(other.deactivateOnDeath),
      deactivateOnDeathDelay(other.deactivateOnDeathDelay) {}

void Health::Awake() {
    if (startCaptured_)
        return;
    startCaptured_ = true;
    startHealth_ = HealthValue();
    startShield_ = shield;
}

void Health::OnEnable() {
    ResetMe();
}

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
    const float absorbed = std::min(shield, amount);
    shield -= absorbed;
    SetHealthValue(HealthValue() - (amount - absorbed));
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

void Health::Die() {
    if (!alive_)
        return;
    alive_ = false;
    auto listeners = deathListeners_;
    for (auto& listener : listeners)
        listener();
    if (deactivateOnDeath)
        Invoke("DeactivateAfterDeath", deactivateOnDeathDelay);
}

void Health::DeactivateAfterDeath() {
    if (!alive_)
        gameObject()->SetActive(false);
}

void Health::ResetMe() {
    if (!startCaptured_)
        Awake();
    CancelInvoke("DeactivateAfterDeath");
    shield = startShield_;
    if (auto* set = GetComponent<AttributeManager>()) {
        set->ResetValue(AttributeManager::kHealth);
        health = HealthValue();
    } else {
        health = startHealth_;
    }
    alive_ = true;
}

}  // namespace kits
