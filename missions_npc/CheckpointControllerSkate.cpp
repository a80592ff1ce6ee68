#include "missions_npc/CheckpointControllerSkate.h"

#include <string>

#include "flow/A_MMainMenu.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace game {

CheckpointControllerSkate::CheckpointControllerSkate() {
    RegisterMethod("StartCheckpointAtSkate", &CheckpointControllerSkate::StartCheckpointAtSkate);
}

void CheckpointControllerSkate::StartCheckpoint() {
    // A running course is not restarted by getting into its vehicle again; the indicator only
    // finds its checkpoint again (a revive may have pointed it back at the vehicle). A finished
    // course has no checkpoint left to find, so the indicator stays on whatever it points at.
    if (Counter < length) {
        if (CheckpointPrefab && CheckpointPrefab->activeSelf())
            ShowCurrent();
        return;
    }
    Begin();
}

void CheckpointControllerSkate::StartCheckpointAtSkate() {
    if (A_MMainMenu::LevelNumber_TS != 2)
        return;
    engine::Debug::LogError("Start Skate Checkpoint" + std::to_string(Counter));
    StartCheckpoint();
}

void CheckpointControllerSkate::HideAfterLast(engine::Collider& /*passer*/) {
    // Hidden too, so showing the set again (which starts it from the first) leaves nothing to pass.
    if (CheckpointPrefab)
        CheckpointPrefab->SetActive(false);
    gameObject()->SetActive(false);
}

}  // namespace game
