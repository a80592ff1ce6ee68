/*
 * Builds the open world's ground, rim walls, walkable surface, road lanes, pavements and
 * pedestrians, and registers the recipes for traffic vehicles and their occupants. Registration
 * ties a builder function to each template name, and the road step looks the vehicles up by the
 * same names to fill the spawner's prefab list. Cars and the bike go through one vehicle builder
 * steered by a small model record, while pedestrians and seated occupants start from one walker
 * builder and then differ in what is added or switched off. The layout follows from a few shared
 * distances in metres, so changing one moves lanes, pavements or walls together.
 */
#include "content/OpenWorldTraffic.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/PlayerVehicleContent.h"
#include "content/SceneBuild.h"
#include "content/ShowroomContent.h"
#include "content/VehicleContent.h"
#include "flow/MGameController.h"
#include "flow/TrafficInitializer.h"
#include "missions_npc/A_BikeColor.h"
#include "missions_npc/A_CarIndex.h"
#include "missions_npc/BikeTrafficDriver.h"
#include "missions_npc/CarColor.h"
#include "missions_npc/MTrafficDriver.h"
#include "missions_npc/TrafficSystemPlayerHook.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/Health.h"
#include "platform/kits/KillHeight.h"
#include "platform/kits/Pedestrian.h"
#include "platform/kits/PedestrianPath.h"
#include "platform/kits/PedestrianSystem.h"
#include "platform/kits/TrafficAI.h"
#include "platform/kits/TrafficCar.h"
#include "platform/kits/TrafficLane.h"
#include "platform/kits/TrafficSpawner.h"
#include "platform/kits/TrafficSystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player_vehicles/VKTDriveSource.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The city: four blocks between roads on x and z = -60, 0, 60; the ring road around them carries
// one lane each way.
constexpr float kRing = 60.0f;
// Lanes lie this far to either side of the road's centre line, at 58 and 62 when the ring is at
// 60, so the two directions are 4 m apart.
constexpr float kLaneOffset = 2.0f;
// Measured from the road's centre line: a block from 0 to 60 gets a pavement loop from 7 to 53,
// which is 5 m inside the inner lane at 58.
constexpr float kPavementInset = 7.0f;
// Half the side of the walkable square. It has to stay above 53, the farthest pavement coordinate,
// or pedestrians would be placed off the mesh.
constexpr float kCityHalfSize = 100.0f;
// The rim walls stand inside the edge of the ground, beyond everything traffic and the spawners
// use (the traffic places and keeps cars within 150 m of the player, who stays inside the walls).
constexpr float kRim = 150.0f;
// The ground runs 8 m past the outer face of the walls, which ends at 152, so no wall stands over
// an edge.
constexpr float kGroundHalfSize = kRim + 10.0f;
constexpr float kWallHeight = 4.0f;
constexpr float kWallThickness = 2.0f;

// The position is local, so the new object shifts with its parent.
GameObject* At(const std::string& name, Transform* parent, const Vector3& position) {
    GameObject* go = Make(name, parent);
    go->transform()->SetLocalPosition(position);
    return go;
}

/// A loop of waypoints under `route`, one child per corner.
void Waypoints(GameObject* route, const std::vector<Vector3>& corners) {
    for (std::size_t i = 0; i < corners.size(); ++i)
        At("Waypoint (" + std::to_string(i + 1) + ")", route->transform(), corners[i]);
}

// Returns four corners without repeating the first. Both orders start at (minX, minZ) and the flag
// only reverses the way round: true goes along x first, false along z first.
std::vector<Vector3> Square(float minX, float minZ, float maxX, float maxZ, bool clockwise) {
    std::vector<Vector3> corners = {{minX, 0, minZ}, {maxX, 0, minZ}, {maxX, 0, maxZ}, {minX, 0, maxZ}};
    if (!clockwise)
        corners = {{minX, 0, minZ}, {minX, 0, maxZ}, {maxX, 0, maxZ}, {maxX, 0, minZ}};
    return corners;
}

