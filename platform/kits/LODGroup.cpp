#include "platform/kits/LODGroup.h"

namespace kits {

int LODGroup::LevelForScreenHeight(float relativeHeight) const {
    if (!enabled())
        return 0;
    for (int i = 0; i < lodCount(); ++i) {
        if (relativeHeight >= lods_[static_cast<std::size_t>(i)].screenRelativeTransitionHeight)
            return i;
    }
    return -1;
}

}  // namespace kits
