#pragma once

#include "missions_npc/StoryLevel.h"

namespace game {

/// Story level 7: kill the nine men of the boss's lobby.
class SarvikHeli_killHisLobby : public StoryLevel {
public:
    static inline engine::Ref<SarvikHeli_killHisLobby> Instance;

    SarvikHeli_killHisLobby() : StoryLevel(7, 9, 1.5f, true) {}
    void Awake() override { Instance = this; }
};

}  // namespace game