// The caller passes one material to several parts, so the parts of a vehicle refer to the same
// paint.
engine::Renderer* Painted(const std::string& name, Transform* parent,
                          const std::shared_ptr<engine::Material>& paint) {
    auto* renderer = Make(name, parent)->AddComponent<engine::Renderer>();
    renderer->SetSharedMaterial(paint);
    return renderer;
}

/// The body collider used while the player drives the vehicle: a box hull, off in traffic.
void BodyHull(GameObject& root, const Vector3& size) {
    // x and z are halved but y is the full height, because the hull stands on the root's origin
    // instead of being centred on it. A sedan spans x -0.95 to 0.95, y 0 to 1.45 and z -2.3 to
    // 2.3.
    const float x = size.x / 2, y = size.y, z = size.z / 2;
    std::vector<Vector3> v = {{-x, 0, -z}, {x, 0, -z}, {x, y, -z}, {-x, y, -z},
                              {-x, 0, z},  {x, 0, z},  {x, y, z},  {-x, y, z}};
    // Two triangles for each of the six faces, in the order back, front, bottom, top, left, right.
    // Vertices 0 to 3 are the back face and 4 to 7 the front, so reordering the vertex list breaks
    // these indices.
    std::vector<int> t = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                          3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    auto* hull = root.AddComponent<engine::MeshCollider>();
    hull->SetMesh(std::move(v), std::move(t));
    hull->SetConvex(true);
    hull->SetEnabled(false);
}

// What sets one traffic vehicle apart from another. Size is width, height and length in metres,
// and sensor, hull, wheels and probe are all derived from it; the bike flag selects mass, wheel
// layout, seat and drive parts.
struct VehicleModel {
    Vector3 size;
    float maxSpeed;
    Color paint;
    bool bike;
};

