#pragma once

#include "missions_npc/LevelsManager.h"

namespace game {

/// The training school's twin of the call schedule: its own mode flag, progress key ("MiniLevels")
/// and waits (55 s first, 30 s after an unanswered call). Nothing reports completions to it.
class LevelsManager1 : public LevelsManager {
public:
    static inline engine::Ref<LevelsManager1> Instance;

    LevelsManager1();
    void Awake() override;
};

}  // namespace game
