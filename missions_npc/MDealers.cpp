#include "missions_npc/MDealers.h"

#include "flow/DeadDialog.h"
#include "flow/MOutOfTimeDialog.h"
#include "flow/MPauseDialog.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

MDealers::MDealers() {
    RegisterMethod("ActivateDealers", &MDealers::ActivateDealers);
    RegisterMethod("DeActivateDealers", &MDealers::DeActivateDealers);
}

void MDealers::Awake() {
    Instance = this;
    if (!dealers.empty() && dealers.front())
        engine::PlayerPrefs::SetInt(dealers.front()->name(), kFirstDealerMark);
}

void MDealers::OnEnable() {
    // Subscribed on every enable (not only at wake), so a hub switched off and on again still
    // brings the dealers back after a failure.
    auto activate = [this] { ActivateDealers(); };
    MOutOfTimeDialog::OnMissionFailed.Subscribe(this, activate);
    DeadDialog::OnMissionFailed.Subscribe(this, activate);
    MPauseDialog::OnMissionRestart.Subscribe(this, activate);
}

void MDealers::OnDisable() {
    MOutOfTimeDialog::OnMissionFailed.Unsubscribe(this);
    DeadDialog::OnMissionFailed.Unsubscribe(this);
    MPauseDialog::OnMissionRestart.Unsubscribe(this);
}

void MDealers::ActivateDealers() {
    if (onDelearsActivate.count() > 0)
        onDelearsActivate.Raise();
}

void MDealers::DeActivateDealers() {
    if (onDelearsDeActivate.count() > 0)
        onDelearsDeActivate.Raise();
}

}  // namespace game