void BuildVehicle(GameObject& root, const VehicleModel& model) {
    root.SetTag("TrafficCar");
    root.SetLayer(Layers::kTrafficVehicle);
    Transform* t = root.transform();

    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(model.bike ? 180.0f : 1200.0f);
    // A kinematic body is moved by code and not by forces or impacts, which suits a vehicle that
    // follows a lane.
    body->SetIsKinematic(true);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);

    // The traffic sensor: what is just ahead of the vehicle.
    auto* sensor = root.AddComponent<engine::BoxCollider>();
    sensor->SetIsTrigger(true);
    sensor->SetSize({model.size.x, 1.0f, 4.0f});
    // Half the length plus half the sensor's own 4 m puts its near end at the front bumper. For a
    // sedan the centre is 2.3 + 2 = 4.3, covering z 2.3 to 6.3. Changing the 4.0 above means
    // changing the 2.0 here.
    sensor->SetCenter({0.0f, 0.75f, model.size.z / 2 + 2.0f});
    BodyHull(root, model.size);

    // The traffic-only part: the body the traffic collides with, hidden while the player has it.
    auto* trafficPart = Make("trafficCarObject", t);
    auto* box = trafficPart->AddComponent<engine::BoxCollider>();
    box->SetSize(model.size);
    // Raised 5 cm so that the underside does not touch the ground: a sedan's box runs from y 0.05
    // to 1.5.
    box->SetCenter({0.0f, model.size.y / 2 + 0.05f, 0.0f});

    // Made anew in each call, so two vehicles built here do not share a paint, while Body and
    // Doors of one vehicle do.
    auto paint = std::make_shared<engine::Material>();
    paint->name = "VehiclePaint";
    paint->color = model.paint;
    std::vector<engine::Ref<engine::Renderer>> painted = {Painted("Body", t, paint)};
    if (!model.bike)
        painted.emplace_back(Painted("Doors", t, paint));

    auto* car = root.AddComponent<kits::TrafficCar>();
    car->isBike = model.bike;
    auto* wheels = Make("Wheels", t)->transform();
    // A bike's wheels sit on the centre line, so -wx below is zero for it. A sedan gets 0.95 - 0.1
    // = 0.85, just inside its flanks.
    const float wx = model.bike ? 0.0f : model.size.x / 2 - 0.1f;
    // Axles are set in 0.7 m from each end: 1.6 for a sedan, 0.35 for the bike. A model shorter
    // than 1.4 m would swap front and rear.
    const float wz = model.size.z / 2 - 0.7f;
    car->frontWheels.emplace_back(
        At(model.bike ? "WheelFront" : "WheelFL", wheels, {-wx, 0.35f, wz})->transform());
    car->rearWheels.emplace_back(
        At(model.bike ? "WheelRear" : "WheelRL", wheels, {-wx, 0.35f, -wz})->transform());
    // The entries above already serve as the bike's only front and rear wheel; cars add the
    // right-hand pair here, giving two per list.
    if (!model.bike) {
        car->frontWheels.emplace_back(At("WheelFR", wheels, {wx, 0.35f, wz})->transform());
        car->rearWheels.emplace_back(At("WheelRR", wheels, {wx, 0.35f, -wz})->transform());
    }

    auto* ai = root.AddComponent<kits::TrafficAI>();
    ai->maxSpeed = model.maxSpeed;
    // Slightly wider than the vehicle, 1.05 for a sedan, so that the probe also catches what the
    // flanks would scrape.
    ai->probeRadius = model.size.x / 2 + 0.1f;
    ai->frontOffset = model.size.z / 2;
    // Every layer except 2 and kFallen. BuildPedestrian gives kFallen as the layer for a downed
    // walker, so the probe does not pick up people lying on the road.
    ai->probeLayers = ~((1 << 2) | (1 << Layers::kFallen));
    root.AddComponent<kits::Health>();
    // Off while it drives in traffic (the traffic car switches it); a car left standing is walked round.
    AddParkedCarve(root, {model.size.x, 2.0f, model.size.z}, 0.75f);

    auto* seat = At("trafficDriverLocation", t, {model.bike ? 0.0f : -0.4f, 0.5f, 0.1f});
    if (model.bike) {
        // Where the player's boarding starts, beside the bike; the rider steps there when thrown off.
        At("AbilityStartLocation", seat->transform(), {-1.0f, -0.5f, 0.0f});
        root.AddComponent<game::A_BikeColor>()->bikeRenderer = painted;
        AddTrafficBikeDriveParts(root, model.size);
    } else {
        root.AddComponent<game::CarColor>()->carRenderer = painted;
        AddTrafficCarDriveParts(root, model.size);
        AddWreckOnDeath(root);
    }
}

/// A character of the city on foot: capsule body, health and animator.
void BuildWalker(GameObject& root, const std::string& tag) {
    root.SetTag(tag);
    root.SetLayer(Layers::kPedestrian);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // Half the height, which puts the capsule's foot at the root's origin, so a walker is placed
    // by its feet.
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    root.AddComponent<kits::Health>();
    root.AddComponent<kits::Animator>();
    Make("Model", root.transform());
}

// Separate torso and head shapes, handed back switched off. The torso covers y 0.9 to 1.5 and the
// head 1.53 to 1.77, so they do not overlap.
std::vector<engine::Ref<engine::Collider>> BodyColliders(GameObject& root) {
    auto* torso = Make("Torso", root.transform())->AddComponent<engine::BoxCollider>();
    torso->SetSize({0.45f, 0.6f, 0.3f});
    torso->SetCenter({0.0f, 1.2f, 0.0f});
    auto* head = Make("Head", root.transform())->AddComponent<engine::SphereCollider>();
    head->SetRadius(0.12f);
    head->SetCenter({0.0f, 1.65f, 0.0f});
    torso->SetEnabled(false);
    head->SetEnabled(false);
    return {torso, head};
}

engine::NavMeshAgent* SeatedAgent(GameObject& root) {
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetEnabled(false);
    return agent;
}

