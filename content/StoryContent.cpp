/*
 * Builds the nine story levels, the tower block and the call button that starts a level. Level
 * makes a hidden root with a Part1 briefing and a Part2 carrying the mission script, and the
 * numbered functions add people, triggers and a cut-scene. Control passes from the call button to
 * the LevelsManager, from the file's start button through MissionP1Point to the script's
 * StartLevel, and from the cut-scene's end to the callback that sets the men walking. Callbacks
 * that touch scene objects hold Refs and test them first. HUDCanvas is looked up by name, so it
 * has to exist beforehand.
 */
#include "content/StoryContent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/MissionPeople.h"
#include "content/SceneBuild.h"
#include "content/VehicleContent.h"
#include "flow/MGameController.h"
#include "flow/MapMarker.h"
#include "missions_npc/AgentElimination.h"
#include "missions_npc/CutsceneTrigger.h"
#include "missions_npc/ExpensiveCarCollection.h"
#include "missions_npc/ForTimeline.h"
#include "missions_npc/GetBackMoneySuitcase.h"
#include "missions_npc/GetMediBoxUnderwater.h"
#include "missions_npc/HostageFree.h"
#include "missions_npc/LevelsManager.h"
#include "missions_npc/MEnemyAI.h"
#include "missions_npc/MEnemyFOV.h"
#include "missions_npc/MTargetEnemeyAI.h"
#include "missions_npc/MediBox.h"
#include "missions_npc/Meeting_Torvel.h"
#include "missions_npc/MissionP1Point.h"
#include "missions_npc/RescueGF.h"
#include "missions_npc/RescuePoint.h"
#include "missions_npc/SarvikHeli_killHisLobby.h"
#include "missions_npc/StealTruck.h"
#include "missions_npc/StoryLevel.h"
#include "missions_npc/TargetFOV.h"
#include "missions_npc/TorvelActivateReaction.h"
#include "missions_npc/TruckPlayer.h"
#include "missions_npc/WaypointGroup.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/Health.h"
#include "platform/kits/PlayableDirector.h"
#include "platform/kits/VideoPlayer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player_vehicles/VKTDriveSource.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using game::MGameController;
using game::StoryLevel;

constexpr int kLevels = 9;

// The position is a world position even under a parent, so coordinates in the levels can be
// compared directly with one another.
GameObject* At(const std::string& name, GameObject* parent, const Vector3& position, bool active = true) {
    GameObject* go = Make(name, parent, active);
    go->transform()->SetPosition(position);
    return go;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text) {
    auto* label = Make(name, parent)->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
}

