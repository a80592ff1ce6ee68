/*
 * Assembles the open world scene and registers it, together with the tutorial that is played in
 * it. BuildOpenWorld creates the controller first, then the cameras, pools and HUD that fill its
 * fields, and then hands it to the builders of the other content, which read those fields. That
 * makes the order of the calls part of the design: a builder may rely on what earlier ones left in
 * the controller or under `world`. Sounds and templates are looked up by key during the build, so
 * RegisterOpenWorldScene has to run before either scene is loaded.
 */
#include "content/OpenWorldScene.h"

#include <string>
#include <utility>

#include "content/CheatsContent.h"
#include "content/CutSceneContent.h"
#include "content/DealersContent.h"
#include "content/GolemContent.h"
#include "content/Layers.h"
#include "content/OpenWorldAudio.h"
#include "content/OpenWorldHud.h"
#include "content/OpenWorldOnFoot.h"
#include "content/OpenWorldProps.h"
#include "content/OpenWorldTraffic.h"
#include "content/PetContent.h"
#include "content/PhoneContent.h"
#include "content/PlayerVehicleContent.h"
#include "content/PoliceContent.h"
#include "content/RewardedHeliContent.h"
#include "content/RidesContent.h"
#include "content/SceneBuild.h"
#include "content/ShowroomContent.h"
#include "content/StoryContent.h"
#include "content/Templates.h"
#include "content/TrainingSchoolContent.h"
#include "content/TutorialScene.h"
#include "content/VehicleAddonsContent.h"
#include "content/VehicleContent.h"
#include "flow/A_GameplayPerformance.h"
#include "flow/A_MPooler.h"
#include "flow/Create_LOD_Group.h"
#include "flow/EnableOrDisableLods.h"
#include "flow/EnvironmentEnabler.h"
#include "flow/LayerCull.h"
#include "flow/MGameController.h"
#include "flow/ProcedualAwakening.h"
#include "flow/TrafficInitializer.h"
#include "missions_npc/MTimer.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/AttributeMonitor.h"
#include "platform/kits/BikeFollowCamera.h"
#include "platform/kits/CarFollowCamera.h"
#include "platform/kits/DroneFollowCamera.h"
#include "platform/kits/LODGroup.h"
#include "platform/kits/MinimapRenderer.h"
#include "platform/kits/PerLayerCameraCulling.h"
#include "platform/kits/Terrain.h"
#include "platform/kits/TrafficSpawner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::A_MPooler;
using game::MGameController;

/// A pool: a transform whose children are idle, inactive objects.
Transform* MakePool(const std::string& name, Transform* parent, const std::string& itemName, int count,
                    A_MPooler::PoolName* pooled = nullptr) {
    // Items are numbered from 1, as in "RedRocket (1)". A count of 0 gives an empty pool for other
    // code to fill, and a null `pooled` leaves the items without an A_MPooler.
    auto* pool = Make(name, parent);
    for (int i = 1; i <= count; ++i) {
        auto* item = Make(itemName + " (" + std::to_string(i) + ")", pool, false);
        // Marks the item with the pool it belongs to, since a vehicle or driver in use may no
        // longer be a child of that pool.
        if (pooled)
            item->AddComponent<A_MPooler>()->poolName = *pooled;
    }
    return pool->transform();
}

// The clip is fetched by key right here, so it has to be registered before the scene is built. The
// source stays silent until something plays it.
engine::AudioSource* MakeSource(const std::string& name, Transform* parent, const std::string& clip) {
    auto* source = Make(name, parent)->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(engine::AudioClips::Get(clip));
    return source;
}

/// A view camera with per-layer culling; `rig` is the follow-camera object that carries it.
engine::Camera* MakeViewCamera(const std::string& name, GameObject* rig, MGameController& gc) {
    // The camera is a child of its rig, so switching the rig off also stops its view. Each call
    // appends to cullingCameras, which ends up in the order player, car, bike, drone.
    auto* go = Make(name, rig);
    auto* camera = go->AddComponent<engine::Camera>();
    go->AddComponent<game::LayerCull>();
    gc.cullingCameras.emplace_back(go->AddComponent<kits::PerLayerCameraCulling>());
    return camera;
}