void BuildPedestrian(GameObject& root, bool male, const Vector3& at) {
    // Tags are matched as exact strings, so a change of spelling here must be made wherever they
    // are compared.
    BuildWalker(root, male ? "Pedestrain" : "FemalePedestrain");
    root.transform()->SetPosition(at);
    // A body a car can knock over; upright and weightless while it walks its pavement.
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(70.0f);
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* pedestrian = root.AddComponent<kits::Pedestrian>();
    pedestrian->walkSpeed = male ? 1.4f : 1.25f;
    pedestrian->downLayer = Layers::kFallen;
    // Its walk on the crowd: a little wider than its capsule, quick to turn aside, and giving way
    // more than the city's other walkers (the player never gives way to it).
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.35f;
    agent->height = 1.8f;
    // Taken from the pedestrian so that the agent and the walk cycle start from the same speed.
    agent->speed = pedestrian->walkSpeed;
    agent->acceleration = 4.0f;
    agent->angularSpeed = 360.0f;
    agent->avoidancePriority = 99;
    agent->SetEnabled(false);  // the pedestrian switches it on where its loop is on the mesh
}

/// Whatever fell out of the world goes back: a car to traffic or to its pool, anything else off.
void PutBack(GameObject& fallen) {
    // The pointer is tested before isTrafficCar is read. A vehicle that is not a traffic car falls
    // through and is switched off like any other object, and the return keeps a returned traffic
    // car from being switched off as well.
    if (auto* car = fallen.GetComponent<game::VKTDriveSource>(); car && car->isTrafficCar) {
        car->AddToTrafficSpawner();
        return;
    }
    fallen.SetActive(false);
}

void BuildGroundAndNavigation(GameObject* world) {
    auto* ground = Make("Ground", world);
    ground->SetTag("Ground");
    ground->SetLayer(Layers::kRoad);
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    floor->SetSize({2 * kGroundHalfSize, 1.0f, 2 * kGroundHalfSize});
    // Half the 1 m thickness below zero, so the top of the floor is at y = 0, the height of the
    // waypoints and the walkable surface.
    floor->SetCenter({0.0f, -0.5f, 0.0f});
    ground->AddComponent<kits::KillHeight>()->onFell = PutBack;

    auto* rim = Make("CityRim", world);
    // 2 * 150 + 2 * 2 = 304, so each wall reaches the outer faces of its neighbours and the
    // corners have no gap.
    const float along = 2 * kRim + 2 * kWallThickness;
    // Centre line of a wall: 151, which puts the inner face exactly at kRim and the outer one at
    // 152.
    const float out = kRim + kWallThickness / 2;
    const struct {
        const char* name;
        Vector3 centre;
        Vector3 size;
    } walls[] = {{"CityWall (North)", {0, kWallHeight / 2, out}, {along, kWallHeight, kWallThickness}},
                 {"CityWall (South)", {0, kWallHeight / 2, -out}, {along, kWallHeight, kWallThickness}},
                 {"CityWall (East)", {out, kWallHeight / 2, 0}, {kWallThickness, kWallHeight, along}},
                 {"CityWall (West)", {-out, kWallHeight / 2, 0}, {kWallThickness, kWallHeight, along}}};
    for (const auto& w : walls) {
        auto* wall = Make(w.name, rim);
        wall->SetLayer(Layers::kBuildingHouses);
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->SetSize(w.size);
        // The wall objects stay at the rim's origin; the collider's centre carries the offset.
        box->SetCenter(w.centre);
    }

    auto* surface = Make("NavMesh", world)->AddComponent<engine::NavMeshSurface>();
    surface->rects.push_back({.minX = -kCityHalfSize,
                              .minZ = -kCityHalfSize,
                              .maxX = kCityHalfSize,
                              .maxZ = kCityHalfSize,
                              .height = 0.0f,
                              .area = 0});
}

