#include "content/Content.h"
#include "content/PlayerVehicleContent.h"

#include "content/Layers.h"
#include "content/MainMenuScene.h"
#include "content/OpenWorldScene.h"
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
    RegisterSplashScene();
    RegisterMainMenuScene();
    RegisterOpenWorldScene();
    engine::SceneManager::AddBeforeFirstSceneLoad(&game::QualityByRAM::ApplyQualitySettingsByRAM);
}

}  // namespace content
