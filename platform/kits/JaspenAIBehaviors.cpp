/*
 * Decides each frame whether a character stands, chases or attacks. The target comes from the
 * detection component, the range and sight tests pick between Chase and Stand, and the attack
 * event waits until the look-at controller has turned the character far enough. The two flags
 * carry state between frames: attacking_ widens the range once an attack has begun, and chasing_
 * limits animator changes to the moments when walking starts or ends.
 */
#include "platform/kits/JaspenAIBehaviors.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/kits/JaspenAIDetection.h"
#include "platform/kits/JaspenAIEventsManager.h"
#include "platform/kits/JaspenAIInitializer.h"
#include "platform/kits/JaspenAILookAtController.h"
#include "platform/kits/JaspenAISystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace kits {

namespace {

constexpr float kEyeHeight = 1.5f;
constexpr float kChestHeight = 1.0f;
constexpr float kRepathMove = 1.5f;

// Distance on the ground plane: height is dropped, so a target on a slope or a roof is not counted
// as farther away.
float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

}  // namespace

bool JaspenAIBehaviors::InSight(const engine::Transform& target) const {
    const engine::Vector3 eye = transform()->position() + engine::Vector3::up() * kEyeHeight;
    const engine::Vector3 chest = target.position() + engine::Vector3::up() * kChestHeight;
    const engine::Vector3 toward = chest - eye;
    engine::RaycastHit hit;
    // The ray ends at the target's chest, so hitting nothing on the way means a clear view.
    if (!engine::Physics::Raycast(eye, toward, hit, toward.magnitude(),
                                  engine::Physics::kDefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return true;
    // The collider hit may sit on a child of the target or on a parent, such as a vehicle body
    // around it; both count as seeing the target. The character's own colliders do not block its
    // view either.
    const engine::Transform* struck = hit.collider ? hit.collider->transform() : nullptr;
    return struck &&
           (struck->IsChildOf(&target) || target.IsChildOf(struck) || struck->IsChildOf(transform()));
}

void JaspenAIBehaviors::Update() {
    // SetRuns must come first: it establishes that the six components exist, and the unchecked
    // GetComponent results here and below depend on that.
    if (!JaspenAIInitializer::SetRuns(*gameObject()) || GetComponent<JaspenAISystem>()->IsDead()) {
        attacking_ = false;
        chasing_ = false;
        return;
    }
    const auto* detection = GetComponent<JaspenAIDetection>();
    engine::Transform* target = detection->target();
    if (!target) {
        Stand();
        attacking_ = false;
        return;
    }
    const float distance = Flat(transform()->position(), target->position());
    // The wider reach while attacking stops flickering at the edge. With 25 and 3, an attack
    // starts at 25 m or less and holds up to 28 m; a chasing character at 27 m keeps walking.
    const float reach = attacking_ ? attackRange + giveUp : attackRange;
    attacking_ = distance <= reach && InSight(*target);
    if (!attacking_) {
        Chase(target->position());
        return;
    }
    Stand();
    const auto* aim = GetComponent<JaspenAILookAtController>();
    // Still turning: the character stays in the attacking state, which is what lets the look-at
    // controller go on turning it.
    if (aim->AngleToTarget() > aimTolerance)
        return;
    ++attacks_;
    GetComponent<JaspenAIEventsManager>()->attackEvent.Invoke();
}

void JaspenAIBehaviors::Chase(const engine::Vector3& at) {
    auto* agent = GetComponent<engine::NavMeshAgent>();
    if (!agent || !agent->isActiveAndEnabled())
        return;
    sincePath_ += engine::Time::deltaTime();
    // A new chase asks for a path at once. After that both conditions must hold: at the default
    // interval, a target 1 m from the last path's end keeps the old path, while one 2 m away gets
    // a new path after half a second.
    if (!chasing_ || (sincePath_ >= repathInterval && Flat(pathTo_, at) > kRepathMove)) {
        sincePath_ = 0.0f;
        pathTo_ = at;
        agent->SetDestination(at);
    }
    agent->SetIsStopped(false);
    if (!chasing_) {
        if (auto* anim = GetComponent<Animator>())
            anim->SetBool("Walk", true);
    }
    chasing_ = true;
}

void JaspenAIBehaviors::Stand() {
    // The agent is stopped on every call, even when no chase was under way; the animator is
    // touched only when one ends.
    if (auto* agent = GetComponent<engine::NavMeshAgent>(); agent && agent->isActiveAndEnabled())
        agent->SetIsStopped(true);
    if (chasing_) {
        if (auto* anim = GetComponent<Animator>())
            anim->SetBool("Walk", false);
    }
    chasing_ = false;
}

void JaspenAIBehaviors::OnDisable() {
    Stand();
    attacking_ = false;
}

}  // namespace kits