// Creates lanes and the vehicle parent even without a spawner, but then stops before anything is
// connected to them. The controller must have its spawner set before this runs.
void BuildRoadsAndSpawner(game::MGameController& gc, GameObject* trafficRoot) {
    trafficRoot->AddComponent<kits::TrafficSystem>();
    trafficRoot->AddComponent<game::TrafficSystemPlayerHook>();

    auto* roads = Make("Roads", trafficRoot);
    const float outer = kRing + kLaneOffset;
    const float inner = kRing - kLaneOffset;
    auto* outerLane = Make("Lane_Outer", roads);
    Waypoints(outerLane, Square(-outer, -outer, outer, outer, true));
    auto* innerLane = Make("Lane_Inner", roads);
    // Opposite order to the outer lane, which makes the two lanes run in opposite directions.
    Waypoints(innerLane, Square(-inner, -inner, inner, inner, false));
    auto* vehicles = Make("TrafficVehicles", trafficRoot);

    kits::TrafficSpawner* spawner = gc.trafficSpawner.Get();
    if (!spawner)
        return;
    // The lane components are added after the waypoints, so each finds its corners already in
    // place.
    spawner->lanes = {outerLane->AddComponent<kits::TrafficLane>(),
                      innerLane->AddComponent<kits::TrafficLane>()};
    spawner->vehicleRoot = vehicles->transform();
    // These are appended, while lanes is assigned outright, so a second call on the same spawner
    // would list every vehicle twice.
    for (const char* name : {TrafficTemplateNames::kSedan, TrafficTemplateNames::kHatchback,
                             TrafficTemplateNames::kVan, TrafficTemplateNames::kBike})
        spawner->vehiclePrefabs.push_back(engine::Resources::Load(name));
    spawner->poolSize = 12;
    spawner->onVehicleRegistered = &game::A_CarIndex::OnVehicleRegistered;
}

void BuildPavementsAndPedestrians(GameObject* pedestrianRoot) {
    auto* system = pedestrianRoot->AddComponent<kits::PedestrianSystem>();
    pedestrianRoot->AddComponent<game::TrafficSystemPlayerHook>();

    auto* pavements = Make("Pavements", pedestrianRoot);
    std::vector<std::vector<Vector3>> loops;
    int n = 0;
    // bx and bz are the low corner of a 60 m block, giving blocks from (-60, -60), (-60, 0), (0,
    // -60) and (0, 0), numbered in that order.
    for (float bx : {-kRing, 0.0f}) {
        for (float bz : {-kRing, 0.0f}) {
            auto* pavement = Make("Pavement (" + std::to_string(++n) + ")", pavements);
            // Pavement 1 runs from -53 to -7 on both axes. Odd and even pavements go round in
            // opposite ways. The corners are also kept in loops, to place the people below.
            loops.push_back(Square(bx + kPavementInset, bz + kPavementInset, bx + kRing - kPavementInset,
                                   bz + kRing - kPavementInset, n % 2 == 1));
            Waypoints(pavement, loops.back());
            system->paths.emplace_back(pavement->AddComponent<kits::PedestrianPath>());
        }
    }

    auto* people = Make("Pedestrians", pedestrianRoot);
    for (int i = 0; i < 12; ++i) {
        auto* person = Make("Pedestrian (" + std::to_string(i + 1) + ")", people);
        const auto& loop = loops[static_cast<std::size_t>(i) % loops.size()];
        // The remainder picks the pavement and the quotient the corner, so each of the four loops
        // gets three people at its first three corners. Person index 5 goes to the second loop,
        // second corner: (-53, 0, 53). More than 16 people would start to share corners.
        BuildPedestrian(*person, i % 2 == 0, loop[static_cast<std::size_t>(i / 4) % loop.size()]);
        system->pedestrians.emplace_back(person->GetComponent<kits::Pedestrian>());
    }
}

