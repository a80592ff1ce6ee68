/*
 * Registers four sample remote defaults, then runs a timed loading screen that ends in a scene
 * change. OnEnable empties the bar and re-arms the one-shot ad flag; acceptance of the policy
 * starts the Loading coroutine, which advances the bar by one step per frame.
 */
#include "services/DemoLoading.h"

#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemote.h"

namespace game {

void DemoLoading::Awake() {
    FirebaseRemote::AddOrUpdateValue("floatvalue", 0.99f);
    FirebaseRemote::AddOrUpdateValue("intvalue", 25);
    FirebaseRemote::AddOrUpdateValue("booleanvalue", true);
    FirebaseRemote::AddOrUpdateValue("stringvalue", "string value specidied");
    engine::Application::SetTargetFrameRate(60);
}

void DemoLoading::OnEnable() {
    if (LoadingBar)
        LoadingBar->SetFillAmount(0.0f);
    onetime = false;
}

void DemoLoading::OnPolicyAccepted() {
    StartCoroutine(Loading());
}

engine::Routine DemoLoading::Loading() {
    float progress = 0.0f;
    for (;;) {
        // Without a duration there is nothing to wait for (and no 0/0 to stall on).
        if (progress >= 1.0f || LoadingDuration <= 0.0f) {
            engine::SceneManager::LoadScene(Scenename);
            co_return;
        }
        if (progress > kAppOpenAt && !onetime) {
            if (AdsManager::Instance)
                AdsManager::Instance->ShowAppOpenAd();
            // Set even when there is no AdsManager, so the request is tried on one frame only and
            // later frames skip it.
            onetime = true;
        }
        // A 0.5 second frame with LoadingDuration 10 adds 0.05.
        progress += engine::Time::deltaTime() / LoadingDuration;
        if (LoadingBar)
            LoadingBar->SetFillAmount(progress);
        co_await engine::NextFrame();
    }
}

}  // namespace game
