#pragma once

#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/kits/SplinePath.h"

namespace game {

/// What the three dealers' mission levels share: activating the level object briefs the player
/// (statements one after another on the briefing panel, a skip button after 2 s), spawns the
/// level's objects and starts its countdown; the briefing's end hides the dealers and gives the
/// player his controls back. The level deactivates itself when a mission passes, fails or is left.
/// Main thread only.
class DealerMission : public engine::MonoBehaviour {
public:
    std::vector<std::string> missionStatment;
    engine::Ref<kits::SplinePath> cameraPath;
    /// Seconds between statements.
    float delay = 3.0f;
    /// Shown on the mission-passed banner; no coins are paid.
    int reward = 1000;
    int minutes = 0;
    int seconds = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The skip button: ends the briefing at once.
    void SkipIntro();
    void ActivateSkipButton();
    void OnDisableMe();
    /// Shows the next statement every statement wait; after the last one ends the briefing.
    engine::Routine UpdateMissionStatment();

    /// The briefing is still on screen.
    [[nodiscard]] bool briefing() const { return briefing_; }
    /// Position of the next statement.
    [[nodiscard]] int statementIndex() const { return index; }
    /// Some dealer's level is active (briefing or play).
    [[nodiscard]] static bool AnyRunning() { return running_ > 0; }

protected:
    /// The kind's countdown default; `countdownFirst`: the countdown starts before the briefing.
    DealerMission(int defaultMinutes, int defaultSeconds, bool countdownFirst);

    /// Creates the level's objects at their spawn points.
    virtual void SpawnLevelObjects() = 0;
    /// Starts the countdown (MGameController::SetTime with minutes:seconds).
    virtual void StartCountdown();
    /// A statement after the first one was just shown.
    virtual void OnStatementShown() {}

    int index = 0;

private:
    void EndBriefing();
    /// The player's controls and camera back, the briefing panel and the skip button away.
    void GivePlayerBack();

    bool countdownFirst_;
    bool briefing_ = false;
    int skipListener_ = 0;

    static inline int running_ = 0;
    static inline engine::ResetHook resetRunning{[] { running_ = 0; }};
};

}  // namespace game
