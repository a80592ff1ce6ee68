#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/physics/Rigidbody.h"

namespace game {

/// A prop the player or a traffic car can knock over (a bin, a cone): 7 s after the last such hit it
/// is put back where it stood when it woke, its body asleep. Anything else that pushes it leaves it
/// where it ends up. Main thread only.
class RigidObject : public engine::MonoBehaviour {
public:
    static constexpr float kResetDelay = 7.0f;

    RigidObject() = default;
    /// A copy keeps its own rest pose: it takes none of the source's references.
    RigidObject(const RigidObject& other) : engine::MonoBehaviour(other) {}

    /// Own body, taken when it wakes.
    engine::Ref<engine::Rigidbody> rigid;
    /// An inactive marker object holding the rest pose (position and rotation).
    engine::Ref<engine::GameObject> go;
    /// The wait before a reset, seconds; set when enabled.
    float wait7s = 0.0f;
    /// A reset is pending.
    bool isRunning = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine ResetAfterWait();
    engine::RoutineHandle pending_;
};

}  // namespace game
