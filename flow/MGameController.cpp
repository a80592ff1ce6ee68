/*
 * Runs the open-world scene: it spawns the player, tracks the active vehicle, power or skate
 * state, and gives other code one access point, `Instance`. `Awake` sets that pointer before it
 * spawns the player and arms the offer timer; later work arrives through direct calls, coroutines,
 * video callbacks or methods invoked by name. The flags `isPlayerInCar`, `isPlayerOnBike`,
 * `isPlayerFlying`, `isSkate` and `Playerotp` decide which camera, body or mode applies, so they
 * must match what is on screen. Scene references are tested before use, and a step whose reference
 * is empty is skipped.
 */
#include "flow/MGameController.h"

#include <limits>

#include "flow/MGameManager.h"
#include "flow/QualityByRAM.h"
#include "flow/Wallet.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SendMessageOptions.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/Health.h"
#include "platform/kits/MinimapCamera.h"
#include "platform/kits/QD_DroneCamera.h"
#include "platform/kits/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player_vehicles/DroneCameraController.h"
#include "player_vehicles/DroneSetup.h"
#include "player_vehicles/FerresWheelController.h"
#include "player_vehicles/HeliManager.h"
#include "player_vehicles/Pegasus.h"
#include "player_vehicles/RailController.h"
#include "player_vehicles/RollerCoasterController.h"
#include "player_vehicles/SkateParticles.h"
#include "player_vehicles/SkatingController.h"
#include "player_vehicles/WaterTrigger.h"
#include "services/AdsManager.h"
#include "services/GpRewardHandler.h"

