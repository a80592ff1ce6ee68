/*
 * Runs a coroutine that advances a progress bar in game time and then switches scenes.
 */
#include "services/SplashLoadingDummy.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace game {

void SplashLoadingDummy::OnPolicyAccepted() {
    StartCoroutine(Loading());
}

engine::Routine SplashLoadingDummy::Loading() {
    float progress = 0.0f;
    // A duration of 0 or less skips the loop, so nothing is divided by zero and the scene loads at
    // once.
    while (progress < 1.0f && LoadingDuration > 0.0f) {
        progress += engine::Time::deltaTime() / LoadingDuration;
        if (LoadingBar)
            LoadingBar->SetFillAmount(progress);
        co_await engine::NextFrame();
    }
    engine::SceneManager::LoadScene(SceneToLoadIndex);
}

}  // namespace game
