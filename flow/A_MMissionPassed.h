#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticEvent.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game {

/// The mission-passed banner: shown by MGameController::MissionComplete, it shows the reward,
/// plays the mission-complete sound, raises MissionPassedEvent at once and hides itself after
/// 3 s of game time. Main thread only.
class A_MMissionPassed : public engine::MonoBehaviour {
public:
    A_MMissionPassed();

    engine::Ref<engine::CanvasGroup> missionPassedText;
    engine::Ref<engine::Text> rewardText;

    /// Raised once per showing of the banner.
    static inline engine::StaticEvent MissionPassedEvent;

    void OnEnable() override;
    void OnDisable() override;
    void DeActivateMe();
};

}  // namespace game