// `centre` is the middle of the box, not its foot: to stand on the ground, a block needs a centre
// height of half its size.
GameObject* Block(const std::string& name, GameObject* parent, const Vector3& centre, const Vector3& size) {
    GameObject* go = At(name, parent, centre);
    go->SetLayer(Layers::kBuildingHouses);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

/// A route: one waypoint a child, in order.
game::WaypointGroup* Route(const std::string& name, GameObject* parent, const std::vector<Vector3>& points) {
    // The waypoints are made before the WaypointGroup is added, so the group's children are
    // already complete when it arrives. Their numbers start at 1.
    GameObject* go = Make(name, parent);
    int n = 0;
    for (const Vector3& p : points)
        At("Waypoint (" + std::to_string(++n) + ")", go, p);
    return go->AddComponent<game::WaypointGroup>();
}

/// Each time the level is answered, `body` takes the place and state it had at the first answer:
/// a replay in the same scene finds its men alive at their posts. `wake` starts what its death
/// stopped.
void BackForAReplay(GameObject* body, StoryLevel* level, std::function<void()> wake) {
    // The state to go back to. `taken` stays false until the level is first answered, so changes
    // made while the level is being built still count as part of the post.
    struct Post {
        bool taken = false;
        Vector3 at;
        engine::Quaternion facing;
        bool shown = true;
    };
    // Shared, so that copies of the callback all work on one Post; with a Post held by value, a
    // copy could miss what another had recorded.
    auto post = std::make_shared<Post>();
    Ref<GameObject> who = body;
    level->onReinitialise.push_back([who, post, wake = std::move(wake)] {
        if (!who)
            return;
        // The first answer only records the post and returns: nothing is reset and `wake` does not
        // run.
        if (!post->taken) {
            *post = {true, who->transform()->position(), who->transform()->rotation(), who->activeSelf()};
            return;
        }
        // The body is put back before `wake` runs, because the wake callbacks warp the agent to
        // wherever the body stands at that moment.
        who->transform()->SetPositionAndRotation(post->at, post->facing);
        if (auto* health = who->GetComponent<kits::Health>())
            health->ResetMe();
        // Turns on every collider on the body itself, whether or not its death turned it off. A
        // body that is meant to keep a collider disabled would lose that on a replay.
        for (engine::Collider* c : who->GetComponents<engine::Collider>())
            c->SetEnabled(true);
        if (auto* marker = who->GetComponent<game::MapMarker>())
            marker->isActive = true;
        // Restores the state seen at the first answer, which need not be shown: the lobby men of
        // level 7 are hidden then, so a replay hides them again until its cut-scene ends.
        who->SetActive(post->shown);
        if (wake)
            wake();
    });
}

/// Its death counts once for the level and the squad; the body stops and goes a little later.
void OnDeath(GameObject* body, StoryLevel* level, std::function<void()> stop) {
    // The level is held by Ref and tested when the death comes, so a death after the level has
    // gone counts for nothing.
    Ref<StoryLevel> counted = level;
    OnMissionDeath(body, std::move(stop), [counted] {
        if (counted)
            counted->EnemyDeathCounterEvent();
    });
}

/// One of a level's gunmen: patrols `route` once handed it, sees all round (its sight faces up,
/// so the band of sight is the horizon), shoots and chases.
game::MEnemyAI* Gunman(const std::string& name, GameObject* parent, const Vector3& at, StoryLevel* level) {
    // Joins the three parts of a gunman's life: arming him, stopping and counting him at his
    // death, and resetting him for a replay. The caller still has to hand him his route, usually
    // through Patrols.
    GameObject* go = MissionPerson(name, parent, at, "Enemy");
    game::MEnemyAI* ai = ArmGunman(go, true);
    Ref<game::MEnemyAI> self = ai;
    // The true makes the search include inactive children, so the eyes are found even if they are
    // hidden at this point.
    Ref<game::MEnemyFOV> eyes = go->GetComponentInChildren<game::MEnemyFOV>(true);
    OnDeath(go, level, StopGunman(ai));
    BackForAReplay(go, level, [self, eyes] {
        if (!self)
            return;
        // Coroutines and pending invokes go first, so nothing left over from his last life can
        // change the flags cleared below.
        self->StopAllCoroutines();
        self->CancelInvoke();
        self->isAttacking = false;
        self->isReloading = false;
        self->isStandingWatching = false;
        self->tempDelay = 0.0f;
        if (self->anim)
            self->anim->SetBool("Attack", false);
        if (self->muzzleFlash)
            self->muzzleFlash->SetActive(false);
        if (self->agent) {
            // The agent is enabled before it is warped, since a disabled agent cannot be placed on
            // the mesh. The warp moves it to the post BackForAReplay has just restored, so it does
            // not walk on from where he died.
            self->agent->SetEnabled(true);
            self->agent->Warp(self->transform()->position());
        }
        // He and his eyes come back on last, once the flags and the agent are in order.
        self->SetEnabled(true);
        if (eyes)
            eyes->SetEnabled(true);
    });
    return ai;
}

/// The part-1 point of a level: the agent with the file, the briefing, the walk's objective and
/// the opened file with its start button.
game::MissionP1Point* PartOne(GameObject* root, const Vector3& at, const std::string& objective,
                              const std::string& description) {
    // Builds everything under the Part1 object and stores the pieces in the MissionP1Point. The
    // objective and description are kept there as statements; the two labels for them start empty,
    // while the file's own text is written straight away.
    GameObject* part1 = At("Part1", root, at);
    auto* zone = part1->AddComponent<engine::BoxCollider>();
    zone->SetIsTrigger(true);
    zone->SetSize({3.0f, 2.5f, 3.0f});
    // Half the height, so the zone stands on the ground. It reaches 1.5 units from `at` to each
    // side, which takes in the agent standing one unit north.
    zone->SetCenter({0.0f, 1.25f, 0.0f});
    auto* point = part1->AddComponent<game::MissionP1Point>();
    point->Part1 = part1;
    point->ObjectiveStatement = objective;
    point->DescriptionStatement = description;

    GameObject* agent = At("Agent", part1, at + Vector3{0.0f, 0.0f, 1.0f});
    point->Agent = agent->AddComponent<kits::Animator>();
    Make("Model", agent);
    point->FileObj = Make("FileObj", agent, false);

    // Three units up and six south of the point, so seven south of the agent.
    GameObject* camera = At("P1Camera", part1, at + Vector3{0.0f, 3.0f, -6.0f});
    point->P1Camera = camera->AddComponent<engine::Camera>();

    GameObject* canvas = Make("MissionCanvas", part1);
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvas);
    point->InitialBriefing = Make("InitialBriefing", canvas);
    Label("BriefingTitle", point->InitialBriefing, "Incoming mission");
    point->DescriptionText = Label("DescriptionText", point->InitialBriefing, "");
    point->InGameCanvas = Make("InGameCanvas", canvas);
    point->ObjectiveText = Label("ObjectiveText", point->InGameCanvas, "");
    point->FileObjUI = Make("FileObjUI", canvas, false);
    Label("FileText", point->FileObjUI, description);
    auto* start = Make("StartMissionBtn", point->FileObjUI)->AddComponent<engine::Button>();
    // This StartLevel belongs to the MissionP1Point. The mission script has an operation of the
    // same name, which Level connects to the point's StartLevelMethod event.
    start->onClick().AddPersistentListener(point, "StartLevel");
    return point;
}

