#pragma once

#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// The story campaign's call schedule: in story mode the call button rings on real-time timers
/// (so calls keep coming while paused) and answering it shows the next level's root. A completed
/// level reports here: progress stored, 1000 coins, and the next call 40 s later.
class LevelsManager : public engine::MonoBehaviour {
public:
    static inline engine::Ref<LevelsManager> Instance;

    LevelsManager();

    std::vector<engine::Ref<engine::GameObject>> Levels;
    bool IsAnyLevelActive = false;
    engine::Ref<engine::GameObject> CallButton;
    int CurrentLevel = 0;
    float waitTime1 = 75.0f;
    float waitTime2 = 15.0f;
    engine::RoutineHandle callRoutine;
    bool usedFirstDelay = false;

    void Awake() override;
    void Start() override;

    /// The player answered the call: start the level numbered by the stored progress (a random one
    /// once every level is done).
    void ActivateLevel();
    /// A level completed; `levelNo` is the next level's number. Counted once per activation.
    void LevelsCompleteCounter(int levelNo);

    /// The stored progress: the number of the next level.
    [[nodiscard]] int Progress() const;
    /// The level root the last answer showed (null before the first).
    [[nodiscard]] engine::GameObject* ActiveLevel() const { return activeLevel_.Get(); }

protected:
    struct Schedule {
        const char* progressKey;
        float firstWait;
        float waitAfterFirstWindow;
        float waitAfterCompletion;
        bool* storyFlag;
        int* levelNumber;
    };
    explicit LevelsManager(const Schedule& schedule);

private:
    engine::Routine Offer();
    void StartOffer();

    Schedule schedule_;
    engine::Ref<engine::GameObject> activeLevel_;
};

}  // namespace game
