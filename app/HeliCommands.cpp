/*
 * Does the work of `aim` and `fire` for a player in a rewarded helicopter. FlownRewardedHeli finds
 * the machine, and the caller passes it on to AimHeliGuns or FireHeliGun. Firing notes every
 * target's health, steps the game while rounds leave the gun, steps on until the bullets are gone,
 * and then finds the hits by comparing health with the noted values.
 */
#include "app/HeliCommands.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Health.h"
#include "platform/kits/HelicopterGunController.h"
#include "player_vehicles/BulletScript.h"
#include "player_vehicles/HeliManager.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string Fixed(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v) < 0.005f ? 0.0f : v);
    return buf;
}

}  // namespace

game::HeliManager* FlownRewardedHeli() {
    // The shared flag saves a search of the scene when nobody is flying, but it does not tell
    // which helicopter it is; carriesPlayer settles that.
    if (!game::HeliManager::isPlayerInHeli)
        return nullptr;
    for (game::HeliManager* heli : engine::Object::FindObjectsOfType<game::HeliManager>()) {
        if (heli->carriesPlayer())
            return heli;
    }
    return nullptr;
}

void AimHeliGuns(game::HeliManager& heli, const engine::Vector3& point, std::ostream& out) {
    kits::HelicopterGunController* guns = heli.gunController.Get();
    if (!guns) {
        out << "error: the helicopter has no guns\n";
        return;
    }
    guns->AimAt(point);
    out << "aim: " << Fixed(point.x) << " " << Fixed(point.y) << " " << Fixed(point.z)
        << " distance=" << Fixed(engine::Vector3::Distance(guns->transform()->position(), point)) << "\n";
}

void FireHeliGun(game::HeliManager& heli, int rounds, std::ostream& out) {
    const engine::Ref<kits::HelicopterGunController> guns = heli.gunController;
    if (!guns || !guns->isActiveAndEnabled()) {
        out << "error: the helicopter's guns are off\n";
        return;
    }
    // Who stands to be hit, and how well, before the first round.
    std::vector<std::pair<engine::Ref<kits::Health>, float>> before;
    // Targets are kept as Refs because they may be destroyed during the steps, and the health
    // beside each is the mark its later value is compared with.
    for (kits::Health* health : engine::Object::FindObjectsOfType<kits::Health>())
        before.emplace_back(health, health->HealthValue());
    int fired = 0;
    float waited = 0.0f;
    // Twenty rounds at a 0.1 s interval get 20 * 0.1 + 2 = 4 s. Past that the loop ends with
    // however many were launched.
    const float budget = static_cast<float>(rounds) * guns->fireInterval + 2.0f;
    while (fired < rounds && waited < budget) {
        if (!guns || !guns->isActiveAndEnabled()) {
            out << "stopped: the helicopter's guns are off\n";
            break;
        }
        // FireMachineGun is called every frame and may launch nothing, so a round counts only when
        // the last launched object has changed and is not null.
        const engine::GameObject* last = guns->lastLaunched();
        guns->FireMachineGun();
        if (guns->lastLaunched() && guns->lastLaunched() != last)
            ++fired;
        engine::Runtime::Step(kFrame);
        waited += kFrame;
    }
    // Until the last round is spent: it hit something, or its time ran out.
    for (float spent = 0.0f; spent < game::BulletScript::kLifetime + 0.1f; spent += kFrame) {
        // Looks for bullets anywhere in the scene, not only this gun's; the time limit ends the
        // wait if some remain.
        if (engine::Object::FindObjectsOfType<game::BulletScript>().empty())
            break;
        engine::Runtime::Step(kFrame);
    }
    out << "rounds: " << fired << "\n";
    for (auto& [health, was] : before) {
        // Destroyed targets and those that lost nothing get no line. One that went from 100 to 60
        // prints health=60.00.
        if (!health || health->HealthValue() >= was)
            continue;
        out << "hit " << health->gameObject()->name() << " health=" << Fixed(health->HealthValue())
            << (health->IsAlive() ? "" : " killed") << "\n";
    }
}

}  // namespace app