// Sets the scene up for a start on foot: the player's camera rig and controller are active, while
// those for the car, bike and drone wait inactive. Of the four view cameras just one renders at
// first.
void BuildPlayerAndCameras(MGameController& gc, GameObject* world) {
    auto* spawn = Make("playerSpawnPoint", world);
    spawn->transform()->SetPosition({12.0f, 0.5f, -30.0f});
    // A yaw of 90 turns forward from +z to +x, so the player starts facing east.
    spawn->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    gc.playerSpawnPoint = spawn->transform();

    auto* playerCamera = Make("playerCamera", world);
    gc.playerCamera = playerCamera;
    gc.Camera_Player = MakeViewCamera("Camera_Player", playerCamera, gc);
    // The tag goes to the on-foot camera alone, so a lookup of the main camera has one answer
    // among these four.
    gc.Camera_Player->gameObject()->SetTag("MainCamera");

    auto* vkt = Make("vktCamera", world, false);
    gc.vktCamera = vkt->AddComponent<kits::CarFollowCamera>();
    gc.Camera_Car = MakeViewCamera("Camera_Car", vkt, gc);

    auto* bike = Make("bikeCamera", world, false);
    gc.bikeCamera = bike->AddComponent<kits::BikeFollowCamera>();
    gc.Camera_Bike = MakeViewCamera("Camera_Bike", bike, gc);

    auto* drone = Make("droneCamera", world, false);
    gc.droneCamera = drone->AddComponent<kits::DroneFollowCamera>();
    gc.drone_Camera = MakeViewCamera("drone_Camera", drone, gc);

    gc.objectCamera = Make("objectCamera", world, false);
    gc.playerController = Make("playerController", world);
    gc.carController = Make("carController", world, false);
    gc.DroneFullSetup = Make("DroneFullSetup", world, false);

    auto* traffic = Make("trafficSpawner", world);
    gc.trafficSpawner = traffic->AddComponent<kits::TrafficSpawner>();

    auto* terrain = Make("terrain", world);
    // The ground shares the road's layer, so masks that include roads take in the terrain as well.
    terrain->SetLayer(Layers::kRoad);
    gc.terrain = terrain->AddComponent<kits::Terrain>();
    gc.waterObj = Make("waterObj", world);
}

// Makes the idle objects that play reuses instead of creating new ones. Drivers and rocket parts
// are stocked here, while the car, helicopter and jetpack pools begin empty.
void BuildPools(MGameController& gc, GameObject* world) {
    auto* pools = Make("Pools", world)->transform();
    gc.trafficDriverPool = MakePool("trafficDriverPool", pools, "TrafficDriver", 3);
    gc.bikeTrafficDriverPool = MakePool("bikeTrafficDriverPool", pools, "BikeTrafficDriver", 2);
    auto policeDriver = A_MPooler::PoolName::PoliceDriverPool;
    gc.policeDriverPool = MakePool("policeDriverPool", pools, "PoliceDriver", 2, &policeDriver);
    auto playerCar = A_MPooler::PoolName::PlayerCarPool;
    // Filled with vehicles by BuildOpenWorldPlayerVehicles.
    gc.playerCarPool = MakePool("playerCarPool", pools, "PlayerCar", 0, &playerCar);
    auto heli = A_MPooler::PoolName::HeliPool;
    gc.heliPool = MakePool("heliPool", pools, "Helicopter", 0, &heli);
    gc.jetPackCarPool = MakePool("jetPackCarPool", pools, "JetPack", 0);

    // For the rocket, its hit and its muzzle flash the controller gets both a template and a pool
    // of three. The templates must be registered under these names before the scene is built.
    gc.rocketPrefabe = engine::Resources::Load(TemplateNames::kRedRocket);
    gc.redRocketObjectPool = MakePool("redRocketObjectPool", pools, "RedRocket", 3);
    gc.redRocketHitPrefab = engine::Resources::Load(TemplateNames::kRedRocketHit);
    gc.hitPrefabObjectPool = MakePool("hitPrefabObjectPool", pools, "RedRocketHit", 3);
    gc.redRocketMuzzlePrefab = engine::Resources::Load(TemplateNames::kRedRocketMuzzle);
    gc.muzzlePrefabObjectPool = MakePool("muzzlePrefabObjectPool", pools, "RedRocketMuzzle", 3);
    // MakePool produced bare objects; this gives each one its real parts by pairing a pool with
    // its build function. The three functions need the same signature, because a braced list holds
    // elements of one type. The items are still inactive at this point, so nothing flies or plays
    // while they are being built.
    for (auto [pool, build] : {std::pair{gc.redRocketObjectPool.Get(), &BuildRocket},
                               std::pair{gc.hitPrefabObjectPool.Get(), &BuildRocketHit},
                               std::pair{gc.muzzlePrefabObjectPool.Get(), &BuildRocketMuzzle}}) {
        for (int i = 0; i < pool->childCount(); ++i)
            build(*pool->GetChild(i)->gameObject());
    }

    auto* weapons = Make("Weapons", world)->transform();
    gc.hitFXAudioSource = MakeSource("hitFXAudioSource", weapons, "RocketHit");
    gc.firePoint = Make("firePoint", weapons)->transform();
    gc.fireRotation = Make("fireRotation", weapons)->transform();
    gc.orgionalFireRotation = Make("orgionalFireRotation", weapons)->transform();
}

