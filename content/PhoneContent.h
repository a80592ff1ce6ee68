#pragma once

namespace game {
class MGameController;
}

namespace content {

/// The vehicles the phone delivers: 23 cars, 5 helicopters, 7 motorbikes and a jetpack, each a
/// template named "PhoneCar1" to "PhoneCar23", "PhoneHeli1" to "PhoneHeli5", "PhoneBike1" to
/// "PhoneBike7" and "PhoneJetPack", built by the game's own vehicle builders.
void RegisterPhoneTemplates();

/// The phone panel with its apps, its dial pad and its screens, the HUD button that opens it, and
/// the interval offer panel. Runs after the player vehicles are built (the phone moves their tank).
void BuildOpenWorldPhone(game::MGameController& gc);

}  // namespace content
