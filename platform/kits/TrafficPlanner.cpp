#include "platform/kits/TrafficPlanner.h"

#include <algorithm>
#include <cmath>

namespace kits {

using engine::Vector3;

namespace {

struct Candidate {
    int lane;
    float distanceAlong;
    Vector3 position;
};

std::vector<Candidate> Candidates(const TrafficPassInput& in) {
    std::vector<Candidate> out;
    const float step = std::max(in.settings.vehicleGap, 1.0f);
    for (std::size_t l = 0; l < in.lanes.size(); ++l) {
        const LoopPath* lane = in.lanes[l].get();
        if (!lane || lane->empty() || l >= in.laneOpen.size() || !in.laneOpen[l])
            continue;
        for (float d = 0.0f; d < lane->length(); d += step) {
            const Vector3 p = lane->PointAt(d);
            const float r = GroundDistance(p, in.centre);
            if (r >= in.settings.minSpawnDistance && r <= in.settings.spawnRadius)
                out.push_back({static_cast<int>(l), d, p});
        }
    }
    return out;
}

bool SomethingAhead(const TrafficPassInput& in, std::size_t self) {
    const TrafficSlotState& me = in.slots[self];
    if (me.lane < 0 || me.lane >= static_cast<int>(in.lanes.size()) || !in.lanes[me.lane])
        return false;
    const LoopPath& lane = *in.lanes[me.lane];
    // Something counts when it stands in this lane, a little way ahead along it (corners included).
    auto ahead = [&](const Vector3& other) {
        const float along = lane.NearestDistance(other);
        if (GroundDistance(lane.PointAt(along), other) >= in.settings.laneHalfWidth)
            return false;
        const float gap = lane.Wrap(along - me.distanceAlong);
        return gap > 0.0f && gap <= in.settings.brakeDistance;
    };
    for (std::size_t j = 0; j < in.slots.size(); ++j) {
        if (j != self && in.slots[j].active && ahead(in.slots[j].position))
            return true;
    }
    return ahead(in.centre);
}

}  // namespace

TrafficPassResult TrafficPlanner::Plan(const TrafficPassInput& in) {
    TrafficPassResult result;
    result.pass = in.pass;
    result.blocked.assign(in.slots.size(), 0);

    std::vector<Vector3> occupied;
    std::vector<int> needs;
    for (std::size_t k = 0; k < in.slots.size(); ++k) {
        const TrafficSlotState& s = in.slots[k];
        const bool far = s.active && GroundDistance(s.position, in.centre) > in.settings.despawnRadius;
        if (s.filled && (!s.active || far))
            needs.push_back(static_cast<int>(k));
        else if (s.active)
            occupied.push_back(s.position);
    }

    const std::vector<Candidate> candidates = Candidates(in);
    const float gap = in.settings.vehicleGap;
    for (int k : needs) {
        if (candidates.empty())
            break;
        const std::size_t n = candidates.size();
        const std::size_t first =
            (static_cast<std::size_t>(in.pass) * 7u + static_cast<std::size_t>(k) * 13u) % n;
        for (std::size_t j = 0; j < n; ++j) {
            const Candidate& c = candidates[(first + j) % n];
            bool clear = true;
            for (const Vector3& q : occupied) {
                if (GroundDistance(c.position, q) < gap) {
                    clear = false;
                    break;
                }
            }
            if (!clear)
                continue;
            result.placements.push_back({k, in.slots[k].active, c.lane, c.distanceAlong});
            occupied.push_back(c.position);
            break;
        }
    }

    for (std::size_t k = 0; k < in.slots.size(); ++k) {
        const TrafficSlotState& s = in.slots[k];
        if (s.filled && s.active)
            result.blocked[k] = SomethingAhead(in, k) ? 1 : 0;
    }
    return result;
}

}  // namespace kits
