#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvent.h"

namespace game {

/// A full-screen black image that fades in from black (blending to 70 per cent, then clearing at
/// once) or out towards black (to a quarter, then hiding). The image sits on its own object, apart
/// from the fader, since hiding it must not stop the fader. Main thread only.
class ScreenFader : public engine::MonoBehaviour {
public:
    ScreenFader();

    // --- fields, in declared order -------------------------------------------------------------
    static inline engine::Ref<ScreenFader> instance;
    /// The image covering the screen.
    engine::Ref<engine::Image> FadeImg;
    /// Blend factor per second.
    float fadeSpeed = 1.5f;
    /// Fading in from black.
    bool sceneStarting = false;
    /// Raised once a fade towards black is a quarter of the way.
    engine::ClickEvent OnFadeToBlack;

    void Awake() override;
    void Update() override;

    /// Shows the image full black and starts the fade in.
    void startfading();
    /// The fade towards black (bound in the scene; the showroom's deal runs it too).
    void StartFadeBack();

    /// Where a fade in clears the image at once; where a fade towards black stops.
    static constexpr float kClearAt = 0.7f;
    static constexpr float kBlackAt = 0.25f;

private:
    void StartScene();
    void FadeToClear();
    void FadeToBlack();
    engine::Routine FadeToBlackRoutine();

    static inline engine::ResetHook resetInstance{[] { instance.Reset(); }};
};

}  // namespace game
