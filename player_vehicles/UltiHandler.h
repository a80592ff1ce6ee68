#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// The power rig's animation events, handed to the scene controller. Main thread only.
class UltiHandler : public engine::MonoBehaviour {
public:
    UltiHandler();

    void UltiStartEffect();
    void UltiEndEffect();
    void SpawnLeftHandFireBall();
    void SpawnRightHandFireBall();
    void SpawnBigBang();
};

}  // namespace game
