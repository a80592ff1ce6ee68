#pragma once

#include "platform/engine/Engine.h"

namespace game {

/// The wanted level: stars, escape circle and police cars. Its object stays inactive until the
/// first wanted level. (Spawning and escape come with the police; for now it holds the stars.)
class A_MPoliceController : public engine::MonoBehaviour {
public:
    /// Stars of the current wanted level, 0 to 5.
    int activeStar = 0;

    /// Sets the wanted level's stars (1 to 5).
    void UpdateStars(int str) { activeStar = str; }
};

}  // namespace game
