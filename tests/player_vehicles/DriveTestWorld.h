/*
 * Lets a test act as the player: the constructor builds the world, SpawnCar adds cars, and the
 * helpers walk, tap and wait frame by frame. Board chains WalkToCar, TapAction and a wait for the
 * seat; Leave taps the same button and waits for the drive ability to end. The walking, tapping
 * and boarding helpers return false on failure and their waits are bounded, so a test should check
 * each result before going on. The controller gc is the shared hub: the build steps fill it, and
 * the helpers read the player, the button and the seated flag back from it.
 */
#pragma once

#include <cmath>
#include <vector>

// A small open world for boarding tests: ground, the scene controller with the HUD pieces, pools
// and cameras the drive sources switch, the audio manager, a facade with scripted networks, and
// the player character with the character-controller package. Cars come from the game's own car
// builder.

#include <string>

#include "content/VehicleContent.h"
#include "flow/AudioManager.h"
#include "flow/MGameController.h"
#include "missions_npc/A_MPoliceController.h"
#include "missions_npc/MTrafficDriver.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/Drive.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/kits/VKT_AICarController.h"
#include "platform/kits/VKT_InputManager.h"
#include "platform/kits/VKT_SceneManager.h"
#include "platform/kits/VirtualButton.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIQuery.h"
#include "player_vehicles/CarDriver.h"
#include "player_vehicles/VKTDriveSource.h"
#include "tests/services/AdsTestSupport.h"

namespace drivetest {

using namespace engine;
using game::MGameController;
using game::VKTDriveSource;

class DriveTest : public GameTest {
protected:
    DriveTest() {
        // Registered before BuildAudio, which fetches its clips by these names.
        for (const char* clip : {"MenDie", "WomenDie", "DoorOpen", "DoorClose", "Friction", "CarEngine"})
            AudioClips::Register(clip, 1.0f);
        auto* ground = GameObject::Create("Ground");
        // The box is one metre thick and centred at -0.5, which puts its top face at y = 0.
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({2000.0f, 1.0f, 2000.0f});

        // Has to come before BuildCharacter, which stores the player's transform in gc.
        BuildController();
        BuildAudio();
        BuildAds();
        BuildCharacter();
        Frame();
    }

    // --- the world ---------------------------------------------------------------------------

    void BuildController() {
        gc = GameObject::Create("MGameController")->AddComponent<MGameController>();
        auto* hud = GameObject::Create("HUD");
        auto* action = GameObject::Create("ActionBtn", hud->transform());
        auto* press = action->AddComponent<kits::VirtualButton>();
        // Connects the button's click to the virtual button by method name, so the press made in
        // TapAction reaches the same control a finger would.
        action->AddComponent<Button>()->onClick().AddPersistentListener(press, "Press");
        // Badge() finds the badge by child index, so the holder must stay the first child of the
        // action button and the badge the first child of the holder.
        auto* badgeHolder = GameObject::Create("BadgeHolder", action->transform());
        GameObject::Create("Badge", badgeHolder->transform())->SetActive(false);
        // Hidden at the start; TapAction needs the button on screen, so a tap fails until the game
        // shows it.
        action->SetActive(false);
        gc->ActionBtn = action;
        gc->radio = Hidden("radio", hud);
        gc->boostButton = Hidden("boostButton", hud);
        // The scene begins on foot: the walking controls and player camera are active, while the
        // car controls and car camera start inactive.
        gc->playerController = GameObject::Create("playerController", hud->transform());
        gc->carController = Hidden("carController", hud);

        gc->playerCamera = GameObject::Create("playerCamera");
        gc->playerCamera->AddComponent<kits::CameraController>();
        auto* vkt = GameObject::Create("vktCamera");
        gc->vktCamera = vkt->AddComponent<kits::CarFollowCamera>();
        vkt->SetActive(false);

        auto* driver = GameObject::Create("VevurCarDriver(Clone)");
        driver->SetActive(false);
        content::AddCarDriverModel(*driver);
        gc->CarDrive = driver;

        gc->trafficDriverPool = GameObject::Create("trafficDriverPool")->transform();
        gc->policeDriverPool = GameObject::Create("policeDriverPool")->transform();
        gc->playerCarPool = GameObject::Create("playerCarPool")->transform();
        auto* police = GameObject::Create("policeController");
        police->AddComponent<game::A_MPoliceController>();
        police->SetActive(false);
        gc->policeController = police;
    }

