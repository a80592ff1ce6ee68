#pragma once

#include <string>
#include <vector>

#include "flow/ScreenIndicator.h"
#include "missions_npc/A_MPoliceController.h"
#include "missions_npc/MTimer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/AttributeMonitor.h"
#include "platform/kits/BikeFollowCamera.h"
#include "platform/kits/CarFollowCamera.h"
#include "platform/kits/DroneFollowCamera.h"
#include "platform/kits/MinimapRenderer.h"
#include "platform/kits/PerLayerCameraCulling.h"
#include "platform/kits/Terrain.h"
#include "platform/kits/TrafficSpawner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

/// The open world's scene controller: spawns the chosen character and holds the player, the
/// cameras, the pools, the HUD panels and the dialogs, with the flags that say how the player
/// moves. Every other part reaches it through `Instance`. Main thread only.
class MGameController : public engine::MonoBehaviour {
public:
    MGameController();

    /// The controller of the loaded open world; empty before it wakes and once its scene is gone.
    static inline engine::Ref<MGameController> Instance;

    // --- player and spawn -----------------------------------------------------------------------
    engine::Ref<engine::GameObject> NewMinimap;
    engine::Ref<kits::MinimapRenderer> MiniMapScript;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> playerSpawnPoint;
    /// 0 for the default character, 1 for the other; picks the power rig.
    int abilityPlayerNo = 0;
    engine::Ref<engine::GameObject> CarDrive;
    engine::Ref<kits::AttributeMonitor> HealthAttributeManager;

    // --- movement state (written by the drive sources) -----------------------------------------
    bool isPlayerInCar = false;
    bool isPlayerOnBike = false;
    bool isPlayerFlying = false;
    std::string currentActiveMisson;

    // --- cameras -------------------------------------------------------------------------------
    engine::Ref<kits::CarFollowCamera> vktCamera;
    engine::Ref<kits::BikeFollowCamera> bikeCamera;
    engine::Ref<kits::DroneFollowCamera> droneCamera;
    engine::Ref<engine::GameObject> objectCamera;
    engine::Ref<engine::GameObject> playerCamera;
    engine::Ref<engine::Camera> Camera_Player;
    engine::Ref<engine::Camera> Camera_Bike;
    engine::Ref<engine::Camera> Camera_Car;
    engine::Ref<engine::Camera> drone_Camera;

    // --- scene objects switched by other parts --------------------------------------------------
    engine::Ref<kits::TrafficSpawner> trafficSpawner;
    engine::Ref<engine::GameObject> carController;
    engine::Ref<engine::GameObject> playerController;
    engine::Ref<engine::GameObject> boostButton;
    engine::Ref<engine::GameObject> ActionBtn;
    engine::Ref<engine::GameObject> radio;
    engine::Ref<engine::AudioSource> hornAudioSource;
    std::vector<engine::AudioClip> hornClips;
    engine::Ref<engine::GameObject> IntervalPanel;
    engine::Ref<engine::GameObject> MobilePanel;
    engine::Ref<engine::Canvas> mapCanvas;
    engine::Ref<engine::GameObject> playerControls;
    engine::Ref<engine::GameObject> droneControls;
    engine::Ref<engine::GameObject> sliderDrone;
    engine::Ref<engine::GameObject> waterObj;

    // --- pools and counters --------------------------------------------------------------------
    engine::Ref<engine::Transform> trafficDriverPool;
    engine::Ref<engine::Transform> bikeTrafficDriverPool;
    engine::Ref<engine::Transform> policeDriverPool;
    engine::Ref<engine::Transform> playerCarPool;
    engine::Ref<engine::Transform> heliPool;
    engine::Ref<engine::Transform> jetPackCarPool;
    std::vector<engine::Prefab> policeCars;
    /// Templates of traffic-car occupants and police officers, seated by the car drive source when
    /// its pool is empty (default empty).
    std::vector<engine::Prefab> drivers;
    std::vector<engine::Prefab> policeDrivers;
    /// Templates of traffic-bike riders, seated by the motorbike drive source when its pool is empty.
    std::vector<engine::Prefab> bikeDrivers;
    int spawnedPlayerCars = 0;
    int spawnedHeliCount = 0;
    int spawnedJetPacks = 0;
    int policeCarCount = 0;

