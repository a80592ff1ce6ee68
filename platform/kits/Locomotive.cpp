/*
 * Keeps the whole train on one number, `distance`. Update first changes the speed, then moves
 * `distance` by it and has Place pose everything from there. Start poses once, so a standing train
 * is on the rails too.
 */
#include "platform/kits/Locomotive.h"

#include <algorithm>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"

namespace kits {

void Locomotive::Start() {
    Place();
}

void Locomotive::Update() {
    const float dt = engine::Time::deltaTime();
    if (engineOn)
        speed_ = std::min(maxSpeed, speed_ + acceleration * dt);
    else
        speed_ = std::max(0.0f, speed_ - braking * dt);
    if (speed_ <= 0.0f)
        return;
    distance += speed_ * dt;
    if (const float loop = track ? track->length() : 0.0f; loop > 0.0f && distance > loop)
        distance -= loop;
    Place();
}

void Locomotive::ToggleEngine() {
    engineOn = !engineOn;
}

void Locomotive::Place() {
    if (!track)
        return;
    auto put = [this](engine::Transform* t, float at) {
        const engine::Vector3 along = track->DirectionAt(at);
        t->SetPositionAndRotation(track->PointAt(at), engine::Quaternion::LookRotation(along));
    };
    put(transform(), distance);
    for (std::size_t i = 0; i < wagons.size(); ++i) {
        // Counted from the engine: at distance 5 with spacing 9 the first wagon asks the track for
        // -4. An empty slot keeps its gap.
        if (wagons[i])
            put(wagons[i].Get(), distance - wagonSpacing * static_cast<float>(i + 1));
    }
}

}  // namespace kits
