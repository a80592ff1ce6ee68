#include "content/MainMenuScene.h"

#include <array>
#include <string>

#include "content/MenuStarter.h"
#include "content/SceneBuild.h"
#include "flow/DailyRewardScript.h"
#include "flow/coinsmanger.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using engine::GameObject;

constexpr std::array<int, 7> kDayCoins{100, 200, 300, 400, 500, 750, 1000};

void BuildDailyReward(GameObject* canvas) {
    auto* daily = Make("DailyRewardScript")->AddComponent<game::DailyRewardScript>();
    daily->ToCollectSprite = engine::Color{1.0f, 0.84f, 0.0f, 1.0f};
    daily->CollectedSprite = engine::Color{0.3f, 0.8f, 0.3f, 1.0f};

    auto* holder = Make("MainDailyRewardHolder", canvas, false);
    daily->MainDailyRewardHolder = holder->transform();
    for (int i = 0; i < static_cast<int>(kDayCoins.size()); ++i) {
        const std::string day = "Day" + std::to_string(i + 1);
        auto* dayObject = Make(day, holder);
        daily->rewards.emplace_back(dayObject->AddComponent<engine::Image>());

        game::DailyRewardHandler handler;
        handler.BgHolder = Make(day + "Bg", dayObject)->AddComponent<engine::Image>();
        auto* claim = Make(day + "Claim", dayObject, false)->AddComponent<engine::Button>();
        engine::Ref<game::DailyRewardScript> script = daily;
        claim->onClick().AddPersistentListener(daily, "CollectDailyReward", [script, i] {
            if (script)
                script->CollectDailyReward(i);
        });
        handler.Holder = claim;
        handler.CoinValue = kDayCoins[static_cast<std::size_t>(i)];
        Make(day + "Coins", dayObject)
            ->AddComponent<engine::Text>()
            ->SetText(std::to_string(handler.CoinValue));
        daily->DRewardOBj.push_back(handler);
    }
}

void BuildMainMenu() {
    auto* canvas = Make("MenuCanvas");
    canvas->AddComponent<engine::Canvas>();

    auto* wallet = Make("coinsmanger")->AddComponent<game::coinsmanger>();
    wallet->coin = Make("coin", canvas)->AddComponent<engine::Text>();
    wallet->NotEnoughCoinsToast = Make("NotEnoughCoinsToast", canvas, false);
    Make("watchad", canvas)
        ->AddComponent<engine::Button>()
        ->onClick()
        .AddPersistentListener(wallet, "watchad");

    auto* starter = Make("MenuStarter")->AddComponent<MenuStarter>();
    Make("PlayButton", canvas)
        ->AddComponent<engine::Button>()
        ->onClick()
        .AddPersistentListener(starter, "StartGame");

    BuildDailyReward(canvas);
}

}  // namespace

void RegisterMainMenuScene() {
    engine::SceneManager::RegisterScene(kMainMenuScene, BuildMainMenu);
}

}  // namespace content
