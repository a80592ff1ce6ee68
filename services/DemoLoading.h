#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "services/SplashCallback.h"

namespace game {

/// The loading screen with ads: fills its bar over `LoadingDuration` seconds of game time, asks
/// for an app-open ad once past 80 per cent, then loads `Scenename`.
class DemoLoading : public SplashCallback {
public:
    static constexpr float kAppOpenAt = 0.8f;

    void Awake() override;
    void OnEnable() override;
    void OnPolicyAccepted() override;

    engine::Ref<engine::Image> LoadingBar;
    float LoadingDuration = 10.0f;
    bool onetime = false;
    std::string Scenename;

private:
    engine::Routine Loading();
};

}  // namespace game
