#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace kits {
class VideoPlayer;
}

namespace game {

/// What the part-2 scripts of the story levels share: the cut-scene that opens the level, the
/// death count toward its completion and the completion itself (analytics, the mission-passed
/// dialog, the scheduler's report and the script's object hidden). A level completes once per
/// activation, however many deaths or triggers follow.
class StoryLevel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> CutSceneObject;
    engine::Ref<engine::GameObject> SceneCameras;
    engine::Ref<engine::GameObject> Canvasobjects;
    int Counter = 0;
    /// Shown when the cut-scene ends (none for some levels).
    engine::Ref<engine::GameObject> levelObject;
    /// What the screen indicator points at after the cut-scene.
    engine::Ref<engine::Transform> indicatorTarget;
    /// Run by Reinitialise: what the scene puts back for the level to be played again in the same
    /// scene (its fallen men, their posts).
    std::vector<std::function<void()>> onReinitialise;

    virtual void StartLevel();
    virtual void StopCutScene();
    /// One of the level's enemies died.
    virtual void EnemyDeathCounterEvent();
    virtual void MarkLevelComplete();

    /// Back to the level's start, for a replay in the same scene: count cleared, object shown.
    virtual void Reinitialise();

    /// This level's number and the next one's.
    [[nodiscard]] int levelNumber() const { return number_; }
    [[nodiscard]] int nextLevel() const { return number_ + 1; }
    [[nodiscard]] bool completionScheduled() const { return completing_; }
    /// The completion's common tail, for levels and companions that complete their own way: the
    /// "_Part2_Completed" event when `analytics`, the mission-passed dialog, the scheduler's
    /// report with the next level and the script's object hidden.
    void Complete(bool analytics);

    /// Takes this activation's one completion: true the first time, false once it is taken (by a
    /// death count, a trigger or a companion of the level).
    bool ClaimCompletion();

protected:
    /// `deaths`: the count that completes (0: deaths do not complete); `delay`: game seconds from
    /// the completing death to the completion; `hideLater`: hide the script's object 2 s after it.
    StoryLevel(int number, int deaths, float delay, bool hideLater);

    /// Schedules the completion unless one is already on its way for this activation.
    void ScheduleCompletion(float delay);
    void HideSelf();
    /// The "Level_N_Part2_Completed" analytics event.
    void LogCompleted() const;
    /// The screen indicator on `target`, when the scene has a controller.
    static void PointAt(engine::Transform* target);
    /// The cut-scene on (HUD and scene cameras off) or off again.
    void SwitchCutScene(bool playing);
    /// Plays the level's video over the minimap; returns the clip's length in seconds (0 without a
    /// player), after which the level turns it off.
    static float PlayVideoOverMinimap(engine::GameObject* minimap, engine::GameObject* holder,
                                      kits::VideoPlayer* player);

    int deathsToComplete_;
    float completionDelay_;

private:
    int number_;
    bool hideLater_;
    bool completing_ = false;
};

}  // namespace game
