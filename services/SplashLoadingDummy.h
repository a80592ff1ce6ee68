#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "services/SplashCallback.h"

namespace game {

/// The loading screen without ads: fills its bar over `LoadingDuration` seconds, then loads the
/// scene at build index `SceneToLoadIndex`.
class SplashLoadingDummy : public SplashCallback {
public:
    void OnPolicyAccepted() override;

    engine::Ref<engine::Image> LoadingBar;
    float LoadingDuration = 7.0f;
    int SceneToLoadIndex = 1;

private:
    engine::Routine Loading();
};

}  // namespace game