/// The cut-scene that opens part 2: the player's camera and canvas put away while it plays, its
/// signals, and at its end the level's StopCutScene and whatever the level starts then.
kits::PlayableDirector* CutScene(GameObject* part2, MGameController& gc, StoryLevel* level, float seconds,
                                 std::function<void()> atEnd = {}) {
    // Made hidden, and handed to the level as CutSceneObject at the end. Callers add their signals
    // to the returned timeline, at times below `seconds`.
    GameObject* scene = Make("CutScene", part2, false);
    auto* timeline = scene->AddComponent<kits::PlayableDirector>();
    timeline->duration = seconds;
    auto* away = scene->AddComponent<game::ForTimeline>();
    away->PlayerCam = gc.playerCamera;
    away->PlayerCan = gc.playerControls;
    Ref<StoryLevel> owner = level;
    // StopCutScene comes before `atEnd`, so the level has closed the cut-scene by the time the men
    // are set walking. If the level is gone, neither runs; an empty `atEnd` is skipped.
    timeline->SetEndBinding([owner, atEnd = std::move(atEnd)] {
        if (!owner)
            return;
        owner->StopCutScene();
        if (atEnd)
            atEnd();
    });
    level->CutSceneObject = scene;
    level->SceneCameras = gc.playerCamera;
    // Found by name, so the HUD has to be in the scene before the story is built.
    level->Canvasobjects = engine::GameObject::Find("HUDCanvas");
    return timeline;
}

/// Hands the routes to their walkers once they are shown.
std::function<void()> Patrols(std::vector<std::pair<game::MEnemyAI*, game::WaypointGroup*>> walks) {
    // The pairs arrive as raw pointers and are turned into Refs here, because the returned
    // function may run long after this call, and again on a replay.
    std::vector<std::pair<Ref<game::MEnemyAI>, Ref<game::WaypointGroup>>> held;
    for (auto& [ai, route] : walks)
        held.emplace_back(ai, route);
    return [held] {
        // A man who is hidden, disabled or gone is passed over and gets no route. So whoever calls
        // this has to show the men first; calling it too early leaves them without a patrol, with
        // no error.
        for (auto& [ai, route] : held) {
            if (ai && route && ai->isActiveAndEnabled())
                ai->SetMe(route.Get());
        }
    };
}

/// A level root with its part-1 point and a part-2 object carrying `T`.
template <typename T>
T* Level(GameObject* levels, game::LevelsManager& manager, int number, const Vector3& agentAt,
         const std::string& objective, const std::string& description, GameObject*& part2) {
    // `number` goes into the object's name only. The place in the manager's list comes from the
    // order in which the levels are built, so the two agree as long as the calls run from 0
    // upwards.
    GameObject* root = Make("Level (" + std::to_string(number) + ")", levels);
    game::MissionP1Point* point = PartOne(root, agentAt, objective, description);
    part2 = Make("Part2", root);
    // The script sits on Part2 itself, and `part2` is handed back so that the caller can hang the
    // rest of the level under it.
    T* level = part2->template AddComponent<T>();
    point->StartLevelMethod.AddPersistentListener(level, "StartLevel");
    // Hidden once both parts are wired. What the caller adds to Part2 afterwards therefore lands
    // under an inactive root and stays out of play until the level is shown.
    root->SetActive(false);
    manager.Levels.emplace_back(root);
    return level;
}

/// Gunmen on routes: each entry a start point and its route's waypoints. The routes go under
/// `routes`, shown before the men are, so they are filled when handed out.
std::vector<std::pair<game::MEnemyAI*, game::WaypointGroup*>> Squad(
    GameObject* parent, GameObject* routes, StoryLevel* level, const std::string& name,
    const std::vector<std::pair<Vector3, std::vector<Vector3>>>& men) {
    // The pairs keep the order of `men`. Levels 2 and 8 rely on this: they take the first man as
    // the one who holds the hostage.
    std::vector<std::pair<game::MEnemyAI*, game::WaypointGroup*>> walks;
    int n = 0;
    for (const auto& [at, points] : men) {
        // Counts from 1 and is shared by the man and his route, so "Guard (3)" walks "GuardRoute
        // (3)".
        const std::string id = " (" + std::to_string(++n) + ")";
        walks.emplace_back(Gunman(name + id, parent, at, level), Route(name + "Route" + id, routes, points));
    }
    return walks;
}

void BuildCityBuildings(GameObject* world) {
    GameObject* houses = Make("Buildings", world);
    // Covers x -45 to -15 and z 15 to 45, from the ground up to 12. The patrols of level 0 go
    // round these edges, so moving the block means moving their waypoints.
    Block("Building", houses, {-30.0f, 6.0f, 30.0f}, {30.0f, 12.0f, 30.0f});
}

// --- the levels ------------------------------------------------------------------------------

