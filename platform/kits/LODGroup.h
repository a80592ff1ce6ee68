#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/Ref.h"

namespace kits {

/// One level of detail: drawn while the object covers at least `screenRelativeTransitionHeight`
/// of the screen height (0..1) and more than the next level's height.
struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    /// The objects whose renderers this level draws (headless: the objects stand for them).
    std::vector<engine::Ref<engine::GameObject>> renderers;
};

/// A level-of-detail group: picks the level to draw from the object's on-screen height and culls
/// it below the last level. Disabled, it picks nothing: every renderer draws as if ungrouped.
class LODGroup : public engine::Behaviour {
public:
    /// Replaces the levels, highest detail first (transition heights should fall level by level).
    void SetLODs(std::vector<LOD> lods) { lods_ = std::move(lods); }
    [[nodiscard]] const std::vector<LOD>& GetLODs() const { return lods_; }
    [[nodiscard]] int lodCount() const { return static_cast<int>(lods_.size()); }
    /// Recomputes the group's bounds from its renderers (headless: only marks them current).
    void RecalculateBounds() { boundsCalculated_ = true; }
    [[nodiscard]] bool boundsCalculated() const { return boundsCalculated_; }

    /// The level drawn when the object covers `relativeHeight` of the screen height: the first
    /// level whose transition height it reaches, the height first scaled by the quality preset's
    /// lodBias, and never more detailed than its maximumLODLevel; -1 when culled (below the last
    /// level, or no levels). Always 0 while the group is disabled.
    [[nodiscard]] int LevelForScreenHeight(float relativeHeight) const;

private:
    std::vector<LOD> lods_;
    bool boundsCalculated_ = false;
};

}  // namespace kits
