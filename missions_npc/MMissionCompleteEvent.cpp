/*
 * Ties an objective object to the mission: enabling it asks for a screen indicator and subscribes
 * to failure and restart, which destroy it, while MissionDone reports success to the game
 * controller.
 */
#include "missions_npc/MMissionCompleteEvent.h"

#include "flow/DeadDialog.h"
#include "flow/MGameController.h"
#include "flow/MOutOfTimeDialog.h"
#include "flow/MPauseDialog.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace game {

MMissionCompleteEvent::MMissionCompleteEvent() {
    RegisterMethod("MissionDone", &MMissionCompleteEvent::MissionDone);
    RegisterMethod("DestroyMe", &MMissionCompleteEvent::DestroyMe);
}

void MMissionCompleteEvent::OnEnable() {
    if (MGameController::Instance)
        MGameController::Instance->InitScreenIndicator(transform());
    // The callbacks hold a Ref instead of a raw this, so a call that finds the component gone does
    // nothing.
    engine::Ref<MMissionCompleteEvent> self = this;
    auto destroy = [self] {
        if (self)
            self->DestroyMe();
    };
    MOutOfTimeDialog::OnMissionFailed.Subscribe(this, destroy);
    DeadDialog::OnMissionFailed.Subscribe(this, destroy);
    MPauseDialog::OnMissionRestart.Subscribe(this, destroy);
}

void MMissionCompleteEvent::OnDisable() {
    // The events are static and can outlive this object, so each subscription is taken back here.
    MOutOfTimeDialog::OnMissionFailed.Unsubscribe(this);
    DeadDialog::OnMissionFailed.Unsubscribe(this);
    MPauseDialog::OnMissionRestart.Unsubscribe(this);
}

void MMissionCompleteEvent::MissionDone() {
    if (MGameController::Instance)
        MGameController::Instance->MissionComplete();
}

void MMissionCompleteEvent::DestroyMe() {
    engine::Object::Destroy(gameObject());
}

}  // namespace game
