#pragma once

#include "platform/engine/Engine.h"

namespace kits {

/// The traffic package's car spawner: traffic is spawned around its transform, which the game
/// keeps centred on the player. (Cars, slots and the worker thread arrive with the traffic system.)
class TrafficSpawner : public engine::MonoBehaviour {};

}  // namespace kits