// Creates the canvas and the HUD objects the controller refers to. Most of them begin hidden, and
// later builders reach them through the controller's fields.
void BuildHud(MGameController& gc) {
    auto* hud = Make("HUDCanvas");
    hud->AddComponent<engine::Canvas>();

    // Has to stay a direct child of the canvas: BuildOpenWorld takes this object's parent as the
    // HUD it passes to the on-foot builder.
    auto* controls = Make("playerControls", hud);
    gc.playerControls = controls;
    gc.coin = Make("coin", controls)->AddComponent<engine::Text>();
    Make("EarnCashOnRV", controls)
        ->AddComponent<engine::Button>()
        ->onClick()
        .AddPersistentListener(&gc, "EarnCashOnRV");
    auto* indicator = Make("enemyIdicator", controls, false);
    indicator->AddComponent<engine::Image>()->SetSprite("EnemyIndicator");
    gc.enemyIdicator = engine::RectTransform::Of(indicator);
    gc.boostButton = Make("boostButton", controls, false);
    gc.ActionBtn = Make("ActionBtn", controls, false);
    gc.ActionBtn->AddComponent<engine::Button>();
    gc.radio = Make("radio", controls, false);
    gc.hornAudioSource = MakeSource("hornAudioSource", controls->transform(), "CarHorn1");
    gc.hornClips = {engine::AudioClips::Get("CarHorn1"), engine::AudioClips::Get("CarHorn2")};
    gc.droneControls = Make("droneControls", hud, false);
    gc.sliderDrone = Make("sliderDrone", gc.droneControls, false);

    auto* timer = Make("timer", hud, false);
    timer->AddComponent<game::MTimer>();
    gc.timer = timer->GetComponent<game::MTimer>();
    Make("mission_time_text", timer)->AddComponent<engine::Text>();

    auto* minimap = Make("NewMinimap", hud, false);
    gc.NewMinimap = minimap;
    gc.MiniMapScript = Make("MiniMapScript", minimap)->AddComponent<kits::MinimapRenderer>();
    auto* mapCanvas = Make("mapCanvas", minimap);
    gc.mapCanvas = mapCanvas->AddComponent<engine::Canvas>();
    gc.mapCanvas->SetOverrideSorting(true);
    gc.HealthAttributeManager = Make("HealthAttributeManager", hud)->AddComponent<kits::AttributeMonitor>();

    auto* dialogPanel = Make("dialogPanel", hud, false);
    gc.dialogPanel = dialogPanel;
    gc.dialogText = Make("dialogText", dialogPanel)->AddComponent<engine::Text>();
    gc.skipButton = Make("skipButton", dialogPanel)->AddComponent<engine::Button>();

    auto* blend = Make("blendImage", hud, false)->AddComponent<engine::Image>();
    // Black with alpha 0, so a blend starts out clear and can darken from there.
    blend->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    gc.blendImage = blend;

    // At this stage these are empty, hidden objects whose text and buttons are not made here.
    gc.IntervalPanel = Make("IntervalPanel", hud, false);
    gc.MobilePanel = Make("MobilePanel", hud, false);
    gc.outOfTimeDialog = Make("outOfTimeDialog", hud, false);
    gc.DeadDilogOnHealth = Make("DeadDilogOnHealth", hud, false);
    gc.deadDialog = Make("deadDialog", hud, false);
    gc.missionCompleteDialog = Make("missionCompleteDialog", hud, false);
    gc.bustedObj = Make("bustedObj", hud, false);
    gc.NotEnoughCoinsToast = Make("NotEnoughCoinsToast", hud, false);
    gc.MoneyEffect = Make("MoneyEffect", hud, false);
    // A template and not an object on this canvas, so it appears only through copies.
    gc.screenIndicator = engine::Resources::Load(TemplateNames::kScreenIndicator);
}