namespace game {

using engine::GameObject;
using engine::Ref;

// Makes these methods callable by string. `Invoke`, `InvokeRepeating` and `CancelInvoke` further
// down rely on "HideBlendImage", "SuperPowerEnd1" and "TurnOnIntervalPanel", so a rename must
// change the string here and at the call together.
MGameController::MGameController() {
    RegisterMethod("CurrentActiveCamera", &MGameController::CurrentActiveCamera);
    RegisterMethod("Respawn", &MGameController::Respawn);
    RegisterMethod("PlayCarHorn", &MGameController::PlayCarHorn);
    RegisterMethod("OffOnWater", &MGameController::OffOnWater);
    RegisterMethod("StartTimer", &MGameController::StartTimer);
    RegisterMethod("ActiveBusted", &MGameController::ActiveBusted);
    RegisterMethod("ActivatePolice", &MGameController::ActivatePolice);
    RegisterMethod("DeActivatePolice", &MGameController::DeActivatePolice);
    RegisterMethod("MissionComplete", &MGameController::MissionComplete);
    RegisterMethod("MissionFailed", &MGameController::MissionFailed);
    RegisterMethod("MissionBlendAnimation", &MGameController::MissionBlendAnimation);
    RegisterMethod("DestroyIndicators", &MGameController::DestroyIndicators);
    RegisterMethod("GoldenDeath", &MGameController::GoldenDeath);
    RegisterMethod("ResetIntervalPanel", &MGameController::ResetIntervalPanel);
    RegisterMethod("TurnOnIntervalPanel", &MGameController::TurnOnIntervalPanel);
    RegisterMethod("ShowAd", &MGameController::ShowAd);
    RegisterMethod("UpdateCoins", &MGameController::UpdateCoins);
    RegisterMethod("EarnCashOnRV", &MGameController::EarnCashOnRV);
    RegisterMethod("HideBlendImage", &MGameController::HideBlendImage);
    RegisterMethod("SuperPowerEnd1", &MGameController::SuperPowerEnd1);
    RegisterMethod("CallExplosion", &MGameController::CallExplosion);
    RegisterMethod("UltiStartEffect", &MGameController::UltiStartEffect);
    RegisterMethod("UltiEndEffect", &MGameController::UltiEndEffect);
    RegisterMethod("SpawnLeftHandFireBall", &MGameController::SpawnLeftHandFireBall);
    RegisterMethod("SpawnRightHandFireBall", &MGameController::SpawnRightHandFireBall);
    RegisterMethod("SpawnBigBang", &MGameController::SpawnBigBang);
    RegisterMethod("StartDroneMode", &MGameController::StartDroneMode);
    RegisterMethod("StopDroneMode", &MGameController::StopDroneMode);
    RegisterMethod("OpenSkateDilog", &MGameController::OpenSkateDilog);
    RegisterMethod("WatchVideo_SkateDrive", &MGameController::WatchVideo_SkateDrive);
    RegisterMethod("OnRewardSkate", &MGameController::OnRewardSkate);
    RegisterMethod("OnRewardSkate_Simple", &MGameController::OnRewardSkate_Simple);
}

// --- waking ------------------------------------------------------------------------------------

void MGameController::Awake() {
    Playerotp = 0;
    Instance = this;
    // The handler looks up `Instance` when the reward arrives instead of capturing `this`. A
    // reward that comes after the controller is gone then finds nothing and is dropped.
    GpRewardHandler::SetRewardHandler(RewardAdType::SkateReward, [] {
        if (Instance)
            Instance->OnRewardSkate();
    });

    // A scene counts as open world when its name merely contains "OpenWorld", so "OpenWorld2"
    // would match too, while "Tutorial" must match exactly. In other scenes no character is
    // spawned here.
    const std::string sceneName = engine::SceneManager::GetActiveScene().name;
    if (sceneName.find("OpenWorld") != std::string::npos || sceneName == "Tutorial")
        SpawnPlayer();

    engine::AudioListener::SetVolume(engine::PlayerPrefs::GetFloat("volume", 0.0f));
    ResetIntervalPanel();
    UpdateCoins();
    ApplyCulling();
}

// Loads the chosen character by name, falls back to the default one, and leaves `player` untouched
// when neither can be loaded. After the spawn it connects the minimap and health display, picks
// the ability rig and creates the car driver. The driver comes last, so its absence costs nothing
// else.
void MGameController::SpawnPlayer() {
    std::string name = MGameManager::Instance().playerName;
    engine::Prefab character = engine::Resources::Load(name);
    if (!character && name != kDefaultPlayerName) {
        // Without this the whole game would run with no player at all.
        engine::Debug::LogError("No character template named '" + name + "'; spawning " + kDefaultPlayerName +
                                " instead");
        // The name changes along with the template because the driver's name is built from it
        // below; otherwise the default body would be paired with the driver of the character that
        // failed to load.
        name = kDefaultPlayerName;
        character = engine::Resources::Load(name);
    }
    if (!character) {
        engine::Debug::LogError("No character template named '" + name + "'; no player spawned");
        return;
    }

    const engine::Vector3 spawnPosition =
        playerSpawnPoint ? playerSpawnPoint->position() : engine::Vector3::zero();
    const engine::Quaternion spawnRotation =
        playerSpawnPoint ? playerSpawnPoint->rotation() : engine::Quaternion::identity();

    // The character keeps its template's own rotation; only its position comes from the spawn point.
    GameObject* spawned = engine::Object::Instantiate(character);
    if (!spawned)
        return;
    spawned->transform()->SetPosition(spawnPosition);
    player = spawned->transform();

    // The `true` argument includes inactive children, so a minimap camera that is switched off in
    // the template is still found.
    if (MiniMapScript)
        MiniMapScript->SetMinimapCamera(spawned->GetComponentInChildren<kits::MinimapCamera>(true));
    if (NewMinimap)
        NewMinimap->SetActive(true);
    if (HealthAttributeManager)
        HealthAttributeManager->SetCharacter(spawned);

    engine::Debug::Log("Player name==" + spawned->name());
    // Instantiating adds "(Clone)" to the template's name, so the comparison has to include it.
    // "Vevur(Clone)" selects ability rig 0 and any other character selects rig 1; `CurrentRig` and
    // `ForRig` depend on this number.
    abilityPlayerNo = spawned->name() == "Vevur(Clone)" ? 0 : 1;

    // The driver template is found by naming rule alone: the character "Vevur" needs a resource
    // called "VevurCarDriver".
    const std::string driverName = name + "CarDriver";
    engine::Prefab driver = engine::Resources::Load(driverName);
    if (!driver) {
        engine::Debug::LogError("No car driver template named '" + driverName + "'");
        return;
    }
    CarDrive = engine::Object::Instantiate(driver, spawnPosition, spawnRotation);
}

void MGameController::OnEnable() {
    PlayFlag = true;
}

void MGameController::OnDisable() {
    // Power 0 switches this hand effect on and `SuperPowerEnd1` switches it off. Hiding it here
    // keeps it from staying lit when the controller is disabled between the two.
    if (engine::Transform* hand = ForRig(SuperPower1Hand, SuperPower1Handp2))
        hand->gameObject()->SetActive(false);
}

void MGameController::OnDestroy() {
    // Only the controller that is still current removes the handler. If a newer one has already
    // taken over `Instance`, the handler now serves that one and must stay.
    if (Instance.Get() == this)
        GpRewardHandler::SetRewardHandler(RewardAdType::SkateReward, nullptr);
}

void MGameController::Start() {
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowAdaptiveBanner();
        AdsManager::Instance->HideRectBanners();
    }
}

void MGameController::Update() {
    if (!trafficSpawner)
        return;
    // Frame times add up until they pass `maxSpawnerTime`, then the spawner jumps to the player's
    // x and z. It keeps its own height, so a player in the air does not lift the traffic spawner.
    // Without a player the wait just starts over.
    spawnerTempTime += engine::Time::deltaTime();
    if (spawnerTempTime > maxSpawnerTime) {
        spawnerTempTime = 0.0f;
        if (!player)
            return;
        engine::Transform* spawner = trafficSpawner->transform();
        const engine::Vector3 at = player->position();
        spawner->SetPosition({at.x, spawner->position().y, at.z});
    }
}

// --- player, cameras and pools -----------------------------------------------------------------

bool MGameController::PlayerInWater() {
    return WaterTrigger::isInWater;
}

bool MGameController::PlayerInRewardedHeli() {
    return HeliManager::isPlayerInHeli;
}

bool MGameController::RollerCoasterActive() {
    return RollerCoasterController::IsRollerCoasterActive;
}

bool MGameController::RidingPegasus() {
    return Pegasus::isRidingPegasus;
}

