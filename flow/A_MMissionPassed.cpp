/*
 * Runs one showing of the banner: OnEnable fills in the reward, starts the tweens and the sound
 * and schedules the hiding, and OnDisable restores the starting look for the next showing.
 */
#include "flow/A_MMissionPassed.h"

#include <string>

#include "flow/AudioManager.h"
#include "flow/MGameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Tween.h"

namespace game {

A_MMissionPassed::A_MMissionPassed() {
    RegisterMethod("DeActivateMe", &A_MMissionPassed::DeActivateMe);
}

void A_MMissionPassed::OnEnable() {
    if (rewardText)
        rewardText->SetText("$" + std::to_string(MGameManager::Instance().reward));
    if (missionPassedText)
        kits::Tween::Fade(missionPassedText.Get(), 1.0f, 2.0f);
    if (AudioManager::Instance)
        AudioManager::Instance->PlayMissionCompleteAudio();
    if (rewardText)
        kits::Tween::Scale(rewardText->transform(), 1.5f, 2.0f);
    // Both tweens take 2 s, so the finished banner stands for about one more second.
    Invoke("DeActivateMe", 3.0f);
    MissionPassedEvent.Raise();
}

void A_MMissionPassed::OnDisable() {
    // If the banner is hidden early, a call left pending could cut its next showing short.
    CancelInvoke("DeActivateMe");
    if (missionPassedText) {
        kits::Tween::Kill(missionPassedText.Get());
        missionPassedText->SetAlpha(0.0f);
    }
    if (rewardText) {
        kits::Tween::Kill(rewardText->transform());
        rewardText->transform()->SetLocalScale(engine::Vector3::one());
    }
}

void A_MMissionPassed::DeActivateMe() {
    gameObject()->SetActive(false);
}

}  // namespace game
