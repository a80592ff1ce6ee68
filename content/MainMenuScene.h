#pragma once

namespace content {

static constexpr const char* kMainMenuScene = "MainMenu";

/// Build index 1: the menu wallet, the daily reward and the start button.
void RegisterMainMenuScene();

}  // namespace content
