#pragma once

#include "missions_npc/StoryLevel.h"
#include "platform/engine/Routine.h"
#include "platform/kits/Animator.h"

namespace game {

/// Story level 2: free the hostage before the 30 s run out by killing three of her guards.
class HostageFree : public StoryLevel {
public:
    static inline engine::Ref<HostageFree> Instance;

    HostageFree();
    void Awake() override { Instance = this; }

    /// The villain who holds the hostage (its animator's layer 1 lets go of her).
    engine::Ref<engine::GameObject> HostageVillain;
    /// The hostage's animator: int "state" 1 held, 2 freed.
    engine::Ref<kits::Animator> Hostage;

    /// The cut-scene's signal: the villain takes hold of the hostage and the 0:30 countdown starts.
    void HostageVillainActive();
    /// One of the guards died; the third frees the hostage.
    void OnDeadVillain();
    void EnemyDeathCounterEvent() override { OnDeadVillain(); }
    void Reinitialise() override;

private:
    engine::Routine FreeHostage();
};

}  // namespace game
