#pragma once

#include "missions_npc/CheckpointController.h"

namespace game {

/// A training course on the ground (skateboard, car, bike): the checkpoints are passed by a collider
/// tagged "Player" (the player on foot or the vehicle he drives). The course starts from the first
/// checkpoint each time its object is enabled; entering the vehicle again mid-course keeps the
/// current one. `Instance` names the ground controller woken last. Main thread only.
class CheckpointControllerSkate : public CheckpointController {
public:
    static inline engine::Ref<CheckpointControllerSkate> Instance;

    CheckpointControllerSkate();

    void Awake() override { Instance = this; }
    void OnEnable() override { Counter = 0; }

    /// Starts the course unless it is running: only when `Counter` >= `length` (not started, or
    /// finished; a finished course stays as it is). A running one keeps its checkpoint and has the
    /// indicator pointed at it again.
    void StartCheckpoint() override;
    /// The same, only while the chosen course is the skateboard's (bound in the scene).
    void StartCheckpointAtSkate();

protected:
    [[nodiscard]] const char* PassTag() const override { return "Player"; }
    /// The course's own object goes (the checkpoint set).
    void HideAfterLast(engine::Collider& passer) override;

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
