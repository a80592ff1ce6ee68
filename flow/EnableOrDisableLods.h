#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/LODGroup.h"

namespace game {

/// Switches every level-of-detail group on its object and its active descendants on or off.
class EnableOrDisableLods : public engine::MonoBehaviour {
public:
    bool IsActive = true;
    std::vector<engine::Ref<kits::LODGroup>> arr;

    void Start() override;
};

}  // namespace game
