#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

/// The rewarded helicopter's templates: machine-gun round, missile and blast.
struct RewardedHeliTemplates {
    static constexpr const char* kBullet = "HeliBullet";
    static constexpr const char* kMissile = "HeliMissile";
    static constexpr const char* kBlast = "HeliMissileBlast";
    static constexpr const char* kExplosion = "HeliExplosion";
};

/// Registers the templates above and the helicopter's engine sounds.
void RegisterRewardedHeliContent();

/// The rewarded helicopter in the open beside the spawn point, with its trigger, its system
/// manager, its cameras and its flying controls on the HUD (the buttons `GetInHeliBtn`,
/// `GetOutHeliBtn`, `HeliFireBtn`, `HeliMissileBtn` and the climb slider `HeliClimbSlider`).
void BuildOpenWorldRewardedHeli(game::MGameController& gc, engine::GameObject* world);

}  // namespace content
