/*
 * Describes the traffic as text lines read from the scene at call time: cars by walking the
 * spawner's slots, pedestrians by searching the scene. Both go through Tail, so state, speed and
 * position look the same for either. Without a spawner the car lines are left out and pedestrians
 * are still listed.
 */
#include "app/TrafficReport.h"

#include <cmath>
#include <cstdio>

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/kits/Pedestrian.h"
#include "platform/kits/TrafficAI.h"
#include "platform/kits/TrafficSpawner.h"

namespace app {

namespace {

std::string Tail(const char* state, float speed, const engine::Vector3& p) {
    char buf[160];
    auto shown = [](float v) { return std::fabs(v) < 0.005f ? 0.0f : v; };
    std::snprintf(buf, sizeof buf, "state=%s speed=%.2f position=%.2f %.2f %.2f", state, speed, shown(p.x),
                  shown(p.y), shown(p.z));
    return buf;
}

// The controller's own spawner is preferred; the scene search is the fallback when there is no
// controller or it has none set.
kits::TrafficSpawner* Spawner() {
    if (game::MGameController* gc = game::MGameController::Instance.Get(); gc && gc->trafficSpawner)
        return gc->trafficSpawner.Get();
    return engine::Object::FindObjectOfType<kits::TrafficSpawner>(true);
}

}  // namespace

std::vector<std::string> TrafficLines() {
    std::vector<std::string> lines;
    if (kits::TrafficSpawner* spawner = Spawner()) {
        for (int slot = 0; slot < spawner->carCount(); ++slot) {
            engine::Transform* t = spawner->GetCarTransform(slot);
            // A slot without a transform is skipped, but the numbers do not close up: with slot 1
            // missing, the lines read car 0, car 2.
            if (!t)
                continue;
            const kits::TrafficAI* ai = spawner->GetCar(slot);
            const bool out = t->gameObject()->activeInHierarchy();
            const char* state = !ai ? "taken" : (out ? "driving" : "parked");
            // Looked up on the object, not through the slot: GetCar gives null for a taken car,
            // yet its object may still carry a TrafficAI with a speed.
            const auto* driver = t->gameObject()->GetComponent<kits::TrafficAI>();
            const float speed = out && driver ? driver->speed() : 0.0f;
            lines.push_back("car " + std::to_string(slot) + " " + t->gameObject()->name() + " " +
                            Tail(state, speed, t->position()));
        }
    }
    for (kits::Pedestrian* p : engine::Object::FindObjectsOfType<kits::Pedestrian>(true)) {
        const kits::Health* health = p->GetComponent<kits::Health>();
        // A pedestrian without Health is never "down".
        const char* state =
            health && !health->IsAlive() ? "down" : (p->speed() > 0.0f ? "walking" : "waiting");
        lines.push_back("pedestrian " + p->gameObject()->name() + " " +
                        Tail(state, p->speed(), p->transform()->position()));
    }
    return lines;
}

}  // namespace app