void Level0(GameObject* levels, game::LevelsManager& lm, MGameController& gc) {
    // Meeting Torvel: two gunmen cross in opposite directions north of the tower at z 57 and 58,
    // and two walk its west and east sides at x -50 and -10, five units clear of the walls.
    GameObject* part2 = nullptr;
    auto* level =
        Level<game::Meeting_Torvel>(levels, lm, 0, {-30.0f, 0.0f, 50.0f}, "Meet Torvel behind the tower",
                                    "Torvel has a file for you. Meet him on the north side of the "
                                    "tower block; four men are after him.",
                                    part2);
    GameObject* torvel = MissionPerson("TorvelChar", part2, {-30.0f, 0.0f, 49.0f}, "Untagged");
    torvel->AddComponent<game::TorvelActivateReaction>()->Anim = torvel->GetComponent<kits::Animator>();
    level->indicatorTarget = torvel->transform();
    // The men are under this hidden object, while their routes and Torvel are directly under
    // Part2. The men have to be shown through levelObject before the cut-scene ends, or Patrols
    // skips them.
    GameObject* data = Make("gameData", part2, false);
    level->levelObject = data;
    auto walks = Squad(data, part2, level, "Gunman",
                       {{{-16.0f, 0.0f, 57.0f}, {{-16.0f, 0.0f, 57.0f}, {-44.0f, 0.0f, 57.0f}}},
                        {{-44.0f, 0.0f, 58.0f}, {{-44.0f, 0.0f, 58.0f}, {-16.0f, 0.0f, 58.0f}}},
                        {{-50.0f, 0.0f, 48.0f}, {{-50.0f, 0.0f, 48.0f}, {-50.0f, 0.0f, 22.0f}}},
                        {{-10.0f, 0.0f, 48.0f}, {{-10.0f, 0.0f, 48.0f}, {-10.0f, 0.0f, 22.0f}}}});
    auto* timeline = CutScene(part2, gc, level, 4.0f, Patrols(walks));
    Ref<game::TorvelActivateReaction> react = torvel->GetComponent<game::TorvelActivateReaction>();
    // One second into the four-second cut-scene, so Torvel reacts well before the gunmen get their
    // routes.
    timeline->AddSignal(1.0f, [react] {
        if (react)
            react->StartReaction();
    });
}

// Taking the truck: the truck, the parking bay and the six guards are under the hidden level
// object, while the canvas and the routes are directly under Part2.
void Level1(GameObject* levels, game::LevelsManager& lm, MGameController& gc) {
    GameObject* part2 = nullptr;
    auto* level = Level<game::StealTruck>(levels, lm, 1, {30.0f, 0.0f, 50.0f}, "Get the truck job",
                                          "A truck west of the ring road is guarded by six men. Take it "
                                          "and park it at the yard in the south-east.",
                                          part2);
    GameObject* object = Make("levelobject", part2, false);
    level->levelObject = object;
    // Made inactive so that its drive source can be marked as the mission truck before it is
    // switched on. The later SetActive(true) sets the truck's own state only; it stays out of
    // sight until its parent is shown.
    GameObject* truck = Make("Truck", object, false);
    BuildCar(*truck, {.kind = CarKind::Player});
    truck->transform()->SetPositionAndRotation({-75.0f, 0.65f, 30.0f}, engine::Quaternion::identity());
    // Relies on BuildCar giving a Player car a VKTDriveSource; another kind without one would fail
    // here.
    truck->GetComponent<game::VKTDriveSource>()->isTruckMission = true;
    truck->AddComponent<game::TruckPlayer>();
    truck->SetActive(true);
    level->Truck = truck->transform();
    level->indicatorTarget = truck->transform();

    GameObject* parking = At("ParkingPoint", object, {75.0f, 0.0f, -80.0f});
    parking->SetTag("ParkingPoint");
    auto* bay = parking->AddComponent<engine::BoxCollider>();
    bay->SetIsTrigger(true);
    bay->SetSize({6.0f, 3.0f, 8.0f});
    // Half the height of 3, so the bay stands on the ground and covers x 72 to 78 and z -84 to
    // -76.
    bay->SetCenter({0.0f, 1.5f, 0.0f});
    parking->AddComponent<game::MapMarker>()->markerSprite = "parking";
    level->ParkingPoint = parking;
    GameObject* canvas = Make("TruckCanvas", part2);
    canvas->AddComponent<engine::Canvas>();
    level->TruckMessage = Label("TruckMessage", canvas, "Take the truck to the parking yard")->gameObject();
    // The label is made active, so it is hidden separately; its canvas stays on.
    level->TruckMessage->SetActive(false);

    // Six entries, as the briefing promises; their beats lie round the truck at x -75, z 30.
    auto walks = Squad(object, part2, level, "Guard",
                       {{{-80.0f, 0.0f, 22.0f}, {{-80.0f, 0.0f, 22.0f}, {-80.0f, 0.0f, 40.0f}}},
                        {{-70.0f, 0.0f, 40.0f}, {{-70.0f, 0.0f, 40.0f}, {-70.0f, 0.0f, 22.0f}}},
                        {{-85.0f, 0.0f, 30.0f}, {{-85.0f, 0.0f, 30.0f}, {-85.0f, 0.0f, 45.0f}}},
                        {{-66.0f, 0.0f, 30.0f}, {{-66.0f, 0.0f, 30.0f}, {-66.0f, 0.0f, 15.0f}}},
                        {{-75.0f, 0.0f, 45.0f}, {{-75.0f, 0.0f, 45.0f}, {-85.0f, 0.0f, 45.0f}}},
                        {{-75.0f, 0.0f, 18.0f}, {{-75.0f, 0.0f, 18.0f}, {-65.0f, 0.0f, 18.0f}}}});
    CutScene(part2, gc, level, 4.0f, Patrols(walks));
}

