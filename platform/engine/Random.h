#pragma once

#include <cstdint>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {

/// The game's one random source: global and seedable, deterministic for a seed.
class Random {
public:
    static void InitState(std::uint32_t seed);
    /// Back to the state a process starts in, so an unseeded run plays as in a fresh process.
    static void ResetState();
    /// Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// Float in [min, max] (both ends included).
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
};

}  // namespace engine