    // --- rocket weapons ------------------------------------------------------------------------
    engine::Prefab rocketPrefabe;
    engine::Ref<engine::Transform> redRocketObjectPool;
    engine::Prefab redRocketHitPrefab;
    engine::Ref<engine::Transform> hitPrefabObjectPool;
    engine::Prefab redRocketMuzzlePrefab;
    engine::Ref<engine::Transform> muzzlePrefabObjectPool;
    engine::Ref<engine::AudioSource> hitFXAudioSource;
    engine::Ref<engine::Transform> firePoint;
    engine::Ref<engine::Transform> fireRotation;
    engine::Ref<engine::Transform> orgionalFireRotation;
    engine::Ref<engine::RectTransform> enemyIdicator;
    float threshold = 1.0f;

    // --- police heat ---------------------------------------------------------------------------
    engine::Ref<engine::GameObject> policeSpawnPoint;
    engine::Ref<engine::GameObject> policeController;
    int normalPeopleKilled = 0;
    engine::Ref<engine::GameObject> bustedObj;
    bool isBusting = false;
    bool isPoliceTimerRunning = false;

    // --- missions and dialogs ------------------------------------------------------------------
    engine::Ref<engine::Text> dialogText;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::GameObject> outOfTimeDialog;
    engine::Ref<engine::GameObject> DeadDilogOnHealth;
    engine::Ref<MTimer> timer;
    engine::Ref<engine::GameObject> deadDialog;
    engine::Ref<engine::Image> blendImage;
    engine::Ref<engine::GameObject> dialogPanel;
    engine::Ref<engine::GameObject> missionCompleteDialog;
    engine::Prefab screenIndicator;
    std::vector<engine::Ref<engine::GameObject>> indicatorHolder;

    // --- interval offer, coins, culling and timing ---------------------------------------------
    engine::Ref<engine::Text> coin;
    engine::Ref<engine::GameObject> NotEnoughCoinsToast;
    engine::Ref<engine::GameObject> MoneyEffect;
    std::vector<engine::Ref<kits::PerLayerCameraCulling>> cullingCameras;
    engine::Ref<kits::Terrain> terrain;
    /// Seconds between two openings of the interval panel.
    int IntervalPanelTimer = 50;
    float spawnerTempTime = 0.0f;
    float maxSpawnerTime = 1.0f;

    // --- power rigs and effects ----------------------------------------------------------------
    /// The power rigs (animated doubles of the characters), by abilityPlayerNo.
    std::vector<engine::Ref<engine::GameObject>> abilityholder;
    /// The hidden player's transform while a power runs.
    engine::Ref<engine::Transform> dummy;
    /// Power latch: 1 while a power runs.
    int Playerotp = 0;
    bool PlayFlag = false;
    // Power 0: start effect template, hand effect of rig 0, end effect template, hand effect of rig 1.
    engine::Ref<engine::Transform> SuperPower1Start;
    engine::Ref<engine::Transform> SuperPower1Hand;
    engine::Ref<engine::Transform> SuperPower1End;
    engine::Ref<engine::Transform> SuperPower1Handp2;
    /// The effect object created last.
    engine::Ref<engine::Transform> temp;
    /// Radius (m) of the next area blast.
    float radius = 0.0f;
    /// Layers the area blast reaches (never the player's own).
    int ExplosionTriggerLayers = 0;
    engine::Ref<engine::Transform> EffectHandLeft;
    engine::Ref<engine::Transform> EffectHandRight;
    engine::Ref<engine::Transform> EffectHandLeftp2;
    engine::Ref<engine::Transform> EffectHandRightp2;
    // Effect templates.
    engine::Ref<engine::Transform> PowerUp;
    engine::Ref<engine::Transform> BigBang;
    engine::Ref<engine::Transform> FireBall;
    engine::Ref<engine::Transform> HandLeft;
    engine::Ref<engine::Transform> HandRight;
    engine::Ref<engine::Transform> BigBangSpawnPoint;
    engine::Ref<engine::Transform> BigBangSpawnPointp2;
    engine::Ref<engine::Transform> HandLeftp2;
    engine::Ref<engine::Transform> HandRightp2;
    /// Range of the random pitch (degrees) of fireballs and big bangs.
    float shootAngleLow = 0.0f;
    float shootAngleHigh = 0.0f;
    // Power 1 (spirit ball): spawn point of rig 0, ball template, aura template, spawn point of rig 1.
    engine::Ref<engine::Transform> SuperPower3SpawnPoint;
    engine::Ref<engine::Transform> SuperPower3Start;
    engine::Ref<engine::Transform> SuperPower3Aura;
    engine::Ref<engine::Transform> SuperPower3SpawnPointp2;