// Freeing the hostage: the woman and her three captors are under the hidden level object, so they
// appear together.
void Level2(GameObject* levels, game::LevelsManager& lm, MGameController& gc) {
    GameObject* part2 = nullptr;
    auto* level = Level<game::HostageFree>(levels, lm, 2, {-75.0f, 0.0f, -10.0f}, "Free the hostage",
                                           "Three men hold a woman south of here. Once you start, you "
                                           "have thirty seconds to take all three down.",
                                           part2);
    GameObject* object = Make("levelObject", part2, false);
    level->levelObject = object;
    GameObject* hostage = MissionPerson("Hostage", object, {-81.0f, 0.0f, -44.0f}, "Untagged");
    hostage->GetComponent<engine::CapsuleCollider>()->SetEnabled(false);  // shots pass her by
    level->Hostage = hostage->GetComponent<kits::Animator>();
    // The first entry has to stay the hostage's captor. He starts about 1.4 units from her, and
    // his beat is only two units long, so he stays close; the other two walk longer lines on
    // either side.
    auto walks = Squad(object, part2, level, "Villain",
                       {{{-80.0f, 0.0f, -45.0f}, {{-80.0f, 0.0f, -45.0f}, {-78.0f, 0.0f, -45.0f}}},
                        {{-86.0f, 0.0f, -40.0f}, {{-86.0f, 0.0f, -40.0f}, {-86.0f, 0.0f, -52.0f}}},
                        {{-72.0f, 0.0f, -40.0f}, {{-72.0f, 0.0f, -40.0f}, {-72.0f, 0.0f, -52.0f}}}});
    GameObject* villain = walks.front().first->gameObject();
    // Gives animator layer 1 full weight, for this villain alone.
    villain->GetComponent<kits::Animator>()->SetLayerWeight(1, 1.0f);
    level->HostageVillain = villain;
    level->indicatorTarget = villain->transform();
    auto* timeline = CutScene(part2, gc, level, 4.0f, Patrols(walks));
    Ref<game::HostageFree> script = level;
    // Fires at 3.5 s, half a second before the cut-scene ends and the patrol routes are handed
    // out.
    timeline->AddSignal(3.5f, [script] {
        if (script)
            script->HostageVillainActive();
    });
}

// The running traitor: one target with his own AI, sight and route, built by hand instead of
// through Gunman, so his death and replay callbacks are written out here.
void Level3(GameObject* levels, game::LevelsManager& lm, MGameController& gc) {
    GameObject* part2 = nullptr;
    auto* level = Level<game::AgentElimination>(levels, lm, 3, {75.0f, 0.0f, 30.0f}, "Eliminate the traitor",
                                                "The agent who sold us out walks the north road. He runs "
                                                "once he sees you.",
                                                part2);
    GameObject* target = MissionPerson("Traitor", part2, {80.0f, 0.0f, 75.0f}, "Enemy");
    auto* ai = target->AddComponent<game::MTargetEnemeyAI>();
    ai->agent = MissionWalker(target);
    ai->anim = target->GetComponent<kits::Animator>();
    // His eyes open with part 2: a look during the briefing would spend his one fright before he
    // has his route, and he would walk it for good.
    auto* eye = Make("Sight", target, false);
    // At eye height and turned to face straight up, as the gunmen's sight is.
    eye->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    eye->transform()->SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    auto* sight = eye->AddComponent<game::TargetFOV>();
    sight->enemyAI = ai;
    sight->ignoreMask = MissionSightMask();
    target->AddComponent<game::MapMarker>()->markerSprite = "enemy";
    // Starts at his own post and leads west, from x 80 over 20 to -40.
    game::WaypointGroup* route =
        Route("TargetRoute", part2, {{80.0f, 0.0f, 75.0f}, {20.0f, 0.0f, 75.0f}, {-40.0f, 0.0f, 80.0f}});
    Ref<game::MTargetEnemeyAI> self = ai;
    Ref<GameObject> eyes = eye;
    // The sight is switched off first, so he cannot notice the player again while he is being
    // stopped. The AI and its agent are disabled after Dead has run.
    OnDeath(target, level, [self, eyes] {
        if (eyes)
            eyes->SetActive(false);
        if (!self)
            return;
        self->Dead();
        self->StopAllCoroutines();
        self->SetEnabled(false);
        if (self->agent)
            self->agent->SetEnabled(false);
    });
    BackForAReplay(target, level, [self, eyes] {
        if (eyes)
            eyes->SetActive(false);  // open again with part 2
        if (!self)
            return;
        // Puts him back to an unfrightened walk: old coroutines stopped, no patrol yet, walking
        // speed, and the agent enabled and then warped to his restored post. The route follows at
        // the end of the cut-scene.
        self->StopAllCoroutines();
        self->isPatroling = false;
        self->speedAmt = self->walkSpeed;
        if (self->agent) {
            self->agent->SetEnabled(true);
            self->agent->Warp(self->transform()->position());
        }
        self->SetEnabled(true);
    });
    level->indicatorTarget = target->transform();
    Ref<game::WaypointGroup> held = route;
    // The route is set before the eyes open, so by the time he can see the player he already has
    // somewhere to run.
    CutScene(part2, gc, level, 4.0f, [self, held, eyes] {
        if (self && held)
            self->SetMe(held.Get());
        if (eyes)
            eyes->SetActive(true);
    });
}

