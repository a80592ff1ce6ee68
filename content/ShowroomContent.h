#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

/// The vehicle models the showroom buys, each with its sale record.
enum class SaleModel { CityCar, SportsCar, Motorbike, Sedan, Hatchback, Van, TrafficBike };

/// Makes `root` sellable: its CarInfo with the sale record of `model`.
void AddCarInfo(engine::GameObject& root, SaleModel model);

/// Registers the characters' showroom models ("Vevur_showroom", "VoriRuze_showroom").
void RegisterShowroomContent();

/// The showroom south-east of the spawn point: an open hall with three garage slots, the parking
/// spot in front of it ("ParkingSpot"), its camera, the cut-scene and the panels of the sale
/// (`SellBtn`, `DeclineBtn`, `ContinueBtn`), the message for what it does not buy and the screen fader.
void BuildOpenWorldShowroom(game::MGameController& gc, engine::GameObject* world);

}  // namespace content
