#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Keeps the golem's body on the ground: after every frame's updates a ray straight down from
/// `raycastHeight` above it finds the ground among `groundMask`, and the body stands `stickOffset`
/// above the hit (tilted to the slope with `alignToSlope`). Where there is no ground below, it
/// stays where it is. Main thread only.
class GolemGroundFollower : public engine::MonoBehaviour {
public:
    int groundMask = 0;
    float raycastHeight = 50.0f;
    float stickOffset = 0.1f;
    bool alignToSlope = false;

    void LateUpdate() override;
};

}  // namespace game
