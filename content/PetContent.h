#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

struct MenuBuild;

/// The pets: the roster's ids in index order, their model templates and their balls.
struct PetTemplates {
    static constexpr int kCount = 4;
    static constexpr const char* kIds[kCount] = {"Beagle", "Kitty", "Husky", "Panda"};
    static constexpr const char* kModels[kCount] = {"PetBeagle", "PetKitty", "PetHusky", "PetPanda"};
    static constexpr const char* kTennisBall = "TennisBall";
    static constexpr const char* kYarnBall = "YarnBall";
};

/// Registers the pet models (each with its mouth point and an animator) and the balls (rigid
/// bodies that roll), and the whistle's sound.
void RegisterPetContent();

/// The roster (`PetManager`) and the pet shop (`PetShop`, opened by `PetsButton` on the main
/// screen): `prevButton`, `nextButton`, `actionButton` with its label `actionButtonText` and coin
/// icon `MoneyIcon`, `rvButton` with `rvCountText`, `nameText`, and `PetShopBackButton`.
void BuildMenuPetShop(MenuBuild& b);

/// The pet beside the player's spawn point (`DogController`) and the HUD's `fetchButton` with its
/// label `AdText`.
void BuildOpenWorldPet(game::MGameController& gc, engine::GameObject* world);

}  // namespace content
