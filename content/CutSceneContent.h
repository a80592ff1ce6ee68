#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

/// Registers the opening's sound (the whoosh as the black panel comes up).
void RegisterCutSceneContent();
/// The open world's opening: the black panel, the opening cut-scene (a shot over the city, a
/// rooftop shot, a character flying in and landing at the spawn point, typed subtitles, a skip
/// button) and its manager, which hides the player's camera and the HUD while it plays. Then
/// subtitles on every story level's cut-scene and the briefing file's text typed as it opens.
/// Runs after the story is built.
void BuildOpenWorldCutScenes(game::MGameController& gc);

}  // namespace content