    // --- drone mode ----------------------------------------------------------------------------
    /// The whole drone-mode set-up; while it is active the player counts as hidden.
    engine::Ref<engine::GameObject> DroneFullSetup;
    engine::Ref<engine::GameObject> DroneObject;
    engine::Ref<engine::GameObject> Drone_New_Camera;
    engine::Ref<engine::GameObject> DroneBtn;

    // --- skate mode ----------------------------------------------------------------------------
    /// The player is on the skateboard.
    bool isSkate = false;
    /// The board in reach (set and cleared by its trigger).
    engine::Ref<engine::GameObject> currentSkateObj;
    engine::Ref<engine::GameObject> skateMessage;
    engine::Ref<engine::GameObject> SkateDilog;
    engine::Ref<engine::GameObject> adsText;

    // --- static events -------------------------------------------------------------------------
    static inline engine::StaticEvent onPoliceActivate;
    static inline engine::StaticEvent onPoliceDActivate;
    static inline engine::StaticEvent onCameraChanged;

    // --- engine callbacks ----------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // --- player, cameras and pools -------------------------------------------------------------
    /// The player is not on foot in the open: in a vehicle, in water, on the phone, on a ride,
    /// in drone mode or in the rewarded helicopter.
    [[nodiscard]] bool isPlayerHidden() const;
    /// Tells the screen indicators that the movement state's camera changed.
    void CurrentActiveCamera();
    /// Puts `child` under `parent`, keeping its world pose.
    void AddInPool(engine::Transform* child, engine::Transform* parent);
    void InitRedRocketMuzzlePrefab(const engine::Vector3& position, const engine::Quaternion& rotation);
    void InitRedRocketHitPrefab(const engine::Vector3& position, const engine::Quaternion& rotation);
    void Respawn();
    void PlayCarHorn();
    /// Hides the water for 10 seconds.
    void OffOnWater();

    // --- police heat ---------------------------------------------------------------------------
    /// Counts a pedestrian kill and starts the 10-second heat window unless one runs.
    void StartTimer();
    void Busting(bool b);
    void ActiveBusted();
    void ActivatePolice();
    void DeActivatePolice();
    /// Stars for a count of kills: 1 from 3, 2 from 6, 3 from 8, 4 from 10, 5 from 13 (0 below 3).
    [[nodiscard]] static int StarsForKills(int kills);

    // --- missions and dialogs ------------------------------------------------------------------
    void SetTime(int min, int sec);
    void MissionComplete();
    void MissionFailed();
    /// Fades the briefing image in over 2 s, out over the next 2 s, and hides it at 4.1 s.
    void MissionBlendAnimation();
    void DisableOrEnablePlayer(bool enable);
    void InitScreenIndicator(engine::Transform* target);
    void DestroyIndicators();
    void GoldenDeath();

