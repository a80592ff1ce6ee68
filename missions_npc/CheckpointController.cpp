/*
 * Runs a course by moving one checkpoint object along a list of positions. StartCheckpoint shows
 * it at entry Counter, and each accepted trigger pass advances Counter and moves it on, until the
 * pass that brings Counter to length reports completion and hides the marker. Getting into the
 * flyer again mid-course resumes at the current entry, because Counter is rewound only after the
 * end.
 */
#include "missions_npc/CheckpointController.h"

#include "flow/A_MMainMenu.h"
#include "flow/MGameController.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace game {

CheckpointController::CheckpointController() {
    RegisterMethod("StartCheckpoint", &CheckpointController::StartCheckpoint);
}

void CheckpointController::StartCheckpoint() {
    // length is 0 until Begin has run, so a first start goes straight there. With 5 positions,
    // Counter 5 means finished, and only course 0 or 1 under way rewinds it.
    if (length > 0 && Counter >= length) {
        // Both flying courses share one controller: the second starts over once it is prepared.
        TrainingSchoolMissions* school = TrainingSchoolMissions::Instance.Get();
        const int course = A_MMainMenu::LevelNumber_TS;
        if (!school || !school->IsAnyLevelActive || course < 0 || course > 1)
            return;
        Counter = 0;
    }
    Begin();
}

void CheckpointController::Begin() {
    if (CheckpointPrefab)
        CheckpointPrefab->SetActive(true);
    length = static_cast<int>(CheckpointPositions.size());
    ShowCurrent();
}

bool CheckpointController::ShowCurrent() {
    // Covers an empty list too: with length 0, Counter 0 is already outside.
    if (Counter < 0 || Counter >= length)
        return false;
    engine::Transform* at = CheckpointPositions[static_cast<std::size_t>(Counter)].Get();
    if (!at)
        return false;
    if (CheckpointPrefab)
        CheckpointPrefab->transform()->SetPositionAndRotation(at->position(), at->rotation());
    if (MGameController* gc = MGameController::Instance.Get()) {
        gc->DestroyIndicators();
        gc->InitScreenIndicator(at);
    }
    return true;
}

void CheckpointController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag(PassTag()))
        return;
    // Colliders entering in the same physics step read the same fixedTime, so the exact comparison
    // drops the second one.
    const float step = engine::Time::fixedTime();
    if (step == passedAt_)
        return;
    passedAt_ = step;
    engine::Debug::Log(kTriggeredLog);
    ++Counter;
    if (Counter < length) {
        ShowCurrent();
        return;
    }
    engine::Debug::Log(kCompletedLog);
    if (MGameController* gc = MGameController::Instance.Get()) {
        gc->DestroyIndicators();
        gc->MissionComplete();
    }
    if (TrainingSchoolMissions::Instance)
        TrainingSchoolMissions::Instance->LevelsCompleteCounter();
    HideAfterLast(*other);
}

void CheckpointController::HideAfterLast(engine::Collider& passer) {
    // The passed checkpoint goes with the marker, so no ring is left where the course ended.
    if (CheckpointPrefab)
        CheckpointPrefab->SetActive(false);
    passer.gameObject()->SetActive(false);
}

}  // namespace game
