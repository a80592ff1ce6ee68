#pragma once

#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "player_vehicles/CarSpecs.h"

namespace game {

/// On each sellable vehicle: the sale record the showroom reads. A vehicle without one cannot be sold.
class CarInfo : public engine::MonoBehaviour {
public:
    std::shared_ptr<const CarSpecs> carSpecs;
};

}  // namespace game
