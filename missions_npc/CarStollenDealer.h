/*
 * Binds the shared dealer behaviour to A_CSMission and adds a progress call that is passed on to
 * the mission chosen at the last trigger.
 */
#pragma once

#include "missions_npc/A_CSMission.h"
#include "missions_npc/Dealer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The car-stealing dealer: a target car to take and park.
class CarStollenDealer : public Dealer<A_CSMission> {
public:
    CarStollenDealer();

    static inline engine::Ref<CarStollenDealer> Instance;

    static constexpr const char* kMissionLabel = "MCarStollenDealer";
    // PlayerPrefs key of the next level's index; renaming it loses stored progress.
    static constexpr const char* kProgressKey = "MCarStollenDealerMission";

    void Awake() override;
    void UpdateMissionProgress();

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