bool MGameController::FerrisWheelActive() {
    return FerresWheelController::IsFerresWheelActive;
}

bool MGameController::TrainActive() {
    return RailController::IsTrainActive;
}

bool MGameController::isPlayerHidden() const {
    // Covers vehicles, rides, water, the open phone and the drone. `TurnOnIntervalPanel` uses this
    // to hold its offer back. `activeInHierarchy` also needs the parents to be on, so a panel
    // under a hidden parent does not count as open.
    return isPlayerFlying || isPlayerInCar || isPlayerOnBike || PlayerInWater() ||
           (MobilePanel && MobilePanel->activeInHierarchy()) || RollerCoasterActive() ||
           (DroneFullSetup && DroneFullSetup->activeInHierarchy()) || RidingPegasus() ||
           FerrisWheelActive() || PlayerInRewardedHeli() || TrainActive();
}

void MGameController::CurrentActiveCamera() {
    if (onCameraChanged.count() > 0)
        onCameraChanged.Raise();
}

// Reparents with the world position kept and does nothing else: the object's active state is left
// to the caller.
void MGameController::AddInPool(engine::Transform* child, engine::Transform* parent) {
    if (child)
        child->SetParent(parent, true);
}

void MGameController::TakeFromPoolOrCreate(engine::Transform* pool, const engine::Prefab& prefab,
                                           const engine::Vector3& position,
                                           const engine::Quaternion& rotation) {
    if (pool && pool->childCount() > 0) {
        // The effect leaves the pool before use, so the next call cannot take the same one. It is
        // placed before it is activated, so anything it does on enable happens at the new
        // position.
        engine::Transform* effect = pool->GetChild(0);
        effect->SetParent(nullptr, true);
        effect->SetPositionAndRotation(position, rotation);
        effect->gameObject()->SetActive(true);
        return;
    }
    if (prefab)
        engine::Object::Instantiate(prefab, position, rotation);
}

void MGameController::InitRedRocketMuzzlePrefab(const engine::Vector3& position,
                                                const engine::Quaternion& rotation) {
    TakeFromPoolOrCreate(muzzlePrefabObjectPool, redRocketMuzzlePrefab, position, rotation);
}

void MGameController::InitRedRocketHitPrefab(const engine::Vector3& position,
                                             const engine::Quaternion& rotation) {
    TakeFromPoolOrCreate(hitPrefabObjectPool, redRocketHitPrefab, position, rotation);
    if (hitFXAudioSource)
        hitFXAudioSource->Play();
}

void MGameController::Respawn() {
    if (!player)
        return;
    // Health is reset even when there is no spawn point; the player then revives where it stands.
    if (auto* health = player->gameObject()->GetComponent<kits::Health>())
        health->ResetMe();
    if (playerSpawnPoint)
        player->SetPositionAndRotation(playerSpawnPoint->position(), playerSpawnPoint->rotation());
}

void MGameController::PlayCarHorn() {
    if (!hornAudioSource || hornClips.empty())
        return;
    // The range excludes its upper end, so four clips give an index from 0 to 3. The empty list
    // has already been turned away above.
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(hornClips.size())));
    hornAudioSource->SetClip(hornClips[pick]);
    hornAudioSource->Play();
}

void MGameController::OffOnWater() {
    if (!waterObj)
        return;
    waterObj->SetActive(false);
    StartCoroutine(ShowWaterLater());
}

engine::Routine MGameController::ShowWaterLater() {
    // The wait runs on this controller, not on the water object, which is inactive meanwhile. The
    // reference is tested again afterwards because the water may have been destroyed in those 10
    // s.
    co_await engine::WaitForSeconds(10.0f);
    if (waterObj)
        waterObj->SetActive(true);
}

// --- police heat -------------------------------------------------------------------------------

int MGameController::StarsForKills(int kills) {
    // Thresholds are tested from the highest down, so the first one that holds is the right one: 9
    // kills miss 13 and 10, reach 8 and give 3 stars. Reversing the order would give 1 star for
    // any count from 3 up.
    if (kills >= 13)
        return 5;
    if (kills >= 10)
        return 4;
    if (kills >= 8)
        return 3;
    if (kills >= 6)
        return 2;
    if (kills >= 3)
        return 1;
    return 0;
}

void MGameController::StartTimer() {
    engine::Debug::Log("-----poilce call 1");
    // The kill is counted before the check for a running timer, so kills made during an open
    // window still add to it. Only the kill that finds no window open starts a new one.
    ++normalPeopleKilled;
    if (isPoliceTimerRunning)
        return;
    engine::Debug::Log("---- yes police checking");
    StartCoroutine(PoliceHeatTimer());
}

