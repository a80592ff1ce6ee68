/*
 * Fades a full-screen image between black and clear. The fade in is driven by Update for as long
 * as sceneStarting is set, while the fade out is a coroutine that clears that flag first. Both
 * blend the image's current colour a little further each frame and finish at an alpha threshold.
 * The image's object is hidden after either fade, so each one has to show it again.
 */
#include "player_vehicles/ScreenFader.h"

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace game {

namespace {

// Blending from the current colour covers a share of what is left, not a fixed step: with t at
// 0.1, alpha 1 goes to 0.9, then 0.81. It nears the target without landing on it, hence the
// thresholds in the callers.
engine::Color Towards(const engine::Color& from, const engine::Color& to, float t) {
    using engine::Mathf;
    return {Mathf::Lerp(from.r, to.r, t), Mathf::Lerp(from.g, to.g, t), Mathf::Lerp(from.b, to.b, t),
            Mathf::Lerp(from.a, to.a, t)};
}

void Show(engine::Image* image, bool on) {
    if (image)
        image->gameObject()->SetActive(on);
}

}  // namespace

ScreenFader::ScreenFader() {
    RegisterMethod("StartFadeBack", &ScreenFader::StartFadeBack);
    RegisterMethod("startfading", &ScreenFader::startfading);
}

void ScreenFader::Awake() {
    instance = this;
    // A unit-sized image scaled to the screen covers it.
    if (FadeImg)
        FadeImg->transform()->SetLocalScale({static_cast<float>(engine::Screen::width()),
                                             static_cast<float>(engine::Screen::height()), 0.0f});
}

void ScreenFader::Update() {
    if (sceneStarting)
        StartScene();
}

void ScreenFader::StartScene() {
    if (!FadeImg) {
        sceneStarting = false;
        return;
    }
    if (!FadeImg->gameObject()->activeSelf())
        Show(FadeImg, true);
    FadeToClear();
    // The last stretch is not blended: at 70 per cent it clears at once.
    if (FadeImg->color().a <= kClearAt) {
        FadeImg->SetColor(engine::Color::clear());
        Show(FadeImg, false);
        sceneStarting = false;
    }
}

void ScreenFader::startfading() {
    if (!FadeImg)
        return;
    Show(FadeImg, true);
    // A finished fade in leaves the image clear; without this reset the next one would meet its
    // threshold in the first frame and end at once.
    FadeImg->SetColor(engine::Color::black());
    sceneStarting = true;
}

// Does not test FadeImg, and neither does FadeToBlack: the caller must have done so in the same
// frame.
void ScreenFader::FadeToClear() {
    FadeImg->SetColor(
        Towards(FadeImg->color(), engine::Color::clear(), fadeSpeed * engine::Time::deltaTime()));
}

void ScreenFader::FadeToBlack() {
    FadeImg->SetColor(
        Towards(FadeImg->color(), engine::Color::black(), fadeSpeed * engine::Time::deltaTime()));
}

void ScreenFader::StartFadeBack() {
    StartCoroutine(FadeToBlackRoutine());
}

engine::Routine ScreenFader::FadeToBlackRoutine() {
    // Otherwise Update would keep pulling the image towards clear while this routine darkens it.
    sceneStarting = false;
    if (!FadeImg)
        co_return;
    FadeImg->SetEnabled(true);
    // A fade in leaves the image's object hidden: show it, or nothing would darken.
    Show(FadeImg, true);
    for (;;) {
        FadeToBlack();
        if (FadeImg && FadeImg->color().a >= kBlackAt) {
            // Listeners run before the image is hidden, so what they change in this call happens
            // behind the dark screen.
            OnFadeToBlack.Invoke();
            Show(FadeImg, false);
            co_return;
        }
        // The image may be destroyed during the wait, so it is tested again before the next step.
        co_await engine::NextFrame();
        if (!FadeImg)
            co_return;
    }
}

}  // namespace game