// The car collection: ten parked cars that count as kills. They use the same death and replay
// helpers as the men, but have no AI to stop or to wake.
void Level4(GameObject* levels, game::LevelsManager& lm, MGameController& gc) {
    GameObject* part2 = nullptr;
    auto* level =
        Level<game::ExpensiveCarCollection>(levels, lm, 4, {0.0f, 0.0f, 75.0f}, "Wreck the collection",
                                            "A rival keeps ten expensive cars in the north-west lot. "
                                            "Wreck every one of them.",
                                            part2);
    GameObject* lot = At("CarCollection", part2, {-80.0f, 0.0f, 75.0f});
    level->indicatorTarget = lot->transform();
    for (int i = 0; i < 10; ++i) {
        // Two rows of five, centred on the lot at x -80, z 75. The column is i % 5 and the row
        // changes at i = 5: car index 7 stands at x -90 + 5 * 2 = -80, z 80.
        const Vector3 at{-90.0f + 5.0f * static_cast<float>(i % 5), 0.0f, i < 5 ? 70.0f : 80.0f};
        GameObject* car = At("ExpensiveCar (" + std::to_string(i + 1) + ")", lot, at);
        car->SetTag("Enemy");  // a car that rams it takes it out as it would a man
        car->SetLayer(Layers::kTrafficVehicle);
        auto* box = car->AddComponent<engine::BoxCollider>();
        box->SetSize({2.0f, 1.4f, 4.5f});
        box->SetCenter({0.0f, 0.7f, 0.0f});
        // Kinematic, so a knock does not push the car out of its row.
        car->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        car->AddComponent<game::MapMarker>()->markerSprite = "car";
        // Nothing has to be stopped when a car is wrecked, but the call is still needed for the
        // level's count.
        OnDeath(car, level, [] {});
        // An empty wake is allowed: the car gets its place, health, colliders and marker back, and
        // nothing more.
        BackForAReplay(car, level, {});
    }
    level->VideoClip = {"CarCollectionTour", 6.0f};
    GameObject* video = Make("VideoPlayer", part2, false);
    level->VideoPlayer = video->AddComponent<kits::VideoPlayer>();
    GameObject* screen = Make("VideoCanvas", part2);
    screen->AddComponent<engine::Canvas>();
    level->videoHolder = Make("videoHolder", screen, false);
    level->videoHolder->AddComponent<engine::Image>()->SetSprite("VideoScreen");
    level->minimap = gc.NewMinimap;
    // No end callback is passed, since there are no walkers; the video starts from a signal half a
    // second in.
    auto* timeline = CutScene(part2, gc, level, 7.0f);
    Ref<game::ExpensiveCarCollection> script = level;
    timeline->AddSignal(0.5f, [script] {
        if (script)
            script->PlayVideo();
    });
}

// The stolen suitcase: three thieves under the hidden level object, with Torvel directly under
// Part2 as the indicator's target.
void Level5(GameObject* levels, game::LevelsManager& lm, MGameController& gc) {
    GameObject* part2 = nullptr;
    auto* level =
        Level<game::GetBackMoneySuitcase>(levels, lm, 5, {75.0f, 0.0f, -10.0f}, "Get the money back",
                                          "Three men took our suitcase east of the ring road. "
                                          "Torvel has found them: take all three down.",
                                          part2);
    // Torvel waits in sight of the thieves, so the indicator leads to the fight.
    GameObject* torvel = MissionPerson("TorvelChar", part2, {70.0f, 0.0f, -38.0f}, "Untagged");
    level->indicatorTarget = torvel->transform();
    GameObject* object = Make("levelObject", part2, false);
    level->levelObject = object;
    // Placed for show: it has no collider or script, and the level is given no pointer to it.
    At("MoneySuitcase", object, {85.0f, 0.0f, -45.0f});
    // The first thief's beat along x 85 runs from z -40 to -55 and so passes the suitcase at z
    // -45.
    auto walks = Squad(object, part2, level, "Thief",
                       {{{85.0f, 0.0f, -40.0f}, {{85.0f, 0.0f, -40.0f}, {85.0f, 0.0f, -55.0f}}},
                        {{80.0f, 0.0f, -50.0f}, {{80.0f, 0.0f, -50.0f}, {92.0f, 0.0f, -50.0f}}},
                        {{90.0f, 0.0f, -42.0f}, {{90.0f, 0.0f, -42.0f}, {90.0f, 0.0f, -30.0f}}}});
    CutScene(part2, gc, level, 4.0f, Patrols(walks));
}

// The medical box: the one level here without a squad. Its goal is a trigger box that carries the
// MediBox component.
void Level6(GameObject* levels, game::LevelsManager& lm, MGameController& gc) {
    GameObject* part2 = nullptr;
    auto* level =
        Level<game::GetMediBoxUnderwater>(levels, lm, 6, {-10.0f, 0.0f, -75.0f}, "Find the medical box",
                                          "A box of medicine went into the pond by the start. "
                                          "Wade in and get it.",
                                          part2);
    GameObject* object = Make("levelObject", part2, false);
    level->levelObject = object;
    // On the bottom of the pond.
    GameObject* box = At("MediBox", object, {32.0f, 0.0f, -34.0f});
    auto* touch = box->AddComponent<engine::BoxCollider>();
    touch->SetIsTrigger(true);
    touch->SetSize({1.5f, 2.0f, 1.5f});
    // Half the height of 2, so the trigger rises from the pond's bottom and reaches 0.75 units to
    // each side.
    touch->SetCenter({0.0f, 1.0f, 0.0f});
    box->AddComponent<game::MediBox>();
    level->indicatorTarget = box->transform();
    CutScene(part2, gc, level, 4.0f);
}

