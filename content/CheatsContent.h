#pragma once

namespace game {
class MGameController;
}

namespace content {

/// Registers the cheat wheel's jetpack template.
void RegisterCheatsContent();

/// The cheat wheel on the HUD: `CheatsBtn` on the on-foot controls opens the dialog `cheatdialouge`,
/// whose reward wheel `CheatsWheel` (`CheatCarBtn`, `CheatBikeBtn`, `CheatJetPackBtn`,
/// `CheatHeliBtn`, `CheatPowersBtn`, `CheatTankBtn`, `CheatGunsBtn`, `CheatCloseBtn`) pays through
/// rewarded offers, and whose gun wheel `GunsWheel` (`CheatGun0`-`CheatGun2`, `CheatGun4`,
/// `CheatGunVideoBtn`, `CheatGunsBackBtn`) equips a gun. The delivered vehicles are the player's
/// pooled ones; call after the player vehicles are built.
void BuildOpenWorldCheats(game::MGameController& gc);

}  // namespace content
