#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace game {

/// The game's own splash: fills a bar over `SceneChangeTime` seconds, then loads the scene at
/// build position 1.
class SplashHandler : public engine::MonoBehaviour {
public:
    SplashHandler();

    float SceneChangeTime = 5.0f;
    engine::Ref<engine::Image> FillImage;

    void Start() override;
    void Update() override;
    /// Loads the scene at build position 1 (called by name when the splash time is up).
    void ChangeScene();

private:
    float elapsed_ = 0.0f;
};

}  // namespace game
