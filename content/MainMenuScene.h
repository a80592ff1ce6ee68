#pragma once

namespace content {

static constexpr const char* kMainMenuScene = "MainMenu";

/// Build index 1: the main menu with its character carousel, gun screen, mode panel, level
/// select, settings, quit dialog, coin wallet and daily reward.
void RegisterMainMenuScene();

}  // namespace content
