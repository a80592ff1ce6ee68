/*
 * Maps an on-screen height to a level index by taking the first threshold that the biased height
 * reaches.
 */
#include "platform/kits/LODGroup.h"

#include <algorithm>

#include "platform/engine/QualitySettings.h"

namespace kits {

int LODGroup::LevelForScreenHeight(float relativeHeight) const {
    if (!enabled())
        return 0;
    const float height = relativeHeight * engine::QualitySettings::lodBias();
    for (int i = 0; i < lodCount(); ++i) {
        // With three levels, a match at 0 and a maximumLODLevel of 1 gives 1; a maximum of 5 is
        // held to 2.
        if (height >= lods_[static_cast<std::size_t>(i)].screenRelativeTransitionHeight)
            return std::min(std::max(i, engine::QualitySettings::maximumLODLevel()), lodCount() - 1);
    }
    return -1;
}

}  // namespace kits
