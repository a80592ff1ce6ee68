/*
 * Builds the splash scene's canvas with picture, loading bar and tip text, and hands these to the
 * SplashHandler and LoadingTips components that use them.
 */
#include "content/SplashScene.h"

#include "content/SceneBuild.h"
#include "flow/LoadingTips.h"
#include "flow/SplashHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

void BuildSplash() {
    auto* canvas = Make("SplashCanvas");
    canvas->AddComponent<engine::Canvas>();

    auto* splashImage = Make("SplashImage", canvas)->AddComponent<engine::Image>();
    auto* bar = Make("FillImage", canvas)->AddComponent<engine::Image>();
    bar->SetSprite("LoadingBar");
    // The bar starts empty; SplashHandler gets it through FillImage below.
    bar->SetFillAmount(0.0f);
    auto* tip = Make("tipText", canvas)->AddComponent<engine::Text>();

    auto* splash = Make("SplashHandler")->AddComponent<game::SplashHandler>();
    splash->FillImage = bar;

    auto* tips = Make("LoadingTips")->AddComponent<game::LoadingTips>();
    tips->tipText = tip;
    tips->SplashImage = splashImage;
    tips->LoadingSprites = {"Loading1", "Loading2", "Loading3"};
}

}  // namespace

void RegisterSplashScene() {
    // Only the builder is registered here, under the scene's name; the objects come into being
    // when BuildSplash is run.
    engine::SceneManager::RegisterScene(kSplashScene, BuildSplash);
}

}  // namespace content
