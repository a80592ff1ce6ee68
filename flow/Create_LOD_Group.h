#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/LODGroup.h"

namespace game {

/// Adds a level-of-detail group to its object: drawn while it covers a quarter of the screen
/// height or more, culled below that.
class Create_LOD_Group : public engine::MonoBehaviour {
public:
    engine::Ref<kits::LODGroup> group;

    void Start() override;
};

}  // namespace game