engine::Routine MGameController::PoliceHeatTimer() {
    isPoliceTimerRunning = true;
    co_await engine::WaitForSeconds(10.0f);
    // Cleared ahead of every exit below, so no outcome can block the next window.
    isPoliceTimerRunning = false;
    // One or two kills are forgotten when the window closes. From three up the count is kept, so
    // unless other code clears it, 4 kills now and 2 in a later window make 6 and give 2 stars.
    if (normalPeopleKilled < 3) {
        engine::Debug::Log("----polce calling time out");
        normalPeopleKilled = 0;
        co_return;
    }
    engine::Debug::Log("=--------police is called-----");
    if (!policeController)
        co_return;
    // The stars are set before the object is activated, so the police controller already has its
    // level when it is switched on.
    if (auto* police = policeController->GetComponent<A_MPoliceController>()) {
        police->UpdateStars(StarsForKills(normalPeopleKilled));
    }
    if (!policeController->activeInHierarchy())
        policeController->SetActive(true);
}

void MGameController::Busting(bool b) {
    // Passing `false` only lowers the flag; an object that is already shown stays shown.
    isBusting = b;
    if (b && bustedObj)
        bustedObj->SetActive(true);
}

void MGameController::ActiveBusted() {
    if (bustedObj)
        bustedObj->SetActive(true);
}

void MGameController::ActivatePolice() {
    engine::Debug::Log("Police Activate");
    if (policeSpawnPoint)
        policeSpawnPoint->SetActive(true);
    // Raised after the spawn point is switched, so listeners find the scene in its new state. The
    // event goes out even when no spawn point is set, and `DeActivatePolice` follows the same
    // order.
    onPoliceActivate.Raise();
}

void MGameController::DeActivatePolice() {
    if (policeSpawnPoint)
        policeSpawnPoint->SetActive(false);
    engine::Debug::Log("I AM DeActivate");
    onPoliceDActivate.Raise();
}

// --- missions and dialogs ----------------------------------------------------------------------

void MGameController::SetTime(int min, int sec) {
    if (!timer)
        return;
    timer->StartTime(min, sec);
    timer->gameObject()->SetActive(true);
}

void MGameController::MissionComplete() {
    if (missionCompleteDialog)
        missionCompleteDialog->SetActive(true);
    MGameManager::Instance().ResetMe();
    if (timer)
        timer->gameObject()->SetActive(false);
    DestroyIndicators();
    if (AdsManager::Instance)
        AdsManager::Instance->ShowInterstitialAd();
}

void MGameController::MissionFailed() {
    if (timer)
        timer->gameObject()->SetActive(false);
    if (outOfTimeDialog)
        outOfTimeDialog->SetActive(true);
    if (AdsManager::Instance)
        AdsManager::Instance->ShowInterstitialAd();
}

void MGameController::MissionBlendAnimation() {
    if (!blendImage)
        return;
    blendImage->gameObject()->SetActive(true);
    // The first fade takes 2 s to reach full opacity. The second is delayed by the same 2 s, so it
    // starts as the first ends and finishes at 4 s. Switching the image off at 4.1 s leaves the
    // fade-out time to complete.
    kits::Tween::Fade(blendImage.Get(), 1.0f, 2.0f);
    kits::Tween::Fade(blendImage.Get(), 0.0f, 2.0f).SetDelay(2.0f);
    Invoke("HideBlendImage", 4.1f);
}

void MGameController::HideBlendImage() {
    if (blendImage)
        blendImage->gameObject()->SetActive(false);
}

// Controls and dialog panel are set to opposite states, and only the camera of the current mode is
// switched. The vehicle flags should therefore be the same in the disabling and the enabling call;
// a change between them would leave one camera off and switch on another.
void MGameController::DisableOrEnablePlayer(bool enable) {
    if (playerControls)
        playerControls->SetActive(enable);
    if (dialogPanel)
        dialogPanel->SetActive(!enable);
    GameObject* camera = nullptr;
    if (isPlayerInCar) {
        camera = vktCamera ? vktCamera->gameObject() : nullptr;
    } else if (isPlayerOnBike) {
        camera = bikeCamera ? bikeCamera->gameObject() : nullptr;
    } else if (isPlayerFlying) {
        camera = droneCamera ? droneCamera->gameObject() : nullptr;
    } else {
        camera = playerCamera;
    }
    if (camera)
        camera->SetActive(enable);
}

// Tests the flags in the same order as `DisableOrEnablePlayer`: car, bike, flying, then on foot.
// Keep the two orders equal, or with two flags set the indicators would use a different mode's
// camera from the one being switched.
engine::Camera* MGameController::CurrentViewCamera() const {
    if (isPlayerInCar)
        return Camera_Car;
    if (isPlayerOnBike)
        return Camera_Bike;
    if (isPlayerFlying)
        return drone_Camera;
    return Camera_Player;
}

void MGameController::InitScreenIndicator(engine::Transform* target) {
    if (!screenIndicator) {
        engine::Debug::LogError("InitScreenIndicator: no indicator template set");
        return;
    }
    // The controls act as the parent, so hiding them hides the indicators too. Without controls
    // the copy is created with no parent.
    GameObject* indicator =
        engine::Object::Instantiate(screenIndicator, playerControls ? playerControls->transform() : nullptr);
    if (!indicator)
        return;
    // The camera is chosen from the mode at this moment and handed over with the target before the
    // indicator is activated, so it never starts without them.
    if (auto* marker = indicator->GetComponent<ScreenIndicator>())
        marker->SetValues(CurrentViewCamera(), target);
    indicator->SetActive(true);
    // `DestroyIndicators` can only remove what is in this list.
    indicatorHolder.emplace_back(indicator);
}

