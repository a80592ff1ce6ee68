/*
 * Runs a dealer level for as long as its object is active: enabling it sets the reward and
 * countdown, shows the briefing and spawns the level's objects, and the mission events switch it
 * off again. The briefing advances one statement per delay and ends by itself or through
 * SkipIntro; both ways meet in EndBriefing, which deactivates the dealers and gives the player
 * back. briefing_ marks the stretch before that, and OnDisable reads it to release the player when
 * the level ends early.
 */
#include "missions_npc/DealerMission.h"

#include "flow/A_MMissionPassed.h"
#include "flow/DeadDialog.h"
#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "flow/MOutOfTimeDialog.h"
#include "flow/MPauseDialog.h"
#include "missions_npc/MDealers.h"
#include "missions_npc/MTimer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr float kSkipButtonDelay = 2.0f;

// The panel is found as the parent object of the dialog text; null when the text is unset or has
// no parent.
engine::GameObject* BriefingPanel(MGameController& gc) {
    if (!gc.dialogText)
        return nullptr;
    engine::Transform* parent = gc.dialogText->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

void ShowStatement(MGameController& gc, const std::string& statement) {
    if (!gc.dialogText)
        return;
    gc.dialogText->SetText("");
    gc.dialogText->SetText(statement);
}

}  // namespace

DealerMission::DealerMission(int defaultMinutes, int defaultSeconds, bool countdownFirst)
    : minutes(defaultMinutes), seconds(defaultSeconds), countdownFirst_(countdownFirst) {
    RegisterMethod("SkipIntro", &DealerMission::SkipIntro);
    RegisterMethod("ActivateSkipButton", &DealerMission::ActivateSkipButton);
    RegisterMethod("OnDisableMe", &DealerMission::OnDisableMe);
}

void DealerMission::OnEnable() {
    ++running_;
    // countdownFirst_ only picks the order: the clock is set either before the briefing and
    // SpawnLevelObjects or after them, once in both cases.
    if (countdownFirst_)
        StartCountdown();
    MGameManager::Instance().reward = reward;
    MGameController* gc = MGameController::Instance.Get();
    if (gc) {
        if (engine::GameObject* panel = BriefingPanel(*gc))
            panel->SetActive(true);
        ShowStatement(*gc, missionStatment.empty() ? std::string() : missionStatment.front());
    }
    // Statement 0 is already on screen, so the routine carries on from 1.
    index = 1;
    if (gc && gc->skipButton) {
        engine::Ref<DealerMission> self = this;
        skipListener_ = gc->skipButton->onClick().AddListener([self] {
            if (self)
                self->SkipIntro();
        });
    }
    Invoke("ActivateSkipButton", kSkipButtonDelay);
    briefing_ = true;
    StartCoroutine(UpdateMissionStatment());
    SpawnLevelObjects();
    if (!countdownFirst_)
        StartCountdown();
    // All four ways out share one handler, and each subscription is keyed by this, which is how
    // OnDisable removes them.
    auto leave = [this] { OnDisableMe(); };
    MOutOfTimeDialog::OnMissionFailed.Subscribe(this, leave);
    A_MMissionPassed::MissionPassedEvent.Subscribe(this, leave);
    DeadDialog::OnMissionFailed.Subscribe(this, leave);
    MPauseDialog::OnMissionRestart.Subscribe(this, leave);
}

void DealerMission::OnDisable() {
    --running_;
    MGameController* gc = MGameController::Instance.Get();
    if (gc && gc->skipButton && skipListener_ != 0)
        gc->skipButton->onClick().RemoveListener(skipListener_);
    // 0 stands for no listener, so a later disable has nothing to remove.
    skipListener_ = 0;
    MOutOfTimeDialog::OnMissionFailed.Unsubscribe(this);
    A_MMissionPassed::MissionPassedEvent.Unsubscribe(this);
    DeadDialog::OnMissionFailed.Unsubscribe(this);
    MPauseDialog::OnMissionRestart.Unsubscribe(this);
    // A level that ends mid-briefing (the player killed while he stood frozen) must not leave him
    // without his controls.
    if (briefing_)
        GivePlayerBack();
}

void DealerMission::StartCountdown() {
    if (MGameController::Instance)
        MGameController::Instance->SetTime(minutes, seconds);
}

// With 3 statements, entries 1 and 2 appear after one and two delays and the briefing ends after
// the third; an empty list ends it after one delay.
engine::Routine DealerMission::UpdateMissionStatment() {
    for (;;) {
        co_await engine::WaitForSeconds(delay);
        if (index < static_cast<int>(missionStatment.size())) {
            if (MGameController::Instance)
                ShowStatement(*MGameController::Instance, missionStatment[static_cast<std::size_t>(index)]);
            ++index;
            // Called after the increment, so index is already one past the statement on screen.
            OnStatementShown();
            continue;
        }
        EndBriefing();
        co_return;
    }
}

void DealerMission::SkipIntro() {
    if (!briefing_)
        return;
    // The statement routine has to stop first, or it would go on changing the text and end the
    // briefing a second time.
    StopAllCoroutines();
    EndBriefing();
}

void DealerMission::ActivateSkipButton() {
    if (MGameController::Instance && MGameController::Instance->skipButton)
        MGameController::Instance->skipButton->gameObject()->SetActive(true);
}

void DealerMission::OnDisableMe() {
    // Given up after a death or left from the pause dialog, the mission is over: its countdown
    // would otherwise run on to an out-of-time dialog, and its indicators point at nothing to do.
    if (MGameController* gc = MGameController::Instance.Get()) {
        if (gc->timer)
            gc->timer->gameObject()->SetActive(false);
        gc->DestroyIndicators();
    }
    // Deactivating the object brings on OnDisable, which drops the subscriptions and returns the
    // player if the briefing was still running.
    gameObject()->SetActive(false);
}

void DealerMission::EndBriefing() {
    if (MDealers::Instance)
        MDealers::Instance->DeActivateDealers();
    GivePlayerBack();
}

void DealerMission::GivePlayerBack() {
    briefing_ = false;
    // The skip button waits for the next briefing's 2 s again.
    CancelInvoke("ActivateSkipButton");
    MGameController* gc = MGameController::Instance.Get();
    if (!gc)
        return;
    if (gc->skipButton)
        gc->skipButton->gameObject()->SetActive(false);
    if (engine::GameObject* panel = BriefingPanel(*gc))
        panel->SetActive(false);
    if (gc->objectCamera)
        gc->objectCamera->SetActive(false);
    gc->DisableOrEnablePlayer(true);
}

}  // namespace game
