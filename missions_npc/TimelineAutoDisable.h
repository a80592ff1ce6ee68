#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace kits {
class PlayableDirector;
}

namespace game {

/// Hides its cut-scene object once the timeline on it stops.
class TimelineAutoDisable : public engine::MonoBehaviour {
public:
    engine::Ref<kits::PlayableDirector> director;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnTimelineStopped();
};

}  // namespace game