void MGameController::DestroyIndicators() {
    // Entries destroyed elsewhere test as empty and are skipped. Clearing the list afterwards
    // makes a second call do nothing.
    for (auto& indicator : indicatorHolder) {
        if (indicator)
            engine::Object::Destroy(indicator.Get());
    }
    indicatorHolder.clear();
}

void MGameController::GoldenDeath() {
    engine::Debug::Log("Dying");
    if (deadDialog)
        deadDialog->SetActive(true);
}

// --- monetization and coins --------------------------------------------------------------------

void MGameController::ResetIntervalPanel() {
    if (AdsManager::Instance) {
        // A positive remote period replaces the local one. It is read again at each call, so a
        // value that arrives later takes effect the next time the panel closes.
        const int remote = AdsManager::Instance->IntervalPanelTimer;
        if (remote > 0) {
            IntervalPanelTimer = remote;
        } else {
            // A period of 0 or less would arm a repeating call without a period.
            engine::Debug::LogWarning("IntervalPanelTimer " + std::to_string(remote) + " refused; keeping " +
                                      std::to_string(IntervalPanelTimer));
        }
    }
    // This method runs at wake-up and again after each closing, so the old repeat must go first;
    // otherwise repeats would pile up and the panel would be tried several times per period. A
    // period of 60 gives the first try after 60 s and another every 60 s until the panel opens.
    CancelInvoke("TurnOnIntervalPanel");
    const auto period = static_cast<float>(IntervalPanelTimer);
    InvokeRepeating("TurnOnIntervalPanel", period, period);
}

void MGameController::TurnOnIntervalPanel() {
    // A refused try leaves the repeat armed, so the offer is tried again one period later and not
    // as soon as the player is free.
    if (isPlayerHidden() || !AdsManager::Instance || !AdsManager::Instance->showIntervalPanel ||
        !IntervalPanel)
        return;
    // Stops further tries while the panel is open. `ClosePanel` arms them again through
    // `ResetIntervalPanel`, so the player gets a full period after closing.
    CancelInvoke("TurnOnIntervalPanel");
    IntervalPanel->SetActive(true);
    if (mapCanvas)
        mapCanvas->SetSortingOrder(-1);
}

void MGameController::Log_FB_Event(const std::string& eventName) {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(eventName);
}

void MGameController::ShowAd() {
    if (AdsManager::Instance)
        AdsManager::Instance->ShowInterstitialAd();
}

void MGameController::UpdateCoins() {
    if (coin)
        coin->SetText(Wallet::Label());
}

bool MGameController::SpendCoins(int amount) {
    // Callers may hand over the goods only on `true`. On `false` the coin label is left as it was,
    // and the refusal has been passed to the toast.
    if (!Wallet::SpendOrWarn(amount, NotEnoughCoinsToast))
        return false;
    UpdateCoins();
    return true;
}

void MGameController::AddCoins(int amount) {
    // A negative amount takes coins (the fuel refill pays this way), with no lower bound.
    if (amount >= 0) {
        Wallet::Add(amount);
    } else if (amount == std::numeric_limits<int>::min()) {
        // The smallest int has no positive counterpart, so negating it would overflow. It is taken
        // in two parts instead: 2147483647, then 1. Any other negative amount is negated below, so
        // -200 deducts 200.
        Wallet::Deduct(std::numeric_limits<int>::max());
        Wallet::Deduct(1);
    } else {
        Wallet::Deduct(-amount);
    }
    if (MoneyEffect)
        MoneyEffect->SetActive(true);
    UpdateCoins();
}

void MGameController::EarnCashOnRV() {
    // A `Ref` can be tested after the controller has been destroyed, which a captured `this` could
    // not. The branch without a controller pays the same 500 but has no label or effect to
    // refresh.
    Ref<MGameController> self = this;
    GpRewardHandler::ShowRewardedVideoOnly([self] {
        // A video watched to the end pays even if the open world was left meanwhile.
        if (self) {
            self->AddCoins(500);
        } else {
            Wallet::Add(500);
        }
    });
}

// --- culling -----------------------------------------------------------------------------------

MGameController::CullingRow MGameController::CullingForLevel(int ramLevel) {
    // The values are terrain pixel error, default cull distance and distance multiplier. From
    // level 1 to 6 the error falls from 200 to 1, which means finer terrain, while the distance
    // grows from 130 to 240. Levels outside that range, such as 0, get the default row.
    switch (ramLevel) {
        case 1:
            return {200, 130, 0.7f};
        case 2:
            return {200, 140, 0.8f};
        case 3:
            return {160, 150, 0.9f};
        case 4:
            return {140, 160, 0.95f};
        case 5:
            return {10, 200, 1.0f};
        case 6:
            return {1, 240, 1.1f};
        default:
            return {200, 150, 1.0f};
    }
}

