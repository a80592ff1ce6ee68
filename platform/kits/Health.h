#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The character-controller package's health component (characters, pedestrians, vehicles): health
/// and shield in hit points. With an AttributeManager on the same object the health lives in its
/// "Health" attribute and `health` mirrors it. Damage takes the shield first; at 0 health the
/// object dies once: the death listeners run and, with deactivateOnDeath, it is switched off
/// deactivateOnDeathDelay seconds later (destroyed instead with DestroyOnDead). The message
/// "ImmediateDeath" kills at once. With IsTruck the object ignores death entirely. Every time the
/// component is enabled its health is reset (ResetMe). Main thread only.
class Health : public engine::MonoBehaviour {
public:
    Health();
    /// A copy (Instantiate) takes the settings, not the listeners.
    Health(const Health& other);

    float health = 100.0f;
    float shield = 0.0f;
    bool deactivateOnDeath = false;
    float deactivateOnDeathDelay = 5.0f;
    /// Templates created where the object dies (a wreck, an explosion), in order, as roots.
    std::vector<engine::Prefab> spawnedObjectsOnDeath;
    /// Set on the player's own health, or on a flyer's while the player pilots it: its death goes to
    /// the player-death handler (the death dialog) before the death listeners run.
    engine::Ref<engine::Transform> playerCharacter;
    /// The object never dies: no death steps, no listeners.
    bool IsTruck = false;
    /// The delayed deactivation after death destroys the object instead of switching it off.
    bool DestroyOnDead = false;
    /// Layers (bit mask) of the death layer: at death the object moves to the lowest one, and
    /// ResetMe puts it back on the layer it woke on. 0: the layer never changes.
    int deathLayerMask = 0;

    void Awake() override;
    void OnEnable() override;

    /// Current health in hit points.
    [[nodiscard]] float HealthValue() const;
    [[nodiscard]] bool IsAlive() const { return alive_; }
    /// Takes `amount` hit points (shield first); ignored when dead or `amount` <= 0. `attacker` may be null.
    void Damage(float amount, engine::GameObject* attacker = nullptr);
    /// Dies at once, whatever the health.
    void ImmediateDeath();
    /// Dies at once at `position`, pushed by `force` (world, N·s; may be zero), `attacker` counted as
    /// the killer (may be null): health 0, the death listeners run, then the spawned objects are
    /// created at `position` with the object's rotation. Nothing when already dead.
    void Die(const engine::Vector3& position, const engine::Vector3& force, engine::GameObject* attacker);
    /// Health and shield back to their start values; alive again, on its alive layer when a
    /// death layer is set.
    void ResetMe();
    /// Marks `player` as the player character this health belongs to (null clears it).
    void AssignePlayer(engine::GameObject* player);

    /// What a death with `playerCharacter` set runs first (the game's death dialog); one per run,
    /// empty by default. The scene that installs it removes it when it goes.
    static void SetPlayerDeathHandler(std::function<void()> handler);

    /// Called with the amount after each damage that was taken.
    void AddDamageListener(std::function<void(float)> listener) {
        damageListeners_.push_back(std::move(listener));
    }
    /// Called once per death.
    void AddDeathListener(std::function<void()> listener) { deathListeners_.push_back(std::move(listener)); }
    /// Who dealt the last damage (empty when unknown or gone).
    [[nodiscard]] engine::GameObject* lastAttacker() const { return lastAttacker_.Get(); }
    [[nodiscard]] float lastDamage() const { return lastDamage_; }
    /// Where and with what push the last death happened (zero until the first).
    [[nodiscard]] engine::Vector3 deathPosition() const { return deathPosition_; }
    [[nodiscard]] engine::Vector3 deathForce() const { return deathForce_; }
    /// The objects the last death created (empty handles once destroyed).
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& spawnedOnDeath() const {
        return spawned_;
    }

private:
    void SetHealthValue(float value);
    void Die();
    void SpawnDeathObjects(const engine::Vector3& position);
    void DeactivateAfterDeath();

    static std::function<void()>& PlayerDeathHandler();

    bool alive_ = true;
    bool startCaptured_ = false;
    int aliveLayer_ = 0;
    float startHealth_ = 100.0f;
    float startShield_ = 0.0f;
    float lastDamage_ = 0.0f;
    engine::Ref<engine::GameObject> lastAttacker_;
    engine::Vector3 deathPosition_;
    engine::Vector3 deathForce_;
    bool placedDeath_ = false;
    std::vector<engine::Ref<engine::GameObject>> spawned_;
    std::vector<std::function<void(float)>> damageListeners_;
    std::vector<std::function<void()>> deathListeners_;
};

}  // namespace kits
