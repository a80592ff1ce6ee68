/*
 * Binds the dealer template to OKMission and keeps one shared instance, which Awake sets.
 */
#pragma once

#include "missions_npc/Dealer.h"
#include "missions_npc/OKMission.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The officers' dealer: kills of a squad.
class MOfficersDealer : public Dealer<OKMission> {
public:
    MOfficersDealer();

    static inline engine::Ref<MOfficersDealer> Instance;

    static constexpr const char* kMissionLabel = "MOfficersDealer";
    static constexpr const char* kProgressKey = "MOfficersDealerMission";

    void Awake() override;

private:
    // When the hook runs it empties the static reference, and the Awake of a later dealer fills it
    // again.
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
