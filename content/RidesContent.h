#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

/// The fairground at the east edge of the city (a train on its rail loop, the roller coaster and
/// the ferris wheel, each with its entrance, start and stop buttons, camera and panel) and the
/// flying horse that stands south of the garage, with their HUD pieces: `TrainStartButton`,
/// `TrainStopButton`, `RollerCoasterStartButton`, `FerresWheelStartButton`,
/// `FerresWheelStopButton`, the slider `WheelSlider`, `MountBtn`, `DismountBtn` and the horse's
/// climb slider `PegasusClimbSlider`. Runs after the phone is built: it gives the phone its ride
/// stations and the horse.
void BuildOpenWorldRides(game::MGameController& gc, engine::GameObject* world);

}  // namespace content
