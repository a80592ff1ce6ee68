#pragma once

#include "missions_npc/StoryLevel.h"
#include "platform/kits/VideoClip.h"
#include "platform/kits/VideoPlayer.h"

namespace game {

/// Story level 4: wreck the ten expensive cars of the car collection; a video shows them first.
class ExpensiveCarCollection : public StoryLevel {
public:
    static inline engine::Ref<ExpensiveCarCollection> Instance;

    ExpensiveCarCollection();
    void Awake() override { Instance = this; }
    void Start() override;

    kits::VideoClip VideoClip;
    engine::Ref<kits::VideoPlayer> VideoPlayer;
    engine::Ref<engine::GameObject> videoHolder;
    engine::Ref<engine::GameObject> minimap;

    /// The cut-scene's signal: the video over the minimap, for the clip's length.
    void PlayVideo();
    /// One more car counted (each count goes to the log); the tenth completes the level.
    void EnemyDeathCounterEvent() override;
    void Reinitialise() override;

private:
    /// Minimap back, video put away and its clip cleared, so it plays once.
    void VideoOff();
    void GiveClip();
};

}  // namespace game
