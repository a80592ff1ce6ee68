/*
 * Drives a golem that roams until the player is within detectionRange, then stands and attacks
 * until he is out of it. Update chooses by distance each frame, and isAttacking carries the choice
 * to the next. TakeDamage sets shouldFollowPlayer, which turns roaming into pursuit until the
 * player is in range. Damage to the player comes from OnFootStomp, not from Update, and Die pays
 * the coins and disables the component.
 */
#include "missions_npc/GiantGolemController.h"

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/kits/AttributeManager.h"
#include "platform/kits/Health.h"
#include "platform/ui/Image.h"
#include "services/AdsManager.h"

namespace game {

namespace {

constexpr const char* kWalking = "isWalking";
constexpr const char* kAttacking = "isAttacking";

}  // namespace

GiantGolemController::GiantGolemController() {
    RegisterMethod("AssignPlayer", &GiantGolemController::AssignPlayer);
    RegisterMethod("OnFootStomp", &GiantGolemController::OnFootStomp);
    RegisterMethod("TakeDamage", &GiantGolemController::TakeDamage);
    RegisterMethod("Die", &GiantGolemController::Die);
}

void GiantGolemController::Start() {
    lastDirectionChangeTime = engine::Time::time();
    roamTarget = GetNewRoamTarget();
    // Until this has run and found a player, Update returns at once and the golem stands still.
    Invoke("AssignPlayer", 1.0f);
}

void GiantGolemController::AssignPlayer() {
    if (MGameController* gc = MGameController::Instance.Get())
        player = gc->player;
}

engine::Vector3 GiantGolemController::GetNewRoamTarget() const {
    const engine::Vector3 p = engine::Random::insideUnitSphere();
    // The golem's own height is kept, so a roam target never leads it up or down.
    return {p.x * roamRadius, transform()->position().y, p.z * roamRadius};
}

void GiantGolemController::Update() {
    if (!player)
        return;
    const engine::Vector3 here = transform()->position();
    const engine::Vector3 there = player->position();
    const float d = engine::Vector3::Distance(here, there);
    if (isAttacking) {
        if (d <= detectionRange) {
            if (animator) {
                animator->SetBool(kWalking, false);
                animator->SetBool(kAttacking, true);
            }
            return;
        }
        // Flag and animator bool are both cleared before Roam runs in this same frame: MoveTowards
        // takes no step while the first is set and starts no walk animation while the second is.
        isAttacking = false;
        if (animator)
            animator->SetBool(kAttacking, false);
    }
    if (d > detectionRange) {
        Roam();
        return;
    }
    // Reaching the player ends the pursuit; if he gets away again, the golem roams until the next
    // hit.
    shouldFollowPlayer = false;
    lastAttackTime = engine::Time::time();
    engine::Vector3 facing = there - here;
    // Only the horizontal direction counts, so the golem stays upright when the player is higher
    // or lower.
    facing.y = 0.0f;
    if (facing.magnitude() > 1e-5f)
        transform()->SetRotation(engine::Quaternion::LookRotation(facing));
    isAttacking = true;
    if (animator) {
        animator->SetBool(kWalking, false);
        animator->SetBool(kAttacking, true);
    }
}

void GiantGolemController::Roam() {
    const float now = engine::Time::time();
    // A new target is due after changeDirectionTime or on arrival, whichever comes first.
    if (now - lastDirectionChangeTime > changeDirectionTime ||
        engine::Vector3::Distance(transform()->position(), roamTarget) < kArrivedDistance) {
        roamTarget = GetNewRoamTarget();
        lastDirectionChangeTime = now;
    }
    MoveTowards(shouldFollowPlayer && player ? player->position() : roamTarget);
}

void GiantGolemController::MoveTowards(const engine::Vector3& target) {
    if (isAttacking)
        return;
    engine::Transform* t = transform();
    const engine::Vector3 here = t->position();
    const engine::Vector3 way = target - here;
    if (way.magnitude() >= 0.00001f)
        t->SetPosition(here + way.normalized() * (roamSpeed * engine::Time::deltaTime()));
    // The look point is raised or lowered to the golem's height so that it doesn't tilt; the
    // distance check skips a target straight above or below, which gives no direction.
    const engine::Vector3 level{target.x, t->position().y, target.z};
    if (engine::Vector3::Distance(level, t->position()) > 1e-5f)
        t->LookAt(level);
    if (animator && !animator->GetBool(kAttacking))
        animator->SetBool(kWalking, true);
}

void GiantGolemController::OnFootStomp() {
    if (!player || !foot)
        return;
    // Reach is measured from the foot, not from the golem's centre.
    if (engine::Vector3::Distance(foot->position(), player->position()) <= stompRadius) {
        if (auto* health = player->gameObject()->GetComponent<kits::Health>())
            health->Damage(static_cast<float>(attackDamage), gameObject());
    }
    engine::Debug::Log("Foot stomp landed!");
}

// Takes no health away itself; it only reacts to a hit. A hidden player is not pursued, though a
// pursuit already begun goes on.
void GiantGolemController::TakeDamage() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->isPlayerHidden())
        shouldFollowPlayer = true;
    if (animator)
        animator->SetTrigger("Hurt");
    if (HealthBarFiller && HealthStats) {
        // A maximum of zero would divide by zero, so the bar is left alone then; 30 of 120 fills
        // it to 0.25.
        if (const kits::Attribute* h = HealthStats->GetAttribute(kits::AttributeManager::kHealth);
            h && h->maxValue > 0.0f)
            HealthBarFiller->SetFillAmount(h->value / h->maxValue);
    }
}

void GiantGolemController::Die() {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event("GiantGolem_Defeated");
    if (MGameController* gc = MGameController::Instance.Get())
        gc->AddCoins(engine::Random::Range(kMinReward, kMaxReward + 1));
    if (animator)
        animator->SetTrigger("Die");
    SetEnabled(false);
}

}  // namespace game
