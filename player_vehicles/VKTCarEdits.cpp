#include "player_vehicles/VKTCarEdits.h"

#include <array>

#include "flow/AudioManager.h"
#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/Health.h"

namespace game {

namespace {

constexpr std::array<VKTCarEdits::HitRule, 4> kHitTable{{
    {"Pedestrain", true, false},
    {"FemalePedestrain", true, true},
    {"TDriverMale", true, false},
    {"Enemy", false, false},
}};

}  // namespace

void VKTCarEdits::Install(engine::GameObject& car) {
    if (auto* controller = car.GetComponent<kits::VKT_CarControllerV3>())
        controller->onCollisionBegan = &VKTCarEdits::OnCarHit;
    if (auto* ai = car.GetComponent<kits::VKT_AICarController>())
        ai->onStarted = &VKTCarEdits::OnAIStarted;
}

const VKTCarEdits::HitRule* VKTCarEdits::RuleFor(std::string_view tag) {
    for (const HitRule& rule : kHitTable) {
        if (rule.tag == tag)
            return &rule;
    }
    return nullptr;
}

void VKTCarEdits::OnCarHit(kits::VKT_CarControllerV3& car, const engine::Collision& collision) {
    ApplyHit(car.gameObject(), collision);
}

void VKTCarEdits::ApplyHit(engine::GameObject* vehicle, const engine::Collision& collision) {
    engine::GameObject* hit = collision.gameObject;
    if (!hit)
        return;
    const HitRule* rule = RuleFor(hit->tag());
    if (!rule && collision.rigidbody && collision.rigidbody->gameObject() != hit) {
        // A body part's collider: the tag sits on the body.
        hit = collision.rigidbody->gameObject();
        rule = RuleFor(hit->tag());
    }
    if (!rule)
        return;
    if (rule->policeTimer) {
        if (MGameController* gc = MGameController::Instance.Get())
            gc->StartTimer();
    }
    if (auto* health = hit->GetComponentInParent<kits::Health>())
        health->Damage(kHitDamage, vehicle);
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        if (rule->femaleCry)
            audio->PlayWomenDieAudio();
        else
            audio->PlayMenDieAudio();
    }
    // A traffic driver is not put under the driver pool here: he is still active, and the next car
    // would seat him only for his own pending disable to switch him off. His disable pools him.
}

void VKTCarEdits::OnAIStarted(kits::VKT_AICarController& ai) {
    if (MGameController* gc = MGameController::Instance.Get())
        ai.target = gc->player;
}

}  // namespace game
