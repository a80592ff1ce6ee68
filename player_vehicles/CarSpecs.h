#pragma once

#include <string>

namespace game {

/// The sale record of one sellable vehicle model, a data asset shared by every vehicle of the model:
/// what the showroom's panel shows and what it pays.
class CarSpecs {
public:
    /// Not read by any operation.
    int carid = 0;
    // Shown on the sale panel as they are.
    std::string Name;
    std::string Power;
    std::string torque;
    std::string brake;
    std::string currentCondition;
    /// Coins paid for the vehicle.
    int Price = 0;
};

}  // namespace game
