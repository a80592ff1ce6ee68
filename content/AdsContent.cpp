/*
 * Describes the ads layer as two resource templates and puts a live copy of the main one into the
 * scene. Registration hands the two builder functions to the resource table under their names, and
 * CreateAdsManager loads the main template by name and instantiates it. The static
 * AdsManager::Instance is the shared state: while it is set, creation returns it and builds
 * nothing. InstallAdsManager goes one step further and queues the facade's Initialize for a later
 * pump.
 */
#include "content/AdsContent.h"

#include "content/SceneBuild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdNetworkAdmob.h"
#include "services/AdNetworkAppLovin.h"
#include "services/AdNotAvailableToast.h"
#include "services/AdmobConsentController.h"
#include "services/AdsManager.h"
#include "services/InternetPanelManager.h"
#include "services/MethodInvoker.h"
#include "services/NoInternetPanel.h"

namespace content {

namespace {

using engine::GameObject;

// Above every game canvas: the layer's panels cover dialogs and HUD.
constexpr int kAdsCanvasOrder = 100;
// Higher than kAdsCanvasOrder, so the offline panel also covers the toast.
constexpr int kInternetPanelOrder = 200;

// The facade and its helpers are components of the root itself, which is where CreateAdsManager
// looks for the facade on the copy.
void BuildAdsManager(GameObject& root) {
    auto* ads = root.AddComponent<game::AdsManager>();
    ads->PrivacyPolicy = "https://openworld.example/privacy-policy";
    // The scene's ad units; the fake networks answer for any id (scripted per unit).
    ads->BannerID = AdUnits::kAdmobBanner;
    ads->MrecID = AdUnits::kAdmobMrec;
    ads->InterstitialID = AdUnits::kAdmobInterstitial;
    ads->RewardedID = AdUnits::kAdmobRewarded;
    ads->AppOpenID = AdUnits::kAdmobAppOpen;
    ads->AppOpenID_IAD = AdUnits::kAdmobAppOpenIAD;
    ads->MaxBanner = AdUnits::kMaxBanner;
    ads->MaxMrec = AdUnits::kMaxMrec;
    ads->MaxInterstitial = AdUnits::kMaxInterstitial;
    ads->MaxRewarded = AdUnits::kMaxRewarded;
    ads->MaxAppopen = AdUnits::kMaxAppOpen;
    ads->Admob = root.AddComponent<game::AdNetworkAdmob>();
    ads->Applovin = root.AddComponent<game::AdNetworkAppLovin>();

    auto* panelManager = root.AddComponent<game::InternetPanelManager>();
    panelManager->Visibility = game::InternetPanelManager::PopupStatus::OnUpdateLoop;
    // The panel is referred to by template name and not by pointer, so that name must be
    // registered as well. This is why CreateAdsManager checks for both templates.
    panelManager->resourcePath = AdsTemplateNames::kInternetPanel;
    ads->InternetPanel = panelManager;
    ads->AdmobConsent = root.AddComponent<game::AdmobConsentController>();

    auto* canvas = Make("AdsCanvas", root.transform());
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(kAdsCanvasOrder);
    // Built inactive, so the message stays hidden until something activates the object. The facade
    // gets a pointer to it below.
    auto* toast = Make("AdNotAvailableToast", canvas, false);
    toast->AddComponent<engine::Image>()->SetSprite("ToastBackground");
    toast->AddComponent<game::AdNotAvailableToast>();
    Make("AdNotAvailableText", toast)
        ->AddComponent<engine::Text>()
        ->SetText("Ad not available, try again later");
    ads->AdNotAvailableToast = toast;
}

void BuildInternetPanel(GameObject& root) {
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kInternetPanelOrder);
    auto* panel = root.AddComponent<game::NoInternetPanel>();
    Make("Background", root.transform())->AddComponent<engine::Image>()->SetSprite("PanelBackground");
    Make("NoInternetText", root.transform())
        ->AddComponent<engine::Text>()
        ->SetText("No Internet Connection!");
    auto* retry = Make("RetryBtn", root.transform());
    retry->AddComponent<engine::Image>()->SetSprite("RetryButton");
    // The listener is given by method name, so the string has to follow any rename of that method.
    retry->AddComponent<engine::Button>()->onClick().AddPersistentListener(panel, "Panel_RetryBtn");
    Make("RetryText", retry)->AddComponent<engine::Text>()->SetText("Retry");
}

}  // namespace

void RegisterAdsTemplates() {
    engine::Resources::Register(AdsTemplateNames::kAdsManager, BuildAdsManager);
    engine::Resources::Register(AdsTemplateNames::kInternetPanel, BuildInternetPanel);
}

game::AdsManager* CreateAdsManager() {
    if (game::AdsManager::Instance)
        return game::AdsManager::Instance;
    // One missing template is enough to register both again, since the facade's panel controller
    // depends on the second one.
    if (!engine::Resources::Load(AdsTemplateNames::kAdsManager) ||
        !engine::Resources::Load(AdsTemplateNames::kInternetPanel)) {
        RegisterAdsTemplates();
    }
    GameObject* go = engine::Object::Instantiate(engine::Resources::Load(AdsTemplateNames::kAdsManager));
    if (!go)
        return nullptr;
    // Gives the copy the plain template name in place of the one it got from Instantiate.
    go->SetName(AdsTemplateNames::kAdsManager);
    return go->GetComponent<game::AdsManager>();
}

game::AdsManager* InstallAdsManager() {
    game::AdsManager* ads = CreateAdsManager();
    // On the first pump the facade has woken (also when created inside a scene builder).
    game::MethodInvoker::InvokeDelayed(
        [] {
            // Looks the facade up when the call runs instead of capturing the pointer, because the
            // one returned below may be gone or replaced by then. With no facade the call does
            // nothing.
            if (game::AdsManager::Instance)
                game::AdsManager::Instance->Initialize();
        },
        0.0f, true);
    // Can be null when the template could not be instantiated; the delayed call is queued even
    // then.
    return ads;
}

}  // namespace content
