#pragma once

namespace game {
class MGameController;
}

namespace content {

/// Registers the HUD's sounds (the countdown's beep).
void RegisterOpenWorldHud();
/// The HUD pieces on the open world's canvas: the countdown's text and beep, the pause button and
/// the four dialogs with their buttons, the mission-passed banner, the message box, the first-run
/// hint and the radar minimap. Runs after the controller's HUD and audio are built.
void BuildOpenWorldHud(game::MGameController& gc);
/// Cash pick-ups in the streets, each shown on the radar.
void BuildOpenWorldPickups(game::MGameController& gc);

}  // namespace content