void MGameController::ApplyCulling() {
    // The level is read once per call, and `Awake` makes the call, so `RAM_Level` has to be set
    // before this scene wakes. A later change needs another call.
    const CullingRow row = CullingForLevel(QualityByRAM::RAM_Level);
    if (terrain)
        terrain->heightmapPixelError = row.terrainPixelError;
    for (auto& culling : cullingCameras) {
        if (!culling)
            continue;
        culling->defaultCullDistance = row.defaultCullDistance;
        culling->distanceMultiplier = row.distanceMultiplier;
    }
}

// --- powers ------------------------------------------------------------------------------------

engine::GameObject* MGameController::CurrentRig() const {
    // An index outside the list gives null instead of failing, and callers then work from the
    // player's own position or skip the rig.
    if (abilityPlayerNo < 0 || abilityPlayerNo >= static_cast<int>(abilityholder.size()))
        return nullptr;
    return abilityholder[static_cast<std::size_t>(abilityPlayerNo)].Get();
}

engine::Transform* MGameController::ForRig(const Ref<engine::Transform>& rig0,
                                           const Ref<engine::Transform>& rig1) const {
    // Any number other than 0 selects the second set, in line with `SpawnPlayer`, which assigns 0
    // or 1. The result can be null, so callers test it.
    return abilityPlayerNo == 0 ? rig0.Get() : rig1.Get();
}

GameObject* MGameController::SpawnEffect(const Ref<engine::Transform>& effect,
                                         const engine::Vector3& position, const engine::Quaternion& rotation,
                                         float life) {
    if (!effect)
        return nullptr;
    GameObject* copy = engine::Object::Instantiate(effect->gameObject(), position, rotation);
    if (!copy)
        return nullptr;
    temp = copy->transform();
    // A copy of an inactive template starts inactive too, so it has to be switched on.
    copy->SetActive(true);
    // A positive `life` schedules the removal; 0 sets no time limit, as with the projectiles.
    if (life > 0.0f)
        engine::Object::Destroy(copy, life);
    return copy;
}

// Swaps the hidden player for the ability rig at the same place, starts the chosen power and
// schedules the swap back. `Playerotp` stays 1 until `RestorePlayer` clears it, and calls made in
// between are ignored. An unknown power still performs the swap, only without animation or effect.
void MGameController::perform(int power, float inputHoldTime) {
    // One power at a time: a second restore would later end whatever power runs then.
    if (Playerotp != 0 || !player)
        return;
    dummy = player;
    player->gameObject()->SetActive(false);
    GameObject* rig = CurrentRig();
    if (rig) {
        rig->SetActive(true);
        rig->transform()->SetPositionAndRotation(player->position(), player->rotation());
    }
    auto* animator = rig ? rig->GetComponentInChildren<kits::Animator>() : nullptr;
    // Without a rig the effects use the hidden player's position, which can still be read while
    // its object is inactive.
    const engine::Vector3 at = rig ? rig->transform()->position() : player->position();
    switch (power) {
        case 0:
            // `CallExplosion` reads `radius` when it runs, not now, so the value has to last until
            // the blast. Power 0 sets 40, power 1 sets 5 and power 2 sets 80.
            radius = 40.0f;
            if (animator)
                animator->SetTrigger("power1");
            SpawnEffect(SuperPower1Start, at, engine::Quaternion::identity(), 3.0f);
            if (engine::Transform* hand = ForRig(SuperPower1Hand, SuperPower1Handp2))
                hand->gameObject()->SetActive(true);
            // Schedules the second half of this power: the hand effect goes off, the end effect
            // appears and the explosion follows.
            Invoke("SuperPowerEnd1", 1.9f);
            break;
        case 1:
            radius = 5.0f;
            StartCoroutine(SpiritBall());
            if (animator)
                animator->SetTrigger("power4");
            break;
        case 2:
            radius = 80.0f;
            if (animator)
                animator->SetTrigger("power6");
            break;
        case 3:
            if (animator)
                animator->SetTrigger("power4");
            break;
        default:
            break;
    }
    Playerotp = 1;
    StartCoroutine(RestorePlayer(inputHoldTime));
}

engine::Routine MGameController::RestorePlayer(float inputHoldTime) {
    // Waits in real time, so slow motion or a paused game cannot keep the player hidden for longer
    // than `inputHoldTime`.
    co_await engine::WaitForSecondsRealtime(inputHoldTime);
    kits::CameraController::myfovbool = false;
    if (player)
        player->gameObject()->SetActive(true);
    if (GameObject* rig = CurrentRig())
        rig->SetActive(false);
    Playerotp = 0;
    if (isSkate) {
        // `OnRewardSkate_Simple` toggles the flag, so it is lowered first to come out raised. A
        // player who was skating before the power goes from true to false and back to true, and
        // `SwitchToSkateBoard` runs again on the restored body.
        isSkate = false;
        OnRewardSkate_Simple();
    }
}

engine::Routine MGameController::SpiritBall() {
    co_await engine::WaitForSeconds(0.1f);
    // Looked up after the short wait, when `perform` has already moved the rig to the player.
    engine::Transform* point = ForRig(SuperPower3SpawnPoint, SuperPower3SpawnPointp2);
    if (!point)
        co_return;
    SpawnEffect(SuperPower3Aura, point->position(), point->rotation(), 3.0f);
    // The aura takes the spawn point's rotation, but this second effect points where the main
    // camera looks. With no main camera both use the spawn point.
    engine::Camera* main = engine::Camera::main();
    const engine::Quaternion facing = main ? main->transform()->rotation() : point->rotation();
    SpawnEffect(SuperPower3Start, point->position(), facing, 0.0f);
}