/// The objects that bring the city up in stages after the load, and the rendering-cost tuners.
game::TrafficInitializer* BuildStaging(MGameController& gc) {
    // The enabler is outside the environment it switches on. The Environment root starts inactive,
    // and a component beneath it couldn't run to activate its own parent.
    auto* enabler = Make("EnvironmentEnabler")->AddComponent<game::EnvironmentEnabler>();
    auto* environment = MakeRoot("Environment", false);
    enabler->Environment = environment;
    enabler->SceneStartLoading = MakeRoot("SceneStartLoading", false);

    auto* city = Make("CityBlocks", environment);
    // Being inside Environment, this component sleeps along with the blocks until the enabler
    // brings them up.
    city->AddComponent<game::ProcedualAwakening>();
    for (int i = 1; i <= 3; ++i) {
        auto* block = Make("CityBlock (" + std::to_string(i) + ")", city);
        // Blocks, props and trees get separate layers, so per-layer culling can treat small things
        // differently from buildings.
        block->SetLayer(Layers::kBuildingHouses);
        auto* prop = Make("StreetProp (" + std::to_string(i) + ")", block);
        prop->SetLayer(Layers::kSmallProps);
        prop->AddComponent<game::Create_LOD_Group>();
    }
    auto* trees = Make("Trees", environment);
    trees->AddComponent<game::EnableOrDisableLods>()->IsActive = true;
    for (int i = 1; i <= 2; ++i) {
        auto* tree = Make("Tree (" + std::to_string(i) + ")", trees);
        tree->SetLayer(Layers::kFoliage);
        tree->AddComponent<kits::LODGroup>();
    }

    auto* traffic = Make("TrafficInitializer")->AddComponent<game::TrafficInitializer>();
    // Both roots start inactive, so what is put under them stays asleep until they are switched
    // on. The initializer is returned because BuildOpenWorldTraffic needs it.
    traffic->Plenx_Prefab = MakeRoot("Plenx_Prefab", false);
    traffic->Plenx_Pedestrain = MakeRoot("Plenx_Pedestrain", false);

    auto* performance = Make("A_GameplayPerformance")->AddComponent<game::A_GameplayPerformance>();
    // Copies the four view cameras out of the controller, so this must come after
    // BuildPlayerAndCameras; before it the fields would still be unset.
    performance->allCamera = {gc.Camera_Player, gc.Camera_Car, gc.Camera_Bike, gc.drone_Camera};
    return traffic;
}

// Builds the whole world in one pass. The controller is created before everything else, as nearly
// all the builders take it by reference.
void BuildOpenWorld() {
    auto* controllerObject = Make("MGameController");
    auto* gc = controllerObject->AddComponent<MGameController>();
    auto* world = Make("World");
    BuildPlayerAndCameras(*gc, world);
    BuildPools(*gc, world);
    BuildHud(*gc);
    // Kept for the traffic builder further down, which gets the initializer as a parameter and not
    // through the controller.
    game::TrafficInitializer* staging = BuildStaging(*gc);
    BuildOpenWorldAudio(*gc);
    BuildOpenWorldHud(*gc);
    // The canvas has no field in the controller, so it is found as the parent of playerControls.
    // The HUD pieces come before this call because the stamina code searches the canvas for its
    // dialog.
    BuildOpenWorldOnFoot(*gc, world, gc->playerControls->transform()->parent()->gameObject());
    BuildOpenWorldPickups(*gc);
    BuildOpenWorldTraffic(*gc, world, *staging);
    BuildOpenWorldVehicles(*gc, world);
    // Fills playerCarPool, which BuildPools left empty, so builders that want a car from the pool
    // belong after this line.
    BuildOpenWorldPlayerVehicles(*gc, world);
    BuildOpenWorldVehicleAddons(*gc, world);
    BuildOpenWorldRewardedHeli(*gc, world);
    BuildOpenWorldPhone(*gc);
    BuildOpenWorldCheats(*gc);
    BuildOpenWorldRides(*gc, world);
    BuildOpenWorldPolice(*gc, world);
    BuildOpenWorldStory(*gc, world);
    BuildOpenWorldTrainingSchool(*gc, world);
    BuildOpenWorldDealers(*gc, world);
    // Takes only `world` and finds the pond in it by name, so it has to follow
    // BuildOpenWorldOnFoot.
    BuildOpenWorldProps(world);
    BuildOpenWorldGolem(world);
    BuildOpenWorldPet(*gc, world);
    BuildOpenWorldCutScenes(*gc);
    BuildOpenWorldShowroom(*gc, world);
}

}  // namespace

// Call it once at startup, before a scene is loaded. The scenes are registered as functions, so
// nothing is built here, and the clips and templates are known by the time one of those functions
// runs.
void RegisterOpenWorldScene() {
    engine::AudioClips::Register("CarHorn1", 0.8f);
    engine::AudioClips::Register("CarHorn2", 1.1f);
    engine::AudioClips::Register("RocketHit", 1.5f);
    RegisterOpenWorldAudio();
    RegisterOpenWorldHud();
    RegisterOnFootContent();
    RegisterPhoneTemplates();
    RegisterRewardedHeliContent();
    RegisterCheatsContent();
    RegisterVehicleAddonsContent();
    RegisterDealersContent();
    RegisterCutSceneContent();
    RegisterShowroomContent();
    engine::SceneManager::RegisterScene(kOpenWorldScene, BuildOpenWorld);
    // The tutorial is the full open world with an overlay built on top, so a change to
    // BuildOpenWorld shows up in both scenes. The overlay comes second, when the world is
    // complete.
    engine::SceneManager::RegisterScene(kTutorialScene, [] {
        BuildOpenWorld();
        BuildTutorialOverlay();
    });
}

}  // namespace content
