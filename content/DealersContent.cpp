/*
 * Builds the open world's three mission dealers in code. Builders for the gunman, target car, park
 * point and capture point are registered under template names, and the level builders load those
 * names as prefabs, so registration belongs before the build. BuildOpenWorldDealers makes an
 * inactive root, has a dealer with an inactive mission level built under it for each mission,
 * lists the dealers in a hub and then switches the root on. The guards' and squad's routes and the
 * stunt car stand outside that root, so they don't depend on its being active.
 */
#include "content/DealersContent.h"

#include <string>
#include <utility>
#include <vector>

#include "content/MissionPeople.h"
#include "content/SceneBuild.h"
#include "content/VehicleContent.h"
#include "flow/MGameController.h"
#include "flow/MapMarker.h"
#include "missions_npc/A_CSMission.h"
#include "missions_npc/A_CStuntMission.h"
#include "missions_npc/CarStollenDealer.h"
#include "missions_npc/CarStuntsDealer.h"
#include "missions_npc/MDealers.h"
#include "missions_npc/MEnemyAI.h"
#include "missions_npc/MOfficersDealer.h"
#include "missions_npc/MParkingPoint.h"
#include "missions_npc/OKMission.h"
#include "missions_npc/StolenCar.h"
#include "missions_npc/StuntPoint.h"
#include "missions_npc/WaypointGroup.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/SplineFollower.h"
#include "platform/kits/SplinePath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

/// Metres a second the briefing camera flies.
constexpr float kBriefingCameraSpeed = 6.0f;

// Yaw is in degrees about the vertical axis; pitch and roll are zero, so whatever is placed here
// stands upright.
GameObject* At(const std::string& name, GameObject* parent, const Vector3& at, float yaw = 0.0f) {
    GameObject* go = Make(name, parent);
    go->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    return go;
}

// Makes a trigger box that stands on the object's origin. The centre is raised by half the height:
// a 3 m high zone is centred at 1.5 m and spans 0 to 3 m, where a centre at the origin would sink
// half of it below the ground point.
engine::BoxCollider* Zone(GameObject* go, const Vector3& size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetCenter({0.0f, size.y / 2.0f, 0.0f});
    return box;
}

// --- templates ---------------------------------------------------------------------------------

/// A dealer's gunman: off the radar until a squad mission shows him; destroyed when the mission
/// fails or is left.
void BuildGunman(GameObject& root) {
    MakeMissionPerson(root, "Enemy");
    game::MEnemyAI* ai = ArmGunman(&root, false);
    // The marker is fetched, not added, so the calls above must already have put one on the
    // person.
    root.GetComponent<game::MapMarker>()->isActive = false;
    OnMissionDeath(&root, StopGunman(ai), {});
}

void BuildTargetCar(GameObject& root) {
    BuildCar(root, {.kind = CarKind::Player});
    root.AddComponent<game::StolenCar>();
    root.AddComponent<game::MapMarker>()->markerSprite = "car";
}

void BuildParkPoint(GameObject& root) {
    root.SetTag("ParkingPoint");
    Zone(&root, {6.0f, 3.0f, 8.0f});
    root.AddComponent<game::MParkingPoint>();
    root.AddComponent<game::MapMarker>()->markerSprite = "parking";
}

void BuildCapturePoint(GameObject& root) {
    Zone(&root, {6.0f, 3.0f, 6.0f});
    root.AddComponent<game::StuntPoint>();
    root.AddComponent<game::MapMarker>()->markerSprite = "checkpoint";
}

// --- scene -------------------------------------------------------------------------------------

/// A route under `routes` (always shown, so it is filled before a level hands it out).
game::WaypointGroup* Route(const std::string& name, GameObject* routes, const std::vector<Vector3>& points) {
    GameObject* go = Make(name, routes);
    // Pre-incremented in the loop, so the names count from 1: "Waypoint (1)", "Waypoint (2)". The
    // children keep the order of `points`.
    int n = 0;
    for (const Vector3& p : points)
        At("Waypoint (" + std::to_string(++n) + ")", go, p);
    // Added last, when the waypoints are already children: `routes` is active, so the group could
    // wake as soon as it is added.
    return go->AddComponent<game::WaypointGroup>();
}

// Lays the briefing camera's path under the level itself, unlike the routes, so it is switched on
// and off with the level. The points become children in flying order before the path component is
// added.
kits::SplinePath* CameraPath(GameObject* level, const std::vector<Vector3>& points) {
    GameObject* go = Make("CameraPath", level);
    int n = 0;
    for (const Vector3& p : points)
        At("PathPoint (" + std::to_string(++n) + ")", go, p);
    return go->AddComponent<kits::SplinePath>();
}