void MGameController::SuperPowerEnd1() {
    if (engine::Transform* hand = ForRig(SuperPower1Hand, SuperPower1Handp2))
        hand->gameObject()->SetActive(false);
    GameObject* rig = CurrentRig();
    // The rig's position can be read even if `RestorePlayer` has already hidden it, so the end
    // effect still appears where the power was performed.
    const engine::Vector3 at =
        rig ? rig->transform()->position() : (player ? player->position() : engine::Vector3{});
    SpawnEffect(SuperPower1End, at, engine::Quaternion::identity(), 3.0f);
    CallExplosion();
}

void MGameController::CallExplosion() {
    if (!player)
        return;
    // The blast is centred on the player's transform, even while the player is hidden, and not on
    // the rig.
    const engine::Vector3 centre = player->position();
    std::vector<Ref<engine::Collider>> reached;
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radius, ExplosionTriggerLayers))
        reached.emplace_back(c);
    // A death may switch other colliders off; each is asked only while it still exists.
    for (auto& c : reached) {
        // The message climbs to the parents, so a hit on a limb's collider reaches a handler on
        // the body's root. A body with three colliders in range is told three times, so the
        // handler must cope with repeats. Scenery without a handler is passed over silently.
        if (c)
            c->gameObject()->SendMessageUpwards("ImmediateDeath",
                                                engine::SendMessageOptions::DontRequireReceiver);
    }
}

void MGameController::UltiStartEffect() {
    UltiEndEffect();
    // Yaw and roll are kept and pitch is set to 0, so the effect does not tip forward or back with
    // the controller.
    const engine::Vector3 euler = transform()->eulerAngles();
    SpawnEffect(PowerUp, transform()->position(), engine::Quaternion::Euler(0.0f, euler.y, euler.z), 3.0f);
}

void MGameController::UltiEndEffect() {
    if (engine::Transform* left = ForRig(EffectHandLeft, EffectHandLeftp2))
        left->gameObject()->SetActive(true);
    if (engine::Transform* right = ForRig(EffectHandRight, EffectHandRightp2))
        right->gameObject()->SetActive(true);
}

void MGameController::SpawnProjectile(const Ref<engine::Transform>& effect, engine::Transform* at) {
    if (!effect || !at)
        return;
    // The direction comes from this controller's rotation, while only the position comes from the
    // hand. Pitch is drawn between `shootAngleLow` and `shootAngleHigh`, so shots vary up and down
    // but not sideways.
    const engine::Vector3 euler = transform()->eulerAngles();
    const float pitch = engine::Random::Range(shootAngleLow, shootAngleHigh);
    SpawnEffect(effect, at->position(), engine::Quaternion::Euler(pitch, euler.y, euler.z), 0.0f);
}

void MGameController::SpawnLeftHandFireBall() {
    SpawnProjectile(FireBall, ForRig(HandLeft, HandLeftp2));
}

void MGameController::SpawnRightHandFireBall() {
    SpawnProjectile(FireBall, ForRig(HandRight, HandRightp2));
}

void MGameController::SpawnBigBang() {
    SpawnProjectile(BigBang, ForRig(BigBangSpawnPoint, BigBangSpawnPointp2));
}

// --- drone mode ----------------------------------------------------------------------------------

bool MGameController::PlayerOnFootInTheOpen() const {
    // Started from a vehicle or a ride, the drone would hand back on-foot controls over the vehicle.
    return player && player->gameObject()->activeInHierarchy() && !isPlayerInCar && !isPlayerOnBike &&
           !isPlayerFlying && Playerotp == 0 && !(DroneFullSetup && DroneFullSetup->activeSelf()) &&
           !(MobilePanel && MobilePanel->activeInHierarchy()) && !RollerCoasterActive() && !RidingPegasus() &&
           !FerrisWheelActive() && !PlayerInRewardedHeli() && !TrainActive();
}

void MGameController::StartDroneMode() {
    // Tested before the video, so a player who cannot start the drone is not made to watch one.
    if (!AdsManager::Instance || !PlayerOnFootInTheOpen())
        return;
    Ref<MGameController> self = this;
    GpRewardHandler::ShowRewardedVideoOnly([self] {
        if (self)
            self->BeginDroneMode();
    });
}

