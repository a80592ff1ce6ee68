#pragma once

#include <memory>
#include <string>

#include "platform/engine/Runtime.h"
#include "platform/engine/Vector3.h"

namespace game {

/// The game-state record that outlives scenes: the chosen character and the counters of the
/// mission in progress. One plain object, created on first use and kept for the whole run.
class MGameManager {
public:
    /// The one record, created with the defaults below on first access. Main thread only.
    static MGameManager& Instance();

    int stuntCapturePointCount = 0;
    int totalPointsToCapture = 0;
    int SarvikKilledCount = 0;
    int TotalSarvikToKill = 0;
    std::string MissionType;
    int reward = 1000;
    std::string playerName = "Vevur";
    float destroyedForce = 20000.0f;
    engine::Vector3 direction = engine::Vector3::up();

    /// Back to "no mission running"; the character choice, reward and wreck settings stay.
    void ResetMe();

private:
    static inline std::unique_ptr<MGameManager> instance;
    static inline engine::ResetHook resetInstance{[] { instance.reset(); }};
};

}  // namespace game
