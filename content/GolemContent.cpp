#include "content/GolemContent.h"

#include "content/Layers.h"
#include "content/SceneBuild.h"
#include "missions_npc/GiantGolemController.h"
#include "missions_npc/GolemGroundFollower.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/AttributeManager.h"
#include "platform/kits/Health.h"
#include "platform/kits/PlayableDirector.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

/// Where it wakes: open ground in the south-west, away from the spawn point.
const Vector3 kStart{-70.0f, 0.1f, -90.0f};
constexpr float kHitPoints = 1000.0f;
constexpr float kAttackClip = 2.0f;
constexpr float kFootLands = 1.2f;

/// The attack clip: it loops while the animator's "isAttacking" holds, its event calls
/// OnFootStomp as the foot lands, and it ends with the "Die" trigger.
void BuildAttackClip(GameObject* golem, kits::Animator* animator) {
    auto* clip = Make("GolemAttack", golem)->AddComponent<kits::PlayableDirector>();
    clip->playOnAwake = false;
    clip->duration = kAttackClip;
    Ref<GameObject> body = golem;
    clip->AddSignal(kFootLands, [body] {
        if (body)
            body->SendMessage("OnFootStomp", engine::SendMessageOptions::DontRequireReceiver);
    });
    Ref<kits::PlayableDirector> ref = clip;
    Ref<kits::Animator> state = animator;
    clip->SetEndBinding([ref, state] {
        if (ref && state && state->GetBool("isAttacking"))
            ref->Play();
    });
    // Dying leaves the attack state for good: no stomp comes after the fall.
    animator->AddTriggerListener(clip, [ref](std::string_view name) {
        if (ref && name == "Die")
            ref->SetEnabled(false);
    });
    animator->AddBoolListener(clip, [ref](std::string_view name, bool on) {
        if (!ref || name != "isAttacking")
            return;
        if (on)
            ref->Play();
        else
            ref->Stop();
    });
}

}  // namespace

void BuildOpenWorldGolem(GameObject* world) {
    // Built switched off: its parts wake once they are wired to each other.
    GameObject* golem = Make("GiantGolem", world, false);
    golem->SetTag("Golem");
    golem->transform()->SetPositionAndRotation(kStart, engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // Moved by its own steps, not pushed: what it walks into gives way or stops it.
    auto* body = golem->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(20000.0f);
    auto* hull = golem->AddComponent<engine::CapsuleCollider>();
    hull->SetRadius(2.5f);
    hull->SetHeight(12.0f);
    hull->SetCenter({0.0f, 6.0f, 0.0f});

    auto* stats = golem->AddComponent<kits::AttributeManager>();
    stats->healthValue = kHitPoints;
    stats->healthMaxValue = kHitPoints;
    auto* health = golem->AddComponent<kits::Health>();
    health->health = kHitPoints;
    health->deactivateOnDeath = true;
    health->deactivateOnDeathDelay = 5.0f;

    auto* animator = golem->AddComponent<kits::Animator>();
    Make("GolemModel", golem);
    auto* foot = Make("Foot", golem)->transform();
    foot->SetLocalPosition({0.8f, 0.0f, 2.2f});

    auto* bar = Make("GolemHealthBar", golem);
    bar->transform()->SetLocalPosition({0.0f, 13.0f, 0.0f});
    // Drawn in the world, under the HUD.
    bar->AddComponent<engine::Canvas>()->SetSortingOrder(-1);
    auto* filler = Make("HealthBarFiller", bar)->AddComponent<engine::Image>();
    filler->SetSprite("GolemHealth");

    auto* golemAI = golem->AddComponent<game::GiantGolemController>();
    golemAI->foot = foot;
    golemAI->animator = animator;
    golemAI->HealthBarFiller = filler;
    golemAI->HealthStats = stats;
    BuildAttackClip(golem, animator);
    Ref<game::GiantGolemController> ref = golemAI;
    health->AddDamageListener([ref](float) {
        if (ref)
            ref->TakeDamage();
    });
    health->AddDeathListener([ref] {
        if (ref)
            ref->Die();
    });

    auto* ground = golem->AddComponent<game::GolemGroundFollower>();
    ground->groundMask = 1 << Layers::kRoad;
    golem->SetActive(true);
}

}  // namespace content