// Turns each existing child of the pool into an occupant, so the seats must be there beforehand;
// an absent pool is skipped. In a car pool every third one is female (indices 2, 5, 8), while
// riders ignore the index.
void FillOccupantPool(Transform* pool, bool bike) {
    if (!pool)
        return;
    int i = 0;
    for (Transform* seat : pool->children()) {
        if (bike)
            BuildBikeTrafficDriver(*seat->gameObject());
        else
            BuildTrafficDriver(*seat->gameObject(), i % 3 != 2);
        ++i;
    }
}

}  // namespace

// Takes the walker's body and switches off what would act while seated. Both genders carry the
// same tag, so isMaleGender is what tells them apart. The script is disabled last, once its agent
// and colliders are set.
void BuildTrafficDriver(GameObject& root, bool male) {
    BuildWalker(root, "TDriverMale");
    root.GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
    auto* driver = root.AddComponent<game::MTrafficDriver>();
    driver->agent = SeatedAgent(root);
    driver->colliders = BodyColliders(root);
    driver->isMaleGender = male;
    driver->SetEnabled(false);
}

// Differs from the car occupant in having no torso and head colliders and no gender; it shares the
// tag, so only the component distinguishes the two.
void BuildBikeTrafficDriver(GameObject& root) {
    BuildWalker(root, "TDriverMale");
    root.GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
    auto* rider = root.AddComponent<game::BikeTrafficDriver>();
    rider->agent = SeatedAgent(root);
    rider->SetEnabled(false);
}

// The model values are in the order size, top speed, paint, bike flag. Every vehicle recipe adds
// its sale information after the build, so a new vehicle needs both calls, and also an entry in
// the spawner's list in BuildRoadsAndSpawner before it appears in traffic.
void RegisterTrafficTemplates() {
    using engine::Resources;
    Resources::Register(TrafficTemplateNames::kSedan, [](GameObject& root) {
        BuildVehicle(root, {{1.9f, 1.45f, 4.6f}, 8.0f, Color{0.75f, 0.75f, 0.78f, 1}, false});
        AddCarInfo(root, SaleModel::Sedan);
    });
    Resources::Register(TrafficTemplateNames::kHatchback, [](GameObject& root) {
        BuildVehicle(root, {{1.8f, 1.5f, 3.9f}, 8.5f, Color{0.2f, 0.3f, 0.6f, 1}, false});
        AddCarInfo(root, SaleModel::Hatchback);
    });
    Resources::Register(TrafficTemplateNames::kVan, [](GameObject& root) {
        BuildVehicle(root, {{2.0f, 2.2f, 5.2f}, 7.0f, Color::white(), false});
        AddCarInfo(root, SaleModel::Van);
    });
    Resources::Register(TrafficTemplateNames::kBike, [](GameObject& root) {
        BuildVehicle(root, {{0.7f, 1.2f, 2.1f}, 9.0f, Color{0.1f, 0.1f, 0.1f, 1}, true});
        AddCarInfo(root, SaleModel::TrafficBike);
    });
    Resources::Register(TrafficTemplateNames::kDriverMale,
                        [](GameObject& root) { BuildTrafficDriver(root, true); });
    Resources::Register(TrafficTemplateNames::kDriverFemale,
                        [](GameObject& root) { BuildTrafficDriver(root, false); });
    Resources::Register(TrafficTemplateNames::kBikeRider,
                        [](GameObject& root) { BuildBikeTrafficDriver(root); });
}

// Ground and walkable surface are built in any case; a missing staging root only drops its own
// part, roads or pavements. The occupant pools are filled whether or not those roots exist.
void BuildOpenWorldTraffic(game::MGameController& gc, GameObject* world, game::TrafficInitializer& staging) {
    BuildGroundAndNavigation(world);
    if (staging.Plenx_Prefab)
        BuildRoadsAndSpawner(gc, staging.Plenx_Prefab.Get());
    if (staging.Plenx_Pedestrain)
        BuildPavementsAndPedestrians(staging.Plenx_Pedestrain.Get());
    FillOccupantPool(gc.trafficDriverPool.Get(), false);
    FillOccupantPool(gc.bikeTrafficDriverPool.Get(), true);
}

}  // namespace content
