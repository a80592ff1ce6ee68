/*
 * Assembles the people of the missions in layers: a plain body first, then a navigation agent,
 * then the enemy AI with gun, sight and radar marker. StopGunman and OnMissionDeath cover the
 * other end: the first returns a closure that shuts a gunman down, and the second runs such a
 * closure when the body's health gives out. The closures hold Refs, because the objects may be
 * gone by the time they run.
 */
#include "content/MissionPeople.h"

#include <utility>

#include "content/Layers.h"
#include "content/SceneBuild.h"
#include "flow/MapMarker.h"
#include "missions_npc/MEnemyAI.h"
#include "missions_npc/MEnemyFOV.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/kits/Health.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Ref;

/// Seconds an enemy's body lies before it goes.
constexpr float kBodySeconds = 3.0f;
/// Enemy shots: a small spread, so they hit from close by and mostly miss from afar.
constexpr float kEnemySpread = 0.04f;

}  // namespace

void MakeMissionPerson(GameObject& go, const std::string& tag) {
    go.SetTag(tag);
    go.SetLayer(Layers::kEnemy);
    auto* capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // The centre lies at half the height, which puts the feet at the object's origin: 0.9 - 1.8 /
    // 2 = 0, with the head at 1.8.
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    go.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    go.AddComponent<kits::Animator>();
    Make("Model", &go);
}

GameObject* MissionPerson(const std::string& name, GameObject* parent, const engine::Vector3& at,
                          const std::string& tag) {
    GameObject* go = Make(name, parent);
    go->transform()->SetPosition(at);
    MakeMissionPerson(*go, tag);
    return go;
}

int MissionSightMask() {
    // Each term sets the bit of one layer. The enemy layer that MakeMissionPerson assigns is not
    // listed here.
    return (1 << 0) | (1 << Layers::kPlayer) | (1 << Layers::kPlayerVehicle) |
           (1 << Layers::kTrafficVehicle) | (1 << Layers::kBuildingHouses);
}

engine::NavMeshAgent* MissionWalker(GameObject* go) {
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    // Radius and height match the capsule from MakeMissionPerson; change them together, or the
    // path clearance no longer fits the body.
    agent->radius = 0.3f;
    agent->height = 1.8f;
    agent->speed = 1.0f;
    return agent;
}

game::MEnemyAI* ArmGunman(GameObject* go, bool storyEnemy) {
    auto* ai = go->AddComponent<game::MEnemyAI>();
    ai->agent = MissionWalker(go);
    // Takes the animator that MakeMissionPerson added, so the person must be made before he is
    // armed.
    ai->anim = go->GetComponent<kits::Animator>();
    ai->spreadFactor = kEnemySpread;
    ai->storyEnemy = storyEnemy;
    ai->muzzleFlash = Make("muzzleFlash", go, false);
    auto* gun = Make("shootPoint", go)->transform();
    gun->SetLocalPosition({0.0f, 1.5f, 0.3f});
    ai->shootPoint = gun;
    auto* eye = Make("Sight", go);
    eye->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    // A quarter turn about x tips the eye's forward axis to the vertical, so the view does not
    // centre on where he faces.
    eye->transform()->SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    auto* sight = eye->AddComponent<game::MEnemyFOV>();
    sight->enemyAI = ai;
    sight->ignoreMask = MissionSightMask();
    go->AddComponent<game::MapMarker>()->markerSprite = "enemy";
    return ai;
}

std::function<void()> StopGunman(game::MEnemyAI* ai) {
    Ref<game::MEnemyAI> self = ai;
    // The sight sits on a child object, and the search includes inactive ones. It runs now, so the
    // gunman must already be armed and ai must not be null.
    Ref<game::MEnemyFOV> eyes = ai->gameObject()->GetComponentInChildren<game::MEnemyFOV>(true);
    return [self, eyes] {
        if (eyes)
            eyes->SetEnabled(false);
        // The sight is switched off before this test, so it stops even when the AI is already
        // gone.
        if (!self)
            return;
        self->Dead();
        self->StopAllCoroutines();
        self->SetEnabled(false);
        if (self->agent)
            self->agent->SetEnabled(false);
    };
}

void OnMissionDeath(GameObject* body, std::function<void()> stop, std::function<void()> counted) {
    auto* health = body->AddComponent<kits::Health>();
    health->deactivateOnDeath = true;
    health->deactivateOnDeathDelay = kBodySeconds;
    Ref<GameObject> who = body;
    health->AddDeathListener([who, stop = std::move(stop), counted = std::move(counted)] {
        if (!who)
            return;
        // Called without a test, so stop must hold a function, while counted may be empty.
        stop();
        for (engine::Collider* c : who->GetComponents<engine::Collider>())
            c->SetEnabled(false);
        // Off the radar as he falls, not when the body goes.
        if (auto* marker = who->GetComponent<game::MapMarker>())
            marker->isActive = false;
        // Comes last, when the gunman is already stopped and off the radar; the body itself is
        // still there for kBodySeconds.
        if (counted)
            counted();
    });
}

}  // namespace content
