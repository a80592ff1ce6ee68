/*
 * Runs two clocks from one duration: a delayed call by name changes the scene, while Update only
 * drives the bar.
 */
#include "flow/SplashHandler.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace game {

SplashHandler::SplashHandler() {
    RegisterMethod("ChangeScene", &SplashHandler::ChangeScene);
}

void SplashHandler::Start() {
    Invoke("ChangeScene", SceneChangeTime);
}

void SplashHandler::Update() {
    // Also covers a duration of zero: 0 >= 0 returns before the division below.
    if (elapsed_ >= SceneChangeTime)
        return;
    if (FillImage)
        FillImage->SetFillAmount(engine::Mathf::Clamp01(elapsed_ / SceneChangeTime));
    elapsed_ += engine::Time::deltaTime();
}

void SplashHandler::ChangeScene() {
    engine::SceneManager::LoadScene(1);
}

}  // namespace game