// Makes one numbered, otherwise empty object for each position and yaw, and returns their
// transforms in the same order, so callers can line them up by index with their prefab lists. An
// empty `places` gives an empty list.
std::vector<engine::Ref<Transform>> SpawnPoints(const std::string& name, GameObject* level,
                                                const std::vector<std::pair<Vector3, float>>& places) {
    std::vector<engine::Ref<Transform>> points;
    int n = 0;
    for (const auto& [at, yaw] : places)
        points.emplace_back(At(name + " (" + std::to_string(++n) + ")", level, at, yaw)->transform());
    return points;
}

/// A dealer: its trigger, its figure and its radar marker, with one mission level of kind `T`
/// (inactive) under it.
template <class TDealer, class TMission>
TMission* BuildDealer(GameObject* dealers, const char* name, const Vector3& at) {
    GameObject* go = At(name, dealers, at);
    auto* dealer = go->AddComponent<TDealer>();
    dealer->boxCollider = Zone(go, {3.0f, 2.5f, 3.0f});
    dealer->visual = Make("Visual", go);
    Make("Model", dealer->visual);
    go->AddComponent<game::MapMarker>()->markerSprite = "dealer";
    // Inactive from the start, so the mission component added below stays asleep while the caller
    // fills in its fields through the returned pointer.
    GameObject* level = Make("Level (1)", go, false);
    dealer->missions.emplace_back(level);
    return level->AddComponent<TMission>();
}

// The enemies, spawn points and routes line up by index. Each spawn point is the first waypoint of
// its route and faces along it: the first gunman starts at (85, 0, 30) with yaw 90 and his route
// runs to (95, 0, 30).
void BuildSquadLevel(GameObject* dealers, GameObject* routes) {
    auto* level =
        BuildDealer<game::MOfficersDealer, game::OKMission>(dealers, "MOfficersDealer", {90, 0, 90});
    GameObject* go = level->gameObject();
    level->missionStatment = {"Three of Sarvik's men run guns south of here, by the east road.",
                              "They shoot on sight. Take all three down.", "The clock is running. Go."};
    level->cameraPath = CameraPath(go, {{90, 12, 96}, {92, 15, 72}, {88, 10, 46}});
    level->isSarvikSquad = true;
    // Equals the number of entries in `enemies` below; change the two together, along with the
    // "three" in the briefing text.
    level->sarvikToKill = 3;
    const engine::Prefab gunman = engine::Resources::Load(DealerTemplateNames::kGunman);
    level->enemies = {gunman, gunman, gunman};
    level->spawnPoints =
        SpawnPoints("SpawnPoint", go, {{{85, 0, 30}, 90}, {{92, 0, 22}, 0}, {{80, 0, 40}, -90}});
    level->wayPoints = {Route("SquadRoute (1)", routes, {{85, 0, 30}, {95, 0, 30}}),
                        Route("SquadRoute (2)", routes, {{92, 0, 22}, {92, 0, 38}}),
                        Route("SquadRoute (3)", routes, {{80, 0, 40}, {70, 0, 40}})};
}

// The car stands at z 62 with a guard 6 m to either side, and the bay lies 37 m further south at z
// 25. Moving any of them also affects the briefing text and the camera path, which passes over
// both places.
void BuildStolenCarLevel(GameObject* dealers, GameObject* routes) {
    auto* level =
        BuildDealer<game::CarStollenDealer, game::A_CSMission>(dealers, "CarStollenDealer", {-90, 0, 90});
    GameObject* go = level->gameObject();
    level->missionStatment = {"A rival leaves his car just south of here, with two guards on it.",
                              "Take the car.", "Then drive it into the marked bay further south."};
    level->cameraPath = CameraPath(go, {{-90, 12, 96}, {-92, 10, 70}, {-90, 14, 42}, {-90, 10, 26}});
    level->cars = {engine::Resources::Load(DealerTemplateNames::kTargetCar)};
    level->spawnPoint = SpawnPoints("CarSpawnPoint", go, {{{-90, 0.65f, 62}, 180}});
    level->doHaveGuards = true;
    const engine::Prefab gunman = engine::Resources::Load(DealerTemplateNames::kGunman);
    level->guards = {gunman, gunman};
    level->spawnPoints = SpawnPoints("GuardSpawnPoint", go, {{{-96, 0, 66}, 180}, {{-84, 0, 58}, 0}});
    // Same pairing as in the squad level: guard 1 starts at (-96, 0, 66) facing 180, the way his
    // route leads to z 54, and guard 2 walks the opposite way on the other side of the car.
    level->guardsPath = {Route("GuardRoute (1)", routes, {{-96, 0, 66}, {-96, 0, 54}}),
                         Route("GuardRoute (2)", routes, {{-84, 0, 58}, {-84, 0, 70}})};
    level->parkingPrefab = {engine::Resources::Load(DealerTemplateNames::kParkPoint)};
    level->parkingSpawnPoint = SpawnPoints("ParkSpawnPoint", go, {{{-90, 0, 25}, 0}});
}

