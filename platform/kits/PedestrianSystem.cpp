/*
 * Keeps a fixed crowd walking near the player. Initialize copies the pavements into shared loops
 * and spreads the pedestrians over them; Update then runs a periodic pass that first revives the
 * fallen and then fetches the strayed. Both placement helpers read the player's position
 * unchecked, so their callers test `player_` first. Choices follow from a pedestrian's index
 * instead of chance, so the same layout gives the same result.
 */
#include "platform/kits/PedestrianSystem.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/Debug.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Pedestrian.h"
#include "platform/kits/PedestrianPath.h"

namespace kits {

void PedestrianSystem::Initialize(engine::Transform* player) {
    engine::AssertMainThread("PedestrianSystem::Initialize");
    if (!player) {
        engine::Debug::LogWarning(
            "PedestrianSystem: no player to place the pedestrians around; nobody walks.");
        return;
    }
    player_ = player;
    initialized_ = true;
    loops_.clear();
    for (const auto& path : paths) {
        if (path && !path->Path().empty())
            loops_.push_back(std::make_shared<const LoopPath>(path->Path()));
    }
    if (loops_.empty())
        return;
    // Spread everyone over the pavements, then bring the far ones to the player.
    const std::size_t perLoop = (pedestrians.size() + loops_.size() - 1) / loops_.size();
    for (std::size_t i = 0; i < pedestrians.size(); ++i) {
        Pedestrian* p = pedestrians[i].Get();
        if (!p)
            continue;
        const auto& loop = loops_[i % loops_.size()];
        // Pedestrians are dealt out to the loops in turn, each in the middle of an equal share.
        // Five on two loops make `perLoop` 3, so on a loop of 60 the places are 10, 30 and 50.
        const float at =
            loop->length() * (static_cast<float>(i / loops_.size()) + 0.5f) / static_cast<float>(perLoop);
        p->Walk(loop, at, i % 2 == 1);
    }
    BringBackFarOnes();
}

void PedestrianSystem::Update() {
    if (!initialized_)
        return;
    sinceCheck_ += engine::Time::deltaTime();
    if (sinceCheck_ < checkInterval)
        return;
    sinceCheck_ = 0.0f;
    BringBackFallenOnes();
    BringBackFarOnes();
}

bool PedestrianSystem::InSight(const engine::Vector3& point) const {
    const engine::Transform* eye = player_.Get();
    if (!eye)
        return false;
    engine::Vector3 to = point - eye->position();
    to.y = 0.0f;
    const float distance = to.magnitude();
    if (distance > sightDistance)
        return false;
    // Too close for a direction to be computed, so it counts as seen; so does everything in range
    // when the player faces straight up or down.
    if (distance < 1e-3f)
        return true;
    engine::Vector3 facing = eye->forward();
    facing.y = 0.0f;
    if (facing.sqrMagnitude() < 1e-6f)
        return true;
    // Compares cosines, which fall as the angle grows: at 60 degrees the dot product must be at
    // least 0.5.
    return engine::Vector3::Dot(to / distance, facing.normalized()) >=
           std::cos(sightAngle * engine::Mathf::Deg2Rad);
}

void PedestrianSystem::BringBackFallenOnes() {
    if (!player_)
        return;
    for (std::size_t i = 0; i < pedestrians.size(); ++i) {
        Pedestrian* p = pedestrians[i].Get();
        if (!p || !p->isDown() || p->downTime() < lieSeconds)
            continue;
        // Revive comes before placing: it resets the rotation, which would undo the facing Walk
        // sets, and marks the pedestrian as off its loop, which Walk clears. If neither placement
        // succeeds, that mark stays and it walks back from where it lay.
        p->Revive();
        if (!PlaceOutOfSight(*p, static_cast<int>(i)))
            PlaceNearPlayer(*p, static_cast<int>(i));
    }
}

bool PedestrianSystem::PlaceOutOfSight(Pedestrian& pedestrian, int index) {
    constexpr float kSpacing = 4.0f;
    const engine::Vector3 at = player_->position();
    struct Spot {
        std::size_t loop;
        float along;
    };
    std::vector<Spot> spots;
    for (std::size_t l = 0; l < loops_.size(); ++l) {
        const LoopPath& loop = *loops_[l];
        for (float d = 0.0f; d < loop.length(); d += kSpacing) {
            const engine::Vector3 p = loop.PointAt(d);
            const float r = GroundDistance(p, at);
            if (r >= minSpawnDistance && r <= spawnRadius && !InSight(p))
                spots.push_back({l, d});
        }
    }
    if (spots.empty())
        return false;
    // The factor spreads neighbouring indices over the list: with 10 spots, indices 1, 2 and 3
    // take spots 7, 4 and 1.
    const Spot& spot = spots[(static_cast<std::size_t>(index) * 7u) % spots.size()];
    pedestrian.Walk(loops_[spot.loop], spot.along, index % 2 == 1);
    return true;
}

void PedestrianSystem::BringBackFarOnes() {
    engine::Transform* centre = player_.Get();
    if (!centre)
        return;
    for (std::size_t i = 0; i < pedestrians.size(); ++i) {
        Pedestrian* p = pedestrians[i].Get();
        if (!p || !p->walking() || p->isDown())
            continue;
        // The result is not needed: one that finds no place walks on and is tried again at the
        // next check if still too far.
        if (GroundDistance(p->transform()->position(), centre->position()) > despawnRadius)
            PlaceNearPlayer(*p, static_cast<int>(i));
    }
}

bool PedestrianSystem::PlaceNearPlayer(Pedestrian& pedestrian, int index) {
    const engine::Vector3 at = player_->position();
    std::vector<std::size_t> order(loops_.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> nearest(loops_.size());
    for (std::size_t l = 0; l < loops_.size(); ++l)
        nearest[l] = GroundDistance(loops_[l]->PointAt(loops_[l]->NearestDistance(at)), at);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b]; });
    // Each pedestrian gets its own spot along the pavement, ahead of or behind the nearest point.
    const float offset = static_cast<float>((index * 11) % 40 - 20);
    // Pushes the offset of -20 to 19 away from zero by the minimum distance. With 12, index 0 gets
    // -32 and index 2 gets 14.
    const float spread = offset >= 0.0f ? offset + minSpawnDistance : offset - minSpawnDistance;
    for (std::size_t l : order) {
        const auto& loop = loops_[l];
        const float d = loop->NearestDistance(at) + spread;
        // `spread` is measured along the loop, which may bend back towards the player, so the
        // straight ground distance is tested too. A loop that fails gives way to the next nearest.
        const float r = GroundDistance(loop->PointAt(d), at);
        if (r < minSpawnDistance || r > spawnRadius)
            continue;
        pedestrian.Walk(loop, d, index % 2 == 1);
        return true;
    }
    return false;
}

}  // namespace kits