void MGameController::BeginDroneMode() {
    // Tested again because the player may have entered a vehicle, started a power or disappeared
    // between the request and the reward.
    if (!PlayerOnFootInTheOpen())
        return;
    Log_FB_Event("DroneMode_Started_RV");
    if (DroneFullSetup) {
        // The drone setup is normally still inactive here, since it is switched on further down,
        // so the search has to include inactive objects. The old fire point is put aside for
        // `StopDroneMode` before the drone's own replaces it.
        if (auto* setup = DroneFullSetup->GetComponentInChildren<DroneSetup>(true);
            setup && setup->firePoint) {
            firePointBeforeDrone_ = firePoint;
            firePoint = setup->firePoint;
        }
    }
    // The offset uses world axes, not the player's facing. A player at (10, 0, 10) puts the drone
    // at (9, 3, 9); with a `distV` of (0, 2, -5) its camera goes to (9, 5, 4).
    const engine::Vector3 dronePosition = player->position() + engine::Vector3{-1.0f, 3.0f, -1.0f};
    engine::Vector3 offset{};
    if (Drone_New_Camera) {
        if (auto* follow = Drone_New_Camera->GetComponent<kits::QD_DroneCamera>())
            offset = follow->distV;
    }
    // The drone rides under its camera: the camera goes first, then the drone to its place.
    if (Drone_New_Camera) {
        Drone_New_Camera->transform()->SetPosition(dronePosition + offset);
        // The free camera keeps a target position of its own, so it gets the same point as the
        // transform and the two agree when the drone is switched on.
        if (auto* free = Drone_New_Camera->GetComponent<DroneCameraController>())
            free->targetPosition = dronePosition + offset;
    }
    if (DroneObject)
        DroneObject->transform()->SetPosition(dronePosition);
    // The on-foot camera and controls go off before the drone setup comes on, so the two sets are
    // not active together.
    if (Camera_Player)
        Camera_Player->gameObject()->SetActive(false);
    if (playerController)
        playerController->SetActive(false);
    if (DroneFullSetup)
        DroneFullSetup->SetActive(true);
    if (DroneBtn)
        DroneBtn->SetActive(true);
}

void MGameController::StopDroneMode() {
    Log_FB_Event("DroneMode_Exited");
    if (Camera_Player)
        Camera_Player->gameObject()->SetActive(true);
    if (playerController)
        playerController->SetActive(true);
    if (DroneFullSetup)
        DroneFullSetup->SetActive(false);
    // Launchers enabled later fire from where they did before the drone.
    if (DroneFullSetup) {
        // The fire point is put back only while it is still the drone's. If other code has set a
        // different one meanwhile, that choice stays.
        if (auto* setup = DroneFullSetup->GetComponentInChildren<DroneSetup>(true);
            setup && firePoint == setup->firePoint && firePointBeforeDrone_)
            firePoint = firePointBeforeDrone_;
    }
}

// --- skate mode ----------------------------------------------------------------------------------

void MGameController::PlaceBoard(bool carried, bool hideOnly) {
    GameObject* board = currentSkateObj;
    if (!board)
        return;
    // `carried` takes priority over `hideOnly`. A carried board is hidden but attached to the
    // player, so it travels along, and when it is detached with its world position kept it appears
    // where the player got off. With `hideOnly` it is hidden without changing its parent.
    if (carried) {
        if (player)
            board->transform()->SetParent(player, true);
        board->SetActive(false);
    } else if (hideOnly) {
        board->SetActive(false);
    } else {
        board->transform()->SetParent(nullptr, true);
        board->SetActive(true);
    }
}

void MGameController::OnRewardSkate() {
    // One call gets on the board and the next gets off. The flag flips even when the player has no
    // `SkatingController`, so it records the wanted mode and not a confirmed one.
    isSkate = !isSkate;
    auto* skating = player ? player->gameObject()->GetComponent<SkatingController>() : nullptr;
    if (isSkate) {
        if (skateMessage)
            skateMessage->SetActive(false);
        if (skating)
            skating->SwitchToSkateBoard();
    } else if (skating) {
        skating->SwitchToWalking();
    }
    if (auto* particles = playerCamera ? playerCamera->GetComponent<SkateParticles>() : nullptr) {
        particles->StartEffects();
        particles->StopEffects();
    }
    PlaceBoard(isSkate, false);
    if (SkateDilog)
        SkateDilog->SetActive(false);
}

void MGameController::OnRewardSkate_Simple() {
    // The same toggle as `OnRewardSkate`, without the message, particles or dialog;
    // `RestorePlayer` uses it to resume skating after a power.
    isSkate = !isSkate;
    auto* skating = player ? player->gameObject()->GetComponent<SkatingController>() : nullptr;
    if (skating) {
        if (isSkate) {
            skating->SwitchToSkateBoard();
        } else {
            skating->SwitchToWalking();
        }
    }
    // When skating ends while `WaterTrigger::isSkate` is set, the board is hidden instead of being
    // left visible in the scene.
    PlaceBoard(isSkate, WaterTrigger::isSkate);
}

void MGameController::OpenSkateDilog() {
    // The flag is tested before `OnRewardSkate` flips it, so this branch means getting on and the
    // other means getting off. Only getting on asks for an interstitial, and `adsText` is shown
    // again once the player is off the board.
    if (!isSkate) {
        if (AdsManager::Instance)
            AdsManager::Instance->ShowInterstitialAd();
        OnRewardSkate();
        if (adsText)
            adsText->SetActive(false);
        Log_FB_Event("SkateEnable");
    } else {
        OnRewardSkate();
        if (adsText)
            adsText->SetActive(true);
        Log_FB_Event("SkateDisable");
    }
}

void MGameController::WatchVideo_SkateDrive() {
    GpRewardHandler::RewardType = RewardAdType::SkateReward;
}

}  // namespace game