    static GameObject* Hidden(const std::string& name, GameObject* parent) {
        auto* go = GameObject::Create(name, parent->transform());
        go->SetActive(false);
        return go;
    }

    void BuildAudio() {
        auto* go = GameObject::Create("AudioManager");
        audio = go->AddComponent<game::AudioManager>();
        // Each list holds a single clip, so whichever entry is picked, Played can count it under a
        // known name.
        audio->menDieClips = {AudioClips::Get("MenDie")};
        audio->womenDieClips = {AudioClips::Get("WomenDie")};
        audio->doorCarOpenClips = {AudioClips::Get("DoorOpen")};
        audio->doorCarCloseClips = {AudioClips::Get("DoorClose")};
        audio->exitCarFrictionClip = AudioClips::Get("Friction");
        auto source = [go](const char* name) {
            auto* s = GameObject::Create(name, go->transform())->AddComponent<AudioSource>();
            // With play on awake off, building the sources starts no sound of its own.
            s->SetPlayOnAwake(false);
            return s;
        };
        audio->audioSource = source("audioSource");
        audio->hitAudioSource = source("hitAudioSource");
        audio->extraAudioSource = source("extraAudioSource");
    }

    void BuildAds() {
        auto* go = GameObject::Create("AdsManager");
        ads = go->AddComponent<game::AdsManager>();
        admob = go->AddComponent<adstest::FakeAdmob>();
        max = go->AddComponent<adstest::FakeAppLovin>();
        auto* consent = go->AddComponent<adstest::FakeConsent>();
        ads->Admob = admob;
        ads->Applovin = max;
        ads->AdmobConsent = consent;
        ads->InternetPanel = go->AddComponent<game::InternetPanelManager>();
        // The fakes answer only when told to. Everything is wired before Initialize, consent is
        // completed after it, and a frame passes before either network reports in.
        ads->Initialize();
        consent->Complete("Consent CanRequestAds");
        Frame();
        max->ReportReady();
        admob->Initialize();
        // With no delay to wait out and the get-in-car ad switched on, the first boarding can
        // already ask for an interstitial.
        ads->NextInterstitialDelay = 0;
        ads->showGetInCarAd = true;
    }

    void BuildCharacter() {
        auto* character = GameObject::Create("Vevur(Clone)");
        // Kept inactive while the controller package is added, so its components wake together
        // once all of them are present.
        character->SetActive(false);
        character->SetTag("Player");
        content::AddCharacterController(*character);
        character->SetActive(true);
        gc->player = character->transform();
        loco = character->GetComponent<kits::UltimateCharacterLocomotion>();
        drive = character->GetComponent<kits::Drive>();
    }

    /// A car of `options` at `position`, turned `yaw` degrees from +z, resting on its wheels.
    VKTDriveSource* SpawnCar(const content::CarOptions& options, const Vector3& position = {0, 0.65f, 10},
                             float yaw = 0.0f) {
        auto* car = GameObject::Create("Car" + std::to_string(++cars_));
        // Built and placed while inactive, so the car first becomes active at its final position
        // and heading and not at the origin.
        car->SetActive(false);
        content::BuildCar(*car, options);
        car->transform()->SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
        car->SetActive(true);
        return car->GetComponent<VKTDriveSource>();
    }

    // --- what the player does ------------------------------------------------------------------

    engine::Transform* character() const { return gc->player; }

