/*
 * Runs the shared life of a story level: cut-scene, play, completion, replay. StartLevel swaps the
 * scene cameras and canvas for the cut-scene, and StopCutScene swaps them back, shows the level
 * and aims the indicator. Deaths then raise Counter until ScheduleCompletion claims the single
 * completion and leads, at once or after a delay, through MarkLevelComplete to Complete. The
 * completing_ flag guards that path, and Reinitialise clears it for another run.
 */
#include "missions_npc/StoryLevel.h"

#include <string>

#include "flow/MGameController.h"
#include "missions_npc/LevelsManager.h"
#include "platform/kits/VideoPlayer.h"
#include "services/AdsManager.h"

namespace game {

StoryLevel::StoryLevel(int number, int deaths, float delay, bool hideLater)
    : deathsToComplete_(deaths), completionDelay_(delay), number_(number), hideLater_(hideLater) {
    // Invoke finds methods by these names, so the strings used in ScheduleCompletion and Complete
    // must match them.
    RegisterMethod("StartLevel", &StoryLevel::StartLevel);
    RegisterMethod("StopCutScene", &StoryLevel::StopCutScene);
    RegisterMethod("EnemyDeathCounterEvent", &StoryLevel::EnemyDeathCounterEvent);
    RegisterMethod("MarkLevelComplete", &StoryLevel::MarkLevelComplete);
    RegisterMethod("HideSelf", &StoryLevel::HideSelf);
}

void StoryLevel::SwitchCutScene(bool playing) {
    if (Canvasobjects)
        Canvasobjects->SetActive(!playing);
    if (SceneCameras)
        SceneCameras->SetActive(!playing);
    if (CutSceneObject)
        CutSceneObject->SetActive(playing);
}

float StoryLevel::PlayVideoOverMinimap(engine::GameObject* minimap, engine::GameObject* holder,
                                       kits::VideoPlayer* player) {
    if (minimap)
        minimap->SetActive(false);
    float length = 0.0f;
    if (player) {
        // The player's object is activated before Play is called on it.
        player->gameObject()->SetActive(true);
        player->Play();
        length = player->clipLength;
    }
    if (holder)
        holder->SetActive(true);
    return length;
}

void StoryLevel::StartLevel() {
    SwitchCutScene(true);
}

void StoryLevel::StopCutScene() {
    SwitchCutScene(false);
    if (levelObject)
        levelObject->SetActive(true);
    PointAt(indicatorTarget);
}

void StoryLevel::EnemyDeathCounterEvent() {
    ++Counter;
    // With a target of 3, the first two deaths only count and the third schedules the completion.
    // A fourth still raises Counter, but ClaimCompletion turns it down.
    if (deathsToComplete_ > 0 && Counter >= deathsToComplete_)
        ScheduleCompletion(completionDelay_);
}

bool StoryLevel::ClaimCompletion() {
    if (completing_)
        return false;
    completing_ = true;
    return true;
}

void StoryLevel::ScheduleCompletion(float delay) {
    if (!ClaimCompletion())
        return;
    // A zero or negative delay completes within this same call.
    if (delay > 0.0f)
        Invoke("MarkLevelComplete", delay);
    else
        MarkLevelComplete();
}

void StoryLevel::PointAt(engine::Transform* target) {
    if (target && MGameController::Instance)
        MGameController::Instance->InitScreenIndicator(target);
}

void StoryLevel::MarkLevelComplete() {
    Complete(true);
}

void StoryLevel::LogCompleted() const {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(
            "Level_" +
            std::to_string(LevelsManager::Instance ? LevelsManager::Instance->Progress() : number_) +
            "_Part2_Completed");
}

// Does not look at completing_ itself, so a caller from outside should take ClaimCompletion first.
// The event is logged before the next level is reported, so it reads the progress as it stood on
// completion.
void StoryLevel::Complete(bool analytics) {
    if (analytics)
        LogCompleted();
    if (MGameController::Instance)
        MGameController::Instance->MissionComplete();
    if (LevelsManager::Instance)
        LevelsManager::Instance->LevelsCompleteCounter(nextLevel());
    if (hideLater_)
        Invoke("HideSelf", 2.0f);
    else
        HideSelf();
}

void StoryLevel::HideSelf() {
    gameObject()->SetActive(false);
}

void StoryLevel::Reinitialise() {
    // Must come first: a MarkLevelComplete or HideSelf still pending from the last run would
    // otherwise fire in the new one.
    CancelInvoke();
    Counter = 0;
    completing_ = false;
    if (levelObject)
        levelObject->SetActive(false);
    if (CutSceneObject)
        CutSceneObject->SetActive(false);
    gameObject()->SetActive(true);
    // The callbacks run last, when the state is cleared and the object is active again.
    for (const auto& putBack : onReinitialise)
        putBack();
}

}  // namespace game
