/*
 * Binds the shared dealer behaviour to A_CStuntMission, under its own label and stored progress.
 */
#pragma once

#include "missions_npc/A_CStuntMission.h"
#include "missions_npc/Dealer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The stunt dealer: capture points to touch in a vehicle.
class CarStuntsDealer : public Dealer<A_CStuntMission> {
public:
    CarStuntsDealer();

    static inline engine::Ref<CarStuntsDealer> Instance;

    static constexpr const char* kMissionLabel = "MCarStuntsDealer";
    // Read with a default of 0, so a player with nothing stored starts at the first level.
    static constexpr const char* kProgressKey = "MCarStuntsDealerMission";

    void Awake() override;
    void UpdateMissionProgress();

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
