/*
 * Builds the start-up splash scene and, separately, the privacy policy panel. The panel is
 * registered as a resource template and the splash manager receives only its name, so the scene
 * builder never creates it itself. The manager also holds the loading component as its callback,
 * and that component knows the bar to fill and the main menu as its target scene.
 */
#include "content/PolicySplashScene.h"

#include "content/AdsContent.h"
#include "content/MainMenuScene.h"
#include "content/SceneBuild.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AvoidAppOpen.h"
#include "services/DemoLoading.h"
#include "services/RateAppPrompt.h"
#include "services/SarvikLocalNotification.h"
#include "services/SplashManager.h"
#include "services/SplashPolicyPanel.h"

namespace content {

namespace {

// Above the splash's own canvas.
constexpr int kPolicyPanelOrder = 50;

// The root carries its own canvas, so the panel does not depend on the splash's objects. The panel
// component is given that canvas and the two buttons; the background and texts are plain children
// it holds no pointer to.
void BuildPolicyPanel(engine::GameObject& root) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kPolicyPanelOrder);
    auto* panel = root.AddComponent<game::SplashPolicyPanel>();
    panel->m_Canvas = canvas;
    Make("Background", root.transform())->AddComponent<engine::Image>()->SetSprite("PanelBackground");
    Make("PolicyText", root.transform())
        ->AddComponent<engine::Text>()
        ->SetText(
            "We use your device's advertising identifier and analytics to show ads and improve the "
            "game. Please read and accept our privacy policy to continue.");
    auto* accept = Make("AcceptBtn", root.transform());
    accept->AddComponent<engine::Image>()->SetSprite("AcceptButton");
    panel->m_AcceptBtn = accept->AddComponent<engine::Button>();
    Make("AcceptText", accept)->AddComponent<engine::Text>()->SetText("Accept");
    auto* policy = Make("PolicyBtn", root.transform());
    panel->m_PolicyBtn = policy->AddComponent<engine::Button>();
    Make("PolicyBtnText", policy)->AddComponent<engine::Text>()->SetText("Privacy Policy");
}

void BuildPolicySplash() {
    CreateAdsManager();

    auto* canvas = Make("SplashCanvas");
    canvas->AddComponent<engine::Canvas>();
    Make("SplashImage", canvas)->AddComponent<engine::Image>()->SetSprite("Splash");
    auto* bar = Make("LoadingBar", canvas)->AddComponent<engine::Image>();
    bar->SetSprite("LoadingBar");
    // Starts empty; the same image is handed to DemoLoading below.
    bar->SetFillAmount(0.0f);

    // Made before the splash manager, which needs the pointer for its callback.
    auto* loading = Make("DemoLoading")->AddComponent<game::DemoLoading>();
    loading->LoadingBar = bar;
    loading->Scenename = kMainMenuScene;

    auto* splash = Make("SplashManager")->AddComponent<game::SplashManager>();
    splash->Callback = loading;
    // This must be the name the panel is registered under in RegisterPolicySplashScene.
    splash->resourcePath = kPolicyPanelTemplate;

    Make("AvoidAppOpen")->AddComponent<game::AvoidAppOpen>();

    // Notifications and the rate prompt act at start and whenever the game goes to the background.
    auto* engagement = Make("Engagement");
    auto* notifications = engagement->AddComponent<game::SarvikLocalNotification>();
    notifications->testMode = false;  // the shipped game calls back after a day
    engagement->AddComponent<game::RateAppPrompt>();
    // Keeps the object, and so both components on it, alive when the main menu replaces this
    // scene.
    engine::Object::DontDestroyOnLoad(engagement);
}

}  // namespace

// Only binds names to builders: neither the panel nor the scene is built here. It has to run
// before the splash scene is loaded by name.
void RegisterPolicySplashScene() {
    engine::Resources::Register(kPolicyPanelTemplate, BuildPolicyPanel);
    engine::SceneManager::RegisterScene(kPolicySplashScene, BuildPolicySplash);
}

}  // namespace content
