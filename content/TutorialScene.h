#pragma once

namespace content {

static constexpr const char* kTutorialScene = "Tutorial";

/// The tutorial's overlay on the city: a welcome panel whose start button walks the player
/// through five control hints one by one, a skip button, and the end dialog with the button that
/// starts the game in the open world. The scene "Tutorial" is the open world with this on top.
void BuildTutorialOverlay();

}  // namespace content