// The checkpoints stand 16 m apart on the line x = 80, at z -78, -62 and -46. The car is parked on
// the same line at z -95, facing them, so the player can drive straight through.
void BuildStuntLevel(GameObject* dealers, GameObject* world) {
    auto* level =
        BuildDealer<game::CarStuntsDealer, game::A_CStuntMission>(dealers, "CarStuntsDealer", {90, 0, -90});
    GameObject* go = level->gameObject();
    level->missionStatment = {"Three checkpoints run north along the east road.",
                              "Take the car parked by me and drive through all three before time runs out."};
    level->cameraPath = CameraPath(go, {{90, 12, -96}, {82, 10, -76}, {80, 12, -46}});
    const engine::Prefab point = engine::Resources::Load(DealerTemplateNames::kCapturePoint);
    level->capturePointPrefab = {point, point, point};
    level->capturePointSpawnPoint =
        SpawnPoints("CapturePointSpawnPoint", go, {{{80, 0, -78}, 0}, {{80, 0, -62}, 0}, {{80, 0, -46}, 0}});
    // Matches the three prefabs and three spawn points above; a checkpoint added or removed has to
    // change all of these.
    level->totalPointsToCapture = 3;

    // Goes under `world` and not under the level, so it is there whether or not the mission is
    // running. It is built inactive and switched on only once it is complete and in place.
    GameObject* car = Make("StuntCar", world, false);
    BuildCar(*car, {.kind = CarKind::Player});
    car->transform()->SetPositionAndRotation({80, 0.65f, -95}, engine::Quaternion::identity());
    car->SetActive(true);
}

}  // namespace

// The level builders load these same four names, so a template dropped here leaves a level without
// its prefab.
void RegisterDealersContent() {
    engine::Resources::Register(DealerTemplateNames::kGunman, BuildGunman);
    engine::Resources::Register(DealerTemplateNames::kTargetCar, BuildTargetCar);
    engine::Resources::Register(DealerTemplateNames::kParkPoint, BuildParkPoint);
    engine::Resources::Register(DealerTemplateNames::kCapturePoint, BuildCapturePoint);
}

void BuildOpenWorldDealers(game::MGameController& gc, GameObject* world) {
    // The camera object and the skip button are both optional: a controller without them still
    // gets its dealers.
    if (gc.objectCamera) {
        gc.objectCamera->AddComponent<engine::Camera>();
        gc.objectCamera->AddComponent<kits::SplineFollower>()->speed = kBriefingCameraSpeed;
    }
    // A briefing shows it 2 s in.
    if (gc.skipButton)
        gc.skipButton->gameObject()->SetActive(false);

    // A root of its own, active at once, because the routes must be ready before a level uses them
    // while the dealers' root is still asleep.
    GameObject* routes = MakeRoot("DealerRoutes");
    // Filled before it wakes: the hub stores its mark under the first dealer's name then, and the
    // dealers look at their levels when enabled.
    GameObject* root = MakeRoot("Dealers", false);
    GameObject* dealers = Make("DealerFigures", root);
    // The order of these calls sets the child order under "DealerFigures", and so the hub's list:
    // squad, stolen car, stunts. The squad dealer is therefore the first one, whose name the hub
    // uses.
    BuildSquadLevel(dealers, routes);
    BuildStolenCarLevel(dealers, routes);
    BuildStuntLevel(dealers, world);
    auto* hub = Make("MDealers", root)->AddComponent<game::MDealers>();
    // Takes every child of "DealerFigures" as a dealer, so nothing else may be put there. The hub
    // itself sits beside it, under the root.
    for (int i = 0; i < dealers->transform()->childCount(); ++i)
        hub->dealers.emplace_back(dealers->transform()->GetChild(i)->gameObject());
    root->SetActive(true);
}

}  // namespace content
