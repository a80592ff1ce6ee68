#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

/// Template names of the dealers' missions.
struct DealerTemplateNames {
    static constexpr const char* kGunman = "DealerGunman";
    static constexpr const char* kTargetCar = "DealerTargetCar";
    static constexpr const char* kParkPoint = "DealerParkPoint";
    static constexpr const char* kCapturePoint = "DealerCapturePoint";
};

/// Registers the dealers' templates: the gunman, the target car, the park point and the capture
/// point.
void RegisterDealersContent();

/// The three dealers at the city's corners beyond the ring road, with their radar markers, their
/// hub and one mission level each (a squad north-east, a car to steal and park north-west,
/// capture points to drive through south-east, with a car parked there for it), the briefing
/// camera on the controller's `objectCamera` and the skip button hidden until a briefing shows it.
void BuildOpenWorldDealers(game::MGameController& gc, engine::GameObject* world);

}  // namespace content
