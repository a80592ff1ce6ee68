#pragma once

#include <functional>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"

namespace kits {

/// The world package's kill height: every `checkInterval` seconds of game time, anything that
/// fell below `height` is put back. A character with a Respawner respawns; any other rigid body
/// is handed to `onFell` (the game returns vehicles to their pools), or switched off when no hook
/// is set. A body that belongs to a respawned character (the car it sat in) is checked on its
/// own. Main thread only.
class KillHeight : public engine::MonoBehaviour {
public:
    /// World y (metres) below which things count as fallen out of the world.
    float height = -20.0f;
    float checkInterval = 0.25f;
    /// Told of each fallen body's object; may switch it off, move or destroy it.
    std::function<void(engine::GameObject& fallen)> onFell;

    void Update() override;
    /// Runs one check now; returns how many things were put back.
    int CheckNow();

private:
    float sinceCheck_ = 0.0f;
};

}  // namespace kits
