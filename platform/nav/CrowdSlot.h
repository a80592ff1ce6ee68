#pragma once

namespace engine {

/// Where an agent or obstacle stands in the navigation crowd. A copy (a template's clone) is not in
/// the crowd yet, so copying leaves the slot empty.
struct CrowdSlot {
    int index = -1;
    int generation = -1;
    CrowdSlot() = default;
    CrowdSlot(const CrowdSlot&) {}
    CrowdSlot& operator=(const CrowdSlot&) {
        index = -1;
        generation = -1;
        return *this;
    }
};

}  // namespace engine