    /// Walks the character to (x, z) at its walking speed; false when it did not arrive in time.
    bool WalkTo(float x, float z) {
        // A refused destination ends the walk at once, without running any frames.
        if (!loco->SetDestination({x, 0.0f, z}))
            return false;
        const Vector3 here = character()->position();
        // Allows the straight-line time plus two seconds: 10 m at 2 m/s gives 7 seconds, or about
        // 420 frames. Using here.y for both points keeps height out of the distance.
        const float timeout = Vector3::Distance(here, {x, here.y, z}) / loco->walkSpeed + 2.0f;
        for (float t = 0.0f; t < timeout && loco->hasDestination(); t += 1.0f / 60.0f)
            Frame();
        // Arrival is judged by the destination having been cleared, not by comparing positions.
        return !loco->hasDestination();
    }
    /// Walks round the car (the character cannot pass through it) to beside its start location,
    /// on the car's -x side.
    bool WalkToCar(VKTDriveSource* car) {
        Transform* t = car->transform();
        // The car needs a child with this name, because the result of Find is used directly.
        const Vector3 marker = t->Find("AbilityStartLocation")->position();
        // Coming from another car of the row the test's cars stand in: the street in front of the
        // row is clear.
        const float street = t->position().z - 4.5f;
        // Only a character more than 4 m away along x takes this detour, moving straight along z
        // to the street first. For a car at z = 10 the street is at z = 5.5; someone already
        // within 0.1 of it skips the step.
        if (std::fabs(character()->position().x - t->position().x) > 4.0f &&
            std::fabs(character()->position().z - street) > 0.1f &&
            !WalkTo(character()->position().x, street))
            return false;
        // Then round a ring about the car, corner by corner, in the car's own frame.
        constexpr float kX = 2.4f, kZ = 3.6f;
        // Working in the car's own frame keeps the corners valid however the car is turned.
        const Vector3 local = t->InverseTransformPoint(character()->position());
        // Picks the end of the car the character is already nearer to, which keeps the way round
        // short.
        const float back = local.z < 0.0f ? -kZ : kZ;
        std::vector<Vector3> route;
        // Skipped when the character is already out on the -x side. From local (3, 0, 1) the route
        // is (2.4, 3.6) then (-2.4, 3.6) in x and z; from (0, 0, -5) it is only (-2.4, -3.6).
        if (local.x > -kX + 0.1f) {
            if (std::fabs(local.z) < kZ)
                route.push_back({kX, 0, back});  // beside the far side: round its end
            route.push_back({-kX, 0, back});
        }
        for (const Vector3& c : route) {
            const Vector3 at = t->TransformPoint(c);
            if (!WalkTo(at.x, at.z))
                return false;
        }
        // Aims half a metre beyond the marker, on the line from the car's centre through it, so
        // the character ends up outside the car.
        const Vector3 beside = marker + (marker - t->position()).normalized() * 0.5f;
        return WalkTo(beside.x, beside.z);
    }
    /// Taps the action button as the player does (it must be on screen).
    bool TapAction() {
        Button* button = UIQuery::FindButton("ActionBtn");
        if (!button || !button->Press())
            return false;
        // Gives the game one frame to act on the press before the caller looks at the result.
        Frame();
        return true;
    }
    /// Walks up, taps and waits until seated.
    bool Board(VKTDriveSource* car) {
        // The tap is tried only after a completed walk, so a failed approach never presses the
        // button.
        if (!WalkToCar(car) || !TapAction())
            return false;
        // Gives up after 600 frames, ten seconds at 60 frames per second. The loop watches the
        // ability's state but the result comes from the controller, so success needs the
        // controller to agree that the player is in the car.
        for (int i = 0; i < 600 && drive->driveState() != kits::Drive::DriveState::Drive; ++i)
            Frame();
        return gc->isPlayerInCar;
    }
    /// Taps the action button and waits until the character stands beside the car.
    bool Leave() {
        if (!TapAction())
            return false;
        // Waits for the whole ability to finish, not merely for the driving state to end, under
        // the same limit of 600 frames.
        for (int i = 0; i < 600 && drive->IsActive(); ++i)
            Frame();
        return !drive->IsActive();
    }
    // The driving input is static and shared by all cars, so it is released at the end to keep
    // later frames from being driven by it.
    void Hold(float throttle, float steer, float seconds) {
        kits::VKT_InputManager::SetDriving(throttle, steer);
        Advance(seconds);
        kits::VKT_InputManager::Release();
    }
    int InterstitialAsks() const {
        // Loads on max count as well as shows, so an ask that leads to a load there instead of an
        // ad is still noticed.
        return max->interstitialShows + admob->interstitialShows + max->interstitialLoads;
    }
    GameObject* Badge() const { return gc->ActionBtn->transform()->GetChild(0)->GetChild(0)->gameObject(); }
    static int Played(const char* clip) { return AudioLog::Count(AudioEventKind::Play, clip); }

    MGameController* gc = nullptr;
    game::AudioManager* audio = nullptr;
    game::AdsManager* ads = nullptr;
    adstest::FakeAdmob* admob = nullptr;
    adstest::FakeAppLovin* max = nullptr;
    kits::UltimateCharacterLocomotion* loco = nullptr;
    kits::Drive* drive = nullptr;

private:
    // Numbers the cars so that each one spawned in a test gets its own name: Car1, Car2 and so on.
    int cars_ = 0;
};

}  // namespace drivetest
