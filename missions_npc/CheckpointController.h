#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// A training course flown through checkpoints: one visible checkpoint moved from position to
/// position, passed by a collider tagged "Fly" (the course flyer's marker); the last one completes the
/// course. `Instance` names the controller woken last; its `Counter` is kept for the life of the scene.
/// The controller's object carries a kinematic body so the checkpoint's trigger (a child) reports here.
/// Main thread only.
class CheckpointController : public engine::MonoBehaviour {
public:
    static inline engine::Ref<CheckpointController> Instance;

    static constexpr const char* kTriggeredLog = "Checkpoint Triggered";
    static constexpr const char* kCompletedLog = "Level completed in Training School:>>>>";

    engine::Ref<engine::GameObject> CheckpointPrefab;
    std::vector<engine::Ref<engine::Transform>> CheckpointPositions;
    /// The number of positions, taken when the course starts; 0 before.
    int length = 0;
    /// The index of the current checkpoint.
    int Counter = 0;

    CheckpointController();

    void Awake() override { Instance = this; }
    void OnTriggerEnter(engine::Collider* other) override;

    /// The player got into the course flyer: show the checkpoint at the current position and point
    /// the screen indicator at it. Once the last one was passed, a course prepared again (the next
    /// flying course) starts over from the first; otherwise nothing happens.
    virtual void StartCheckpoint();

protected:
    /// Shows the checkpoint, takes the number of positions and places it at entry `Counter`.
    void Begin();
    /// Places the checkpoint at entry `Counter` and points a fresh indicator there; false when
    /// `Counter` is outside the positions (nothing moves then).
    bool ShowCurrent();
    /// The tag of what passes this course's checkpoints.
    [[nodiscard]] virtual const char* PassTag() const { return "Fly"; }
    /// What the last checkpoint hides besides itself: the flyer's marker, so it passes no more.
    virtual void HideAfterLast(engine::Collider& passer);

private:
    /// One pass per physics step: two tagged colliders of one vehicle must not skip a checkpoint.
    float passedAt_ = -1.0f;

    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