// The boss's lobby: nine men who are hidden one by one and appear when the cut-scene ends.
void Level7(GameObject* levels, game::LevelsManager& lm, MGameController& gc) {
    GameObject* part2 = nullptr;
    auto* level =
        Level<game::SarvikHeli_killHisLobby>(levels, lm, 7, {-40.0f, 0.0f, -75.0f}, "Break the boss's lobby",
                                             "The boss's nine men meet south of the ring road. None of them "
                                             "leaves.",
                                             part2);
    // The middle of the area the men walk: x 5 to 25 and z -80 to -90.
    GameObject* lobby = At("LobbyMeeting", part2, {15.0f, 0.0f, -85.0f});
    level->indicatorTarget = lobby->transform();
    std::vector<std::pair<Vector3, std::vector<Vector3>>> men;
    for (int i = 0; i < 9; ++i) {
        // A grid of three by three: i % 3 picks the column (x 5, 10 or 15) and the whole-number
        // division i / 3 picks the row (z -80, -85 or -90). For i = 5 that gives x 15, z -85. From
        // there he walks ten units east and back on his route.
        const float x = 5.0f * static_cast<float>(i % 3) + 5.0f;
        const float z = -80.0f - 5.0f * static_cast<float>(i / 3);
        men.push_back({{x, 0.0f, z}, {{x, 0.0f, z}, {x + 10.0f, 0.0f, z}}});
    }
    auto walks = Squad(part2, part2, level, "Lobby", men);
    // The men are directly under Part2, not under a hidden group, so each has to be hidden here or
    // he would appear as soon as Part2 does.
    for (auto& [ai, route] : walks)
        ai->gameObject()->SetActive(false);
    std::function<void()> patrol = Patrols(walks);
    std::vector<Ref<GameObject>> shown;
    for (auto& [ai, route] : walks)
        shown.emplace_back(ai->gameObject());
    // Shows the men before calling `patrol`; in the other order Patrols would find them inactive
    // and give out no routes.
    CutScene(part2, gc, level, 4.0f, [shown, patrol] {
        for (const auto& man : shown)
            if (man)
                man->SetActive(true);
        patrol();
    });
}

