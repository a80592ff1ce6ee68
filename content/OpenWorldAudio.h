#pragma once

namespace game {
class MGameController;
}

namespace content {

/// Registers the open world's sound effects, gameplay music and radio songs.
void RegisterOpenWorldAudio();
/// The sound-effect manager with its sources, the gameplay music and the car radio panel (on the
/// controller's `radio` object, with its buttons).
void BuildOpenWorldAudio(game::MGameController& gc);

}  // namespace content
