#pragma once

#include "missions_npc/StoryLevel.h"

namespace game {

/// Story level 0: meet the agent, then kill the four men who come for him.
class Meeting_Torvel : public StoryLevel {
public:
    static inline engine::Ref<Meeting_Torvel> Instance;

    Meeting_Torvel() : StoryLevel(0, 4, 1.5f, false) {}
    void Awake() override { Instance = this; }
};

}  // namespace game
