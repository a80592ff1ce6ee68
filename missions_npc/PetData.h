#pragma once

#include <string>

#include "platform/engine/Prefab.h"

namespace game {

/// One entry of the pet roster, as the menu scene lists it.
struct PetData {
    /// The pet's identifier: part of its preference keys and analytics events, and its name in the shop.
    std::string id;
    /// The model the shop shows.
    engine::Prefab prefab;
    /// Price in coins.
    int price = 0;
    /// Rewarded videos that unlock it.
    int rvNeeded = 1;
    /// Filled from the preference store when the roster loads.
    bool unlocked = false;
};

}  // namespace game
