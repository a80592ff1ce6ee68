#include "platform/kits/TrafficPlanner.h"
#include "platform/engine/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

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

// Points bucketed on the ground in square cells, so "anything within r" looks at the 3 x 3 cells
// around a point instead of every point: with cells at least r wide, that finds all of them.
class GroundGrid {
public:
    explicit GroundGrid(float cell) : cell_(std::max(cell, 1.0f)) {}
    void Add(const Vector3& p, int item) { cells_[Key(Cell(p.x), Cell(p.z))].push_back({p, item}); }
    // Calls f(point, item) for every point in the cells around `p` until f returns true.
    template <class F>
    bool AnyNear(const Vector3& p, F&& f) const {
        const std::int64_t cx = Cell(p.x), cz = Cell(p.z);
        for (std::int64_t x = cx - 1; x <= cx + 1; ++x) {
            for (std::int64_t z = cz - 1; z <= cz + 1; ++z) {
                auto it = cells_.find(Key(x, z));
                if (it == cells_.end())
                    continue;
                for (const auto& [q, item] : it->second) {
                    if (f(q, item))
                        return true;
                }
            }
        }
        return false;
    }

private:
    [[nodiscard]] std::int64_t Cell(float v) const {
        return static_cast<std::int64_t>(std::floor(v / cell_));
    }
    static std::uint64_t Key(std::int64_t x, std::int64_t z) {
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(z & 0xffffffff);
    }
    float cell_;
    std::unordered_map<std::uint64_t, std::vector<std::pair<Vector3, int>>> cells_;
};

// The grid of active vehicles SomethingAhead looks in: anything ahead lies within the brake
// distance along the lane (so nearer than that in a straight line) plus the lane's half width.
float AheadReach(const TrafficSettings& s) {
    return s.brakeDistance + s.laneHalfWidth + 1.0f;
}

bool SomethingAhead(const TrafficPassInput& in, std::size_t self, const GroundGrid& active) {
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
    // Only vehicles near the car's own lane spot can be ahead of it (see AheadReach).
    const Vector3 spot = lane.PointAt(me.distanceAlong);
    if (active.AnyNear(spot,
                       [&](const Vector3& q, int j) { return j != static_cast<int>(self) && ahead(q); }))
        return true;
    return ahead(in.centre);
}

}  // namespace

TrafficPassResult TrafficPlanner::Plan(const TrafficPassInput& in) {
    TrafficPassResult result;
    result.pass = in.pass;
    result.blocked.assign(in.slots.size(), 0);

    const float gap = in.settings.vehicleGap;
    GroundGrid occupied(gap);
    GroundGrid active(AheadReach(in.settings));
    std::vector<int> needs;
    for (std::size_t k = 0; k < in.slots.size(); ++k) {
        const TrafficSlotState& s = in.slots[k];
        if (s.active)
            active.Add(s.position, static_cast<int>(k));
        const bool far = s.active && GroundDistance(s.position, in.centre) > in.settings.despawnRadius;
        if (s.filled && (!s.active || far))
            needs.push_back(static_cast<int>(k));
        else if (s.active)
            occupied.Add(s.position, static_cast<int>(k));
    }

    const std::vector<Candidate> candidates = Candidates(in);
    // A spot once crowded stays crowded for the rest of the pass: vehicles are only ever added.
    std::vector<char> crowded(candidates.size(), 0);
    for (int k : needs) {
        if (candidates.empty())
            break;
        const std::size_t n = candidates.size();
        const std::size_t first =
            (static_cast<std::size_t>(in.pass) * 7u + static_cast<std::size_t>(k) * 13u) % n;
        bool placed = false;
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t at = (first + j) % n;
            if (crowded[at])
                continue;
            const Candidate& c = candidates[at];
            if (occupied.AnyNear(
                    c.position, [&](const Vector3& q, int) { return GroundDistance(c.position, q) < gap; })) {
                crowded[at] = 1;
                continue;
            }
            result.placements.push_back({k, in.slots[k].active, c.lane, c.distanceAlong});
            occupied.Add(c.position, k);
            placed = true;
            break;
        }
        // No spot was free, and none frees up within the pass: the others would find none either.
        if (!placed)
            break;
    }

    for (std::size_t k = 0; k < in.slots.size(); ++k) {
        const TrafficSlotState& s = in.slots[k];
        if (s.filled && s.active)
            result.blocked[k] = SomethingAhead(in, k, active) ? 1 : 0;
    }
    return result;
}

}  // namespace kits
