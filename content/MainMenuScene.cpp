/*
 * Assembles the main menu scene. BuildMainMenu creates the camera, the menu component, three
 * canvases and the wallet, collects them in one MenuBuild and passes that to the builders in turn.
 * The order matters: a builder reads pointers that earlier steps stored, and a binding captures
 * the panel it opens at the moment it is made. The daily reward stands apart and needs just the
 * menu canvas.
 */
#include "content/MainMenuScene.h"

#include <array>
#include <string>

#include "content/MainMenuPanels.h"
#include "content/PetContent.h"
#include "content/SceneBuild.h"
#include "flow/A_MMainMenu.h"
#include "flow/DailyRewardScript.h"
#include "flow/coinsmanger.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UI.h"

namespace content {

namespace {

using engine::GameObject;

// The length of this array sets how many days are built: index 0 becomes Day1 with 100 coins,
// index 6 becomes Day7 with 1000.
constexpr std::array<int, 7> kDayCoins{100, 200, 300, 400, 500, 750, 1000};

void BuildDailyReward(GameObject* canvas) {
    auto* daily = Make("DailyRewardScript")->AddComponent<game::DailyRewardScript>();
    daily->ToCollectSprite = engine::Color{1.0f, 0.84f, 0.0f, 1.0f};
    daily->CollectedSprite = engine::Color{0.3f, 0.8f, 0.3f, 1.0f};

    // The holder starts hidden while the script sits on an object of its own, so the script's
    // object is active even when the rewards are not shown.
    auto* holder = Make("MainDailyRewardHolder", canvas, false);
    daily->MainDailyRewardHolder = holder->transform();
    for (int i = 0; i < static_cast<int>(kDayCoins.size()); ++i) {
        const std::string day = "Day" + std::to_string(i + 1);
        auto* dayObject = Make(day, holder);
        // Filled once per pass, as DRewardOBj is below, so the same index means the same day in
        // both lists.
        daily->rewards.emplace_back(dayObject->AddComponent<engine::Image>());

        game::DailyRewardHandler handler;
        handler.BgHolder = Make(day + "Bg", dayObject)->AddComponent<engine::Image>();
        // Each claim button starts hidden, though its day's background and coin text are active
        // within the holder.
        auto* claim = Make(day + "Claim", dayObject, false)->AddComponent<engine::Button>();
        engine::Ref<game::DailyRewardScript> script = daily;
        // The day travels as the captured zero-based index, so a click on Day3Claim calls
        // CollectDailyReward(2).
        claim->onClick().AddPersistentListener(daily, "CollectDailyReward", [script, i] {
            if (script)
                script->CollectDailyReward(i);
        });
        handler.Holder = claim;
        handler.CoinValue = kDayCoins[static_cast<std::size_t>(i)];
        Make(day + "Coins", dayObject)
            ->AddComponent<engine::Text>()
            ->SetText(std::to_string(handler.CoinValue));
        // The handler is copied into the list, so its fields must be filled in before this line.
        daily->DRewardOBj.push_back(handler);
    }
}

/// The first screen: play at once, or choose a character, settings, links and the quit dialog.
void BuildMainScreen(MenuBuild& b) {
    auto* screen = Make("MainScreen", b.canvas);
    // Stored for the builders that run after this one; until here b.mainScreen is null.
    b.mainScreen = screen;
    auto* menu = b.menu;

    auto* play = MakeButton("PlayButton", screen, menu, "StartGame");
    Bind(play, menu, "DontShowAPPOpen");

    auto* characters = MakeButton("CharactersButton", screen, menu, "NextButtonAudio");
    // The screen hides itself here, and EnableCharacterSelection is bound next to bring up what
    // follows.
    BindShow(characters, menu, screen, false);
    Bind(characters, menu, "EnableCharacterSelection");

    auto* settings = MakeButton("SettingsButton", screen, menu, "PanelOpenAudio");
    // The panel pointer is read now, not at the click. If BuildSettingsPanel had not run yet, a
    // null would be captured and the button would open nothing; the same holds for the quit dialog
    // and the coin panel below.
    BindShow(settings, menu, menu->settingsPanel, true);
    Bind(settings, menu, "ShowAd");

    auto* exit = MakeButton("ExitButton", screen);
    BindShow(exit, menu, menu->ExitDialog, true);
    Bind(exit, menu, "ShowExtraAd");

    MakeButton("RateUsButton", screen, menu, "RateUS");
    MakeButton("MoreAppsButton", screen, menu, "MoreApps");
    MakeButton("PrivacyPolicyButton", screen, menu, "PrivacyPolicy");

    auto* coins = MakeButton("CoinsButton", screen, menu, "OnCoinsAdd");
    BindShow(coins, menu, menu->RewardCoinsPanel, true);

    // The 3D models shown inside the canvas, hidden while an overlay covers them.
    menu->MeshesInCanvas = {Make("MenuCarModel", screen), Make("MenuBikeModel", screen)};
}

void BuildMainMenu() {
    MenuBuild b;
    b.camera = Make("MenuCamera");
    b.camera->SetTag("MainCamera");
    b.camera->AddComponent<engine::Camera>();

    auto* menuObject = Make("A_MMainMenu");
    b.menu = menuObject->AddComponent<game::A_MMainMenu>();
    auto* menu = b.menu;
    menu->audioSource = menuObject->AddComponent<engine::AudioSource>();
    menu->nextButton = engine::AudioClip("MenuNext", 0.3f);
    menu->backButton = engine::AudioClip("MenuBack", 0.3f);
    menu->panelOpen = engine::AudioClip("MenuPanelOpen", 0.4f);
    menu->tweentime = 0.5f;
    menu->rateUsUrl = "market://details?id=com.studio.openworld";
    menu->moreAppsUrl = "market://search?q=pub:Studio";

    // Runs before the canvases exist, so this builder must not rely on b.canvas, b.overlayCanvas
    // or b.storeCanvas.
    BuildCharacterModels(b);

    b.canvas = Make("MenuCanvas");
    b.canvas->AddComponent<engine::Canvas>();
    b.overlayCanvas = Make("OverlayCanvas");
    b.overlayCanvas->AddComponent<engine::Canvas>()->SetSortingOrder(5);
    b.storeCanvas = Make("StoreCanvas");
    b.storeCanvas->AddComponent<engine::Canvas>()->SetSortingOrder(10);

    auto* wallet = Make("coinsmanger")->AddComponent<game::coinsmanger>();
    wallet->coin = Make("coin", b.canvas)->AddComponent<engine::Text>();
    auto* toast = Make("NotEnoughCoinsToast", b.canvas, false);
    wallet->NotEnoughCoinsToast = toast;
    // A failed payment (the pet shop's) says so; the toast goes with its button.
    Make("NotEnoughCoinsText", toast)->AddComponent<engine::Text>()->SetText("Not enough coins");
    // The button is made without a target, so hiding the toast is its one binding.
    BindShow(MakeButton("NotEnoughCoinsOkBtn", toast), wallet, toast, false);
    MakeButton("watchad", b.canvas, wallet, "watchad");
    // Must come before BuildRewardCoinsPanel, whose video button is bound to the wallet.
    b.wallet = wallet;

    // Overlays first, so the screens can open them; their canvases draw above the screens.
    BuildSettingsPanel(b);
    BuildExitDialog(b);
    BuildRewardCoinsPanel(b);
    // Sets b.mainScreen, so it stays ahead of the builders below that may need the first screen.
    BuildMainScreen(b);
    BuildMenuPetShop(b);
    BuildCharacterCarousel(b);
    BuildGunScreen(b);
    BuildCloseUpScreen(b);
    BuildModePanel(b);
    BuildLevelSelect(b);
    BuildVideo(b);
    BuildDailyReward(b.canvas);
}

}  // namespace

void RegisterMainMenuScene() {
    // BuildMainMenu is local to this file, so other code reaches it through the scene name
    // registered here.
    engine::SceneManager::RegisterScene(kMainMenuScene, BuildMainMenu);
}

}  // namespace content
