/*
 * Listens for the director's stop and then deactivates its own object; OnDestroy takes the
 * listener off again.
 */
#include "missions_npc/TimelineAutoDisable.h"

#include "platform/engine/GameObject.h"
#include "platform/kits/PlayableDirector.h"

namespace game {

void TimelineAutoDisable::Awake() {
    director = GetComponent<kits::PlayableDirector>();
    if (!director)
        return;
    // The listener holds a checked reference, so a stop reported after this component is gone does
    // nothing.
    engine::Ref<TimelineAutoDisable> self = this;
    director->AddStoppedListener(this, [self] {
        if (self)
            self->OnTimelineStopped();
    });
}

void TimelineAutoDisable::OnTimelineStopped() {
    gameObject()->SetActive(false);
}

void TimelineAutoDisable::OnDestroy() {
    if (director)
        director->RemoveStoppedListener(this);
}

}  // namespace game