// The last rescue: a guarded house, the hostage inside it and a trigger at the door. Unlike in the
// other levels with squads, the guards start with the level, not at the end of the cut-scene.
void Level8(GameObject* levels, game::LevelsManager& lm, MGameController& gc) {
    GameObject* part2 = nullptr;
    auto* level = Level<game::RescueGF>(levels, lm, 8, {-75.0f, 0.0f, -60.0f}, "Rescue her",
                                        "They keep her in the last house south of here. Twelve men guard "
                                        "it; at its door you have thirty seconds to reach her.",
                                        part2);
    // The house: four walls with a door in the north wall, shown with the level.
    GameObject* house = MakeRoot("lastMissionHouse", false);
    Block("HouseWall (West)", house, {-92.0f, 2.0f, -85.0f}, {0.6f, 4.0f, 16.0f});
    Block("HouseWall (East)", house, {-76.0f, 2.0f, -85.0f}, {0.6f, 4.0f, 16.0f});
    Block("HouseWall (South)", house, {-84.0f, 2.0f, -93.0f}, {16.6f, 4.0f, 0.6f});
    // The north wall is in two pieces. This one ends at x -85.7 and the next begins at -82.3,
    // which leaves a door 3.4 units wide centred on x -84. The extra 0.6 in the lengths closes the
    // corners.
    Block("HouseWall (NorthWest)", house, {-89.0f, 2.0f, -77.0f}, {6.6f, 4.0f, 0.6f});
    Block("HouseWall (NorthEast)", house, {-79.0f, 2.0f, -77.0f}, {6.6f, 4.0f, 0.6f});
    level->lastMissionHouse = house;

    GameObject* guards = Make("Guards", part2, false);
    level->levelObject = guards;
    GameObject* hostage = MissionPerson("Hostage", part2, {-84.0f, 0.0f, -90.0f}, "Untagged");
    hostage->GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
    level->Hostage = hostage->GetComponent<kits::Animator>();
    GameObject* rescue = At("RescuePoint", part2, {-84.0f, 0.0f, -89.0f});
    auto* reach = rescue->AddComponent<engine::BoxCollider>();
    reach->SetIsTrigger(true);
    reach->SetSize({3.0f, 2.5f, 3.0f});
    // The zone covers z -90.5 to -87.5, which takes in the hostage at z -90.
    reach->SetCenter({0.0f, 1.25f, 0.0f});
    auto* point = rescue->AddComponent<game::RescuePoint>();
    point->Hostage = level->Hostage;
    point->level = level;
    Ref<GameObject> reachable = rescue;  // reaching her hides the point
    // Without this the point would stay hidden after a successful rescue, and a replay could not
    // be finished by reaching her.
    level->onReinitialise.push_back([reachable] {
        if (reachable)
            reachable->SetActive(true);
    });

    std::vector<std::pair<Vector3, std::vector<Vector3>>> men;
    // Four inside the house pacing north to south, eight outside along its north wall.
    for (int i = 0; i < 4; ++i) {
        // x -89, -86, -83 and -80, all inside the walls. This loop has to come before the outside
        // one, because the first man made becomes the hostage's villain below.
        const float x = -89.0f + 3.0f * static_cast<float>(i);
        men.push_back({{x, 0.0f, -82.0f}, {{x, 0.0f, -82.0f}, {x, 0.0f, -88.0f}}});
    }
    for (int i = 0; i < 8; ++i) {
        // x runs from -96 to -68, wider than the house on both sides; the beats go from z -72 to
        // -68, clear of the wall at -77.
        const float x = -96.0f + 4.0f * static_cast<float>(i);
        men.push_back({{x, 0.0f, -72.0f}, {{x, 0.0f, -72.0f}, {x, 0.0f, -68.0f}}});
    }
    auto walks = Squad(guards, part2, level, "Guard", men);
    GameObject* villain = walks.front().first->gameObject();
    level->HostageVillain = villain;
    level->indicatorTarget = villain->transform();

    GameObject* door = At("CutsceneTrigger", part2, {-84.0f, 0.0f, -76.0f});
    auto* gate = door->AddComponent<engine::BoxCollider>();
    gate->SetIsTrigger(true);
    gate->SetSize({4.0f, 3.0f, 2.0f});
    // Covers x -86 to -82 and z -77 to -75, so it is a little wider than the door and lies on its
    // outer side.
    gate->SetCenter({0.0f, 1.5f, 0.0f});
    door->AddComponent<game::CutsceneTrigger>()->MissionParent = level;

    level->VideoClip = {"LastHouse", 3.0f};
    GameObject* video = Make("VideoPlayer", part2, false);
    level->VideoPlayer = video->AddComponent<kits::VideoPlayer>();
    GameObject* screen = Make("VideoCanvas", part2);
    screen->AddComponent<engine::Canvas>();
    level->videoHolder = Make("videoHolder", screen, false);
    level->videoHolder->AddComponent<engine::Image>()->SetSprite("VideoScreen");
    level->minimap = gc.NewMinimap;

    // Five seconds with no end callback. The two signals share one Ref to the script: the video
    // starts at 0.5 s and the villain is set off at 4.5 s, just before the end.
    auto* timeline = CutScene(part2, gc, level, 5.0f);
    Ref<game::RescueGF> script = level;
    timeline->AddSignal(0.5f, [script] {
        if (script)
            script->PlayVideo();
    });
    timeline->AddSignal(4.5f, [script] {
        if (script)
            script->HostageVillainActive();
    });
    // The guards take their posts as part 2 begins; the cut-scene waits for the door.
    Ref<GameObject> posted = guards;
    std::function<void()> patrol = Patrols(walks);
    // Part1 is reached as Part2's sibling, by the name PartOne gives it; renaming it there would
    // break this lookup.
    GameObject* part1 = part2->transform()->parent()->Find("Part1")->gameObject();
    // A further listener beside the script's own StartLevel. It shows the guards and then calls
    // `patrol`, in that order because hidden men are passed over.
    part1->GetComponent<game::MissionP1Point>()->StartLevelMethod.AddListener([posted, patrol] {
        if (posted)
            posted->SetActive(true);
        patrol();
    });
}

// Makes the button hidden, under the HUD canvas, and gives it to the manager as CallButton.
// Pressing it calls the manager's ActivateLevel, again bound by name.
void BuildCallButton(MGameController& gc, game::LevelsManager& lm) {
    GameObject* hud = engine::GameObject::Find("HUDCanvas");
    GameObject* call = Make("CallButton", hud, false);
    engine::RectTransform::Of(call);
    call->AddComponent<engine::Image>()->SetSprite("IncomingCall");
    Label("CallText", call, "Incoming call");
    call->AddComponent<engine::Button>()->onClick().AddPersistentListener(&lm, "ActivateLevel");
    lm.CallButton = call;
    (void)gc;
}

}  // namespace

// The buildings go under `world`, while the levels get a root of their own. The manager is made
// before the levels because each of them adds itself to its list.
void BuildOpenWorldStory(MGameController& gc, GameObject* world) {
    BuildCityBuildings(world);
    GameObject* story = MakeRoot("StoryLevels");
    auto* lm = Make("LevelsManager", story)->AddComponent<game::LevelsManager>();
    BuildCallButton(gc, *lm);
    GameObject* levels = Make("Levels", story);
    // The calls stay in rising order, because it decides each level's index in the manager's list.
    Level0(levels, *lm, gc);
    Level1(levels, *lm, gc);
    Level2(levels, *lm, gc);
    Level3(levels, *lm, gc);
    Level4(levels, *lm, gc);
    Level5(levels, *lm, gc);
    Level6(levels, *lm, gc);
    Level7(levels, *lm, gc);
    Level8(levels, *lm, gc);
    static_assert(kLevels == 9);
}

}  // namespace content
