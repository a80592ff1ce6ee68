#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The training school's flying-course checkpoints. (The course comes with the training school; for
/// now it counts the starts the flyer asks for.)
class CheckpointController : public engine::MonoBehaviour {
public:
    static inline engine::Ref<CheckpointController> Instance;

    void Awake() override { Instance = this; }

    /// The player got into the course flyer: start the checkpoints.
    void StartCheckpoint() { ++checkpointStarts; }
    int checkpointStarts = 0;

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
