/*
 * Creates the shared mission record on first access and, between missions, clears its counters and
 * mission type.
 */
#include "flow/MGameManager.h"

namespace game {

MGameManager& MGameManager::Instance() {
    if (!instance)
        instance = std::make_unique<MGameManager>();
    return *instance;
}

void MGameManager::ResetMe() {
    SarvikKilledCount = 0;
    TotalSarvikToKill = 0;
    stuntCapturePointCount = 0;
    totalPointsToCapture = 0;
    MissionType.clear();
}

}  // namespace game
