#pragma once

#include "missions_npc/StoryLevel.h"

namespace game {

/// Story level 5: take the suitcase back from the three men who hold it.
class GetBackMoneySuitcase : public StoryLevel {
public:
    static inline engine::Ref<GetBackMoneySuitcase> Instance;

    GetBackMoneySuitcase() : StoryLevel(5, 3, 1.5f, true) {}
    void Awake() override { Instance = this; }
};

}  // namespace game
