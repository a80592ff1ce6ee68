#include "missions_npc/LevelsManager.h"

#include "flow/A_MMainMenu.h"
#include "flow/Wallet.h"
#include "missions_npc/DealerMission.h"
#include "missions_npc/MissionP1Point.h"
#include "missions_npc/StoryLevel.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
constexpr float kRingSeconds = 15.0f;
constexpr int kCompletionCoins = 1000;
}  // namespace

LevelsManager::LevelsManager()
    : LevelsManager(Schedule{"TorvelLevels", 75.0f, 40.0f, 40.0f, &A_MMainMenu::IsLevelFromMainmenu,
                             &A_MMainMenu::LevelNumber}) {}

LevelsManager::LevelsManager(const Schedule& schedule) : schedule_(schedule) {
    RegisterMethod("ActivateLevel", &LevelsManager::ActivateLevel);
}

void LevelsManager::Awake() {
    // The twin scheduler keeps its own Instance; levels report only to this one.
    if (schedule_.levelNumber == &A_MMainMenu::LevelNumber)
        Instance = this;
}

int LevelsManager::Progress() const {
    return engine::PlayerPrefs::GetInt(schedule_.progressKey, 0);
}

void LevelsManager::Start() {
    if (!*schedule_.storyFlag)
        return;
    waitTime1 = schedule_.firstWait;
    waitTime2 = kRingSeconds;
    usedFirstDelay = false;
    if (Progress() <= static_cast<int>(Levels.size()))
        StartOffer();
}

void LevelsManager::StartOffer() {
    if (callRoutine)
        StopCoroutine(callRoutine);
    callRoutine = StartCoroutine(Offer());
}

engine::Routine LevelsManager::Offer() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(waitTime1);
        // No call while a dealer's mission runs: one mission at a time.
        if (!IsAnyLevelActive && !DealerMission::AnyRunning() && CallButton)
            CallButton->SetActive(true);
        co_await engine::WaitForSecondsRealtime(waitTime2);
        if (CallButton)
            CallButton->SetActive(false);
        if (!usedFirstDelay) {
            usedFirstDelay = true;
            waitTime1 = schedule_.waitAfterFirstWindow;
        }
        if (Progress() >= static_cast<int>(Levels.size()))
            co_return;
    }
}

void LevelsManager::ActivateLevel() {
    if (Levels.empty()) {
        engine::Debug::LogWarning("LevelsManager: no levels to start");
        return;
    }
    // A call answered as a dealer's mission began waits for the next ring.
    if (DealerMission::AnyRunning()) {
        if (CallButton)
            CallButton->SetActive(false);
        return;
    }
    IsAnyLevelActive = true;
    const int p = Progress();
    CurrentLevel = p;
    const int count = static_cast<int>(Levels.size());
    const int index = (p >= 0 && p < count) ? p : engine::Random::Range(0, count);
    activeLevel_ = Levels[static_cast<size_t>(index)];
    if (activeLevel_) {
        activeLevel_->SetActive(true);
        // A replay in the same scene would find part 1 and the level script hidden: start afresh.
        for (auto* part1 : activeLevel_->GetComponentsInChildren<MissionP1Point>(true))
            part1->Reinitialise();
        for (auto* level : activeLevel_->GetComponentsInChildren<StoryLevel>(true))
            level->Reinitialise();
    }
    if (callRoutine)
        StopCoroutine(callRoutine);
    callRoutine = {};
    if (CallButton)
        CallButton->SetActive(false);
}

void LevelsManager::LevelsCompleteCounter(int levelNo) {
    // One completion per answered call: a second report (an extra death, a second parking entry)
    // would pay and store again.
    if (!IsAnyLevelActive) {
        engine::Debug::LogWarning("LevelsManager: completion without an active level ignored");
        return;
    }
    IsAnyLevelActive = false;
    engine::PlayerPrefs::SetInt(schedule_.progressKey, levelNo);
    *schedule_.levelNumber = levelNo;
    Wallet::Add(kCompletionCoins);
    usedFirstDelay = false;
    waitTime1 = schedule_.waitAfterCompletion;
    StartOffer();
}

}  // namespace game
