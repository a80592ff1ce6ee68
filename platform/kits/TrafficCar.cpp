/*
 * Turns the wheels of a traffic vehicle by the speed its TrafficAI reports, and keeps the
 * vehicle's nav-mesh obstacle off for as long as this component is enabled.
 */
#include "platform/kits/TrafficCar.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TrafficAI.h"
#include "platform/nav/NavMeshObstacle.h"

namespace kits {

float TrafficCar::speed() const {
    const TrafficAI* ai = ai_.Get(*this);
    return ai ? ai->speed() : 0.0f;
}

void TrafficCar::OnEnable() {
    if (auto* obstacle = GetComponent<engine::NavMeshObstacle>())
        obstacle->SetEnabled(false);
}

void TrafficCar::OnDisable() {
    if (auto* obstacle = GetComponent<engine::NavMeshObstacle>())
        obstacle->SetEnabled(true);
}

void TrafficCar::Update() {
    const float v = speed();
    if (v <= 0.0f || wheelRadius <= 0.0f)
        return;
    // Rolling without slip: speed over radius gives radians per second. At 7 m/s with a 0.35 m
    // wheel that is 20 rad/s, so a 0.02 s frame turns the wheel 0.4 rad, about 22.9 degrees.
    const float degrees = v / wheelRadius * engine::Time::deltaTime() * engine::Mathf::Rad2Deg;
    for (auto* wheels : {&frontWheels, &rearWheels}) {
        for (auto& wheel : *wheels) {
            if (wheel)
                wheel->Rotate(engine::Vector3{degrees, 0.0f, 0.0f}, engine::Space::Self);
        }
    }
}

}  // namespace kits
