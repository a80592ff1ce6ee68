#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

/// A fireball thrown from the power rig's hands: it lives 2 s, flies from `DelayMove` seconds on,
/// and 0.15 s later shows its blast and kills what is near; armed, it also blasts at whatever it
/// hits on `Explodelayer` and goes. Main thread only.
class FireBallHandler : public engine::MonoBehaviour {
public:
    /// Metres per second along its forward once armed.
    float zSpeed = 1.0f;
    float DelayMove = 1.0f;
    /// The visual blast's template.
    engine::Ref<engine::Transform> Explosion;
    /// Moving and armed.
    bool Flag = false;
    int Explodelayer = 0;
    float radius = 0.0f;
    int ExplosionTriggerLayers = 0;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Sends "ImmediateDeath" to every collider of `layers` within `radius` of `point`.
    static void KillBlast(const engine::Vector3& point, float radius, int layers);

private:
    engine::Routine Fly();
};

}  // namespace game
