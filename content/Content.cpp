#include "content/Content.h"
#include "content/PlayerVehicleContent.h"

#include "content/Layers.h"
#include "content/MainMenuScene.h"
#include "content/OpenWorldScene.h"
#include "content/PoliceContent.h"
#include "content/PolicySplashScene.h"
#include "content/SplashScene.h"
#include "content/Templates.h"
#include "content/VehicleContent.h"
#include "flow/QualityByRAM.h"
#include "platform/engine/SceneManager.h"

namespace content {

void RegisterAll() {
    RegisterLayers();
    RegisterVehicleContent();
    RegisterPlayerVehicleContent();
    RegisterTemplates();
    RegisterPoliceContent();
    // Build order: the privacy-policy splash first; the menu at 1, where the game's own splash goes.
    RegisterPolicySplashScene();
    RegisterMainMenuScene();
    RegisterSplashScene();
    RegisterOpenWorldScene();
    engine::SceneManager::AddBeforeFirstSceneLoad(&game::QualityByRAM::ApplyQualitySettingsByRAM);
}

}  // namespace content
