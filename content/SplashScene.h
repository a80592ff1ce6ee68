#pragma once

namespace content {

static constexpr const char* kSplashScene = "Splash";

/// Build index 0: the game's own 5-second splash with its loading bar, tips and pictures.
void RegisterSplashScene();

}  // namespace content
