#pragma once

#include "missions_npc/StoryLevel.h"

namespace game {

/// Story level 6: dive for the medical box; touching it (MediBox) completes the level.
class GetMediBoxUnderwater : public StoryLevel {
public:
    static inline engine::Ref<GetMediBoxUnderwater> Instance;

    GetMediBoxUnderwater() : StoryLevel(6, 0, 1.5f, false) {}
    void Awake() override { Instance = this; }
};

}  // namespace game