    // --- monetization and coins ----------------------------------------------------------------
    /// Re-arms the interval panel: first opening after IntervalPanelTimer seconds, then retried
    /// every IntervalPanelTimer seconds (game time) until it opens.
    void ResetIntervalPanel();
    void TurnOnIntervalPanel();
    void Log_FB_Event(const std::string& eventName);
    void ShowAd();
    void UpdateCoins();
    /// Takes `amount` coins when the balance covers it (true); otherwise shows the toast and
    /// returns false without a change.
    bool SpendCoins(int amount);
    /// Adds `amount` coins (negative takes, no lower bound) and shows the money effect.
    void AddCoins(int amount);
    /// 500 coins for a rewarded video.
    void EarnCashOnRV();

    // --- culling -------------------------------------------------------------------------------
    struct CullingRow {
        float terrainPixelError;
        float defaultCullDistance;
        float distanceMultiplier;
    };
    /// The culling settings of a memory level (levels outside 1-6 get the last row).
    [[nodiscard]] static CullingRow CullingForLevel(int ramLevel);
    void ApplyCulling();

    // --- powers, drone and skate modes -----------------------------------------------------------
    /// Swaps the player for his power rig and plays power 0-3 (another number only swaps); the
    /// player comes back after `inputHoldTime` seconds of real time. Nothing while a power runs.
    void perform(int power, float inputHoldTime);
    /// The end of power 0: its end effect and the area blast.
    void SuperPowerEnd1();
    /// Kills every character within `radius` of the player on ExplosionTriggerLayers.
    void CallExplosion();
    void UltiStartEffect();
    void UltiEndEffect();
    void SpawnLeftHandFireBall();
    void SpawnRightHandFireBall();
    void SpawnBigBang();
    /// Drone mode after a rewarded video; refused unless the player is on foot.
    void StartDroneMode();
    void StopDroneMode();
    void OpenSkateDilog();
    void WatchVideo_SkateDrive();
    void OnRewardSkate();
    void OnRewardSkate_Simple();

    static constexpr const char* kDefaultPlayerName = "Vevur";

private:
    void SpawnPlayer();
    [[nodiscard]] engine::Camera* CurrentViewCamera() const;
    void TakeFromPoolOrCreate(engine::Transform* pool, const engine::Prefab& prefab,
                              const engine::Vector3& position, const engine::Quaternion& rotation);
    void HideBlendImage();
    engine::Routine PoliceHeatTimer();
    engine::Routine ShowWaterLater();
    engine::Routine RestorePlayer(float inputHoldTime);
    engine::Routine SpiritBall();
    [[nodiscard]] engine::GameObject* CurrentRig() const;
    [[nodiscard]] engine::Transform* ForRig(const engine::Ref<engine::Transform>& rig0,
                                            const engine::Ref<engine::Transform>& rig1) const;
    /// A copy of `effect` at `position`/`rotation`, activated; destroyed after `life` seconds when > 0.
    engine::GameObject* SpawnEffect(const engine::Ref<engine::Transform>& effect,
                                    const engine::Vector3& position, const engine::Quaternion& rotation,
                                    float life);
    void SpawnProjectile(const engine::Ref<engine::Transform>& effect, engine::Transform* at);
    void PlaceBoard(bool carried, bool hideOnly);
    /// On foot, not on a power, a ride, the phone or the drone already.
    [[nodiscard]] bool PlayerOnFootInTheOpen() const;
    void BeginDroneMode();
    engine::Ref<engine::Transform> firePointBeforeDrone_;

    [[nodiscard]] static bool PlayerInWater();
    [[nodiscard]] static bool PlayerInRewardedHeli();
    // The rides' and the flying horse's static active flags.
    [[nodiscard]] static bool RollerCoasterActive();
    [[nodiscard]] static bool RidingPegasus();
    [[nodiscard]] static bool FerrisWheelActive();
    [[nodiscard]] static bool TrainActive();

    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
