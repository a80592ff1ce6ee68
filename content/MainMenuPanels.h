#pragma once

#include <functional>
#include <string>

#include "platform/engine/Fwd.h"
#include "platform/ui/Button.h"

namespace game {
class A_MMainMenu;
class coinsmanger;
}  // namespace game

namespace content {

/// What the main menu's builders share while the scene is put together.
struct MenuBuild {
    game::A_MMainMenu* menu = nullptr;
    game::coinsmanger* wallet = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* canvas = nullptr;         // the menu's screens
    engine::GameObject* overlayCanvas = nullptr;  // settings and the quit dialog, drawn above
    engine::GameObject* storeCanvas = nullptr;    // the coins-for-video panel, drawn above all
    engine::GameObject* mainScreen = nullptr;     // the first screen, once built
};

/// A button under `parent`; with a target, its click is bound to `operation` of the target.
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent,
                           engine::MonoBehaviour* target = nullptr, const std::string& operation = "");
/// Adds a binding of `operation` of `target` to the button's click.
void Bind(engine::Button* button, engine::MonoBehaviour* target, const std::string& operation);
/// Adds a binding that runs `call` while `target` lives, listed as `operation`.
void Bind(engine::Button* button, engine::MonoBehaviour* target, const std::string& operation,
          std::function<void()> call);
/// Adds a binding that shows or hides `object` (listed as "SetActive", as the editor binds it).
void BindShow(engine::Button* button, engine::MonoBehaviour* target, engine::GameObject* object, bool shown);

void BuildCharacterModels(MenuBuild& b);
void BuildCharacterCarousel(MenuBuild& b);
void BuildGunScreen(MenuBuild& b);
void BuildCloseUpScreen(MenuBuild& b);
void BuildModePanel(MenuBuild& b);
void BuildLevelSelect(MenuBuild& b);
void BuildSettingsPanel(MenuBuild& b);
void BuildExitDialog(MenuBuild& b);
void BuildRewardCoinsPanel(MenuBuild& b);
void BuildVideo(MenuBuild& b);

}  // namespace content
