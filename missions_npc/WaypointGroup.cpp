/*
 * Holds a patrol route as a list of child transforms and answers where a walker goes next. The
 * group itself stores no walker's progress: the caller passes its index and direction to Next and
 * keeps the updated direction flag.
 */
#include "missions_npc/WaypointGroup.h"

#include <string>
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"

namespace game {

void WaypointGroup::Start() {
    Collect();
}

void WaypointGroup::Collect() {
    wayPoints.clear();
    for (int i = 0; i < transform()->childCount(); ++i)
        wayPoints.emplace_back(transform()->GetChild(i));
}

engine::Transform* WaypointGroup::First() const {
    return wayPoints.empty() ? nullptr : wayPoints.front().Get();
}

int WaypointGroup::IndexOf(const engine::Transform* point) const {
    // A null point is refused here, so it cannot match an entry that is itself empty.
    for (size_t i = 0; i < wayPoints.size(); ++i)
        if (point && wayPoints[i].Get() == point)
            return static_cast<int>(i);
    return -1;
}

// On an open route of three points, n = 2 going forward gives point 1 and sets countBackwards; n =
// 0 going backward gives point 1 and clears it.
engine::Transform* WaypointGroup::Next(int n, bool closePath, bool& countBackwards) const {
    const int count = static_cast<int>(wayPoints.size());
    engine::Debug::Log(std::to_string(n) + " " + std::to_string(count));
    if (count == 0)
        return nullptr;
    const int last = count - 1;
    n = std::clamp(n, 0, last);
    int next = 0;
    if (closePath && n == last) {
        next = 0;
    } else if (countBackwards) {
        if (n > 0) {
            next = n - 1;
        } else {
            next = 1;
            countBackwards = false;
        }
    } else if (n < last) {
        next = n + 1;
    } else {
        next = n - 1;
        countBackwards = true;
    }
    // With a single point the turns above yield -1 or 1; the clamp brings both back to 0.
    return wayPoints[static_cast<size_t>(std::clamp(next, 0, last))].Get();
}

}  // namespace game
