#pragma once

#include "missions_npc/StoryLevel.h"

namespace game {

/// Story level 3: eliminate the agent; the first death completes it.
class AgentElimination : public StoryLevel {
public:
    static inline engine::Ref<AgentElimination> Instance;

    AgentElimination() : StoryLevel(3, 1, 1.5f, true) {}
    void Awake() override { Instance = this; }
};

}  // namespace game
