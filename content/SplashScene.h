#pragma once

namespace content {

static constexpr const char* kSplashScene = "Splash";

/// Build index 2: the game's own 5-second splash (without the monetization layer) with its loading bar, tips
/// and pictures.
void RegisterSplashScene();

}  // namespace content
